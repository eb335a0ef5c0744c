/*
 * Exposes a caller's uint32_t to packets and text, both of which go straight through the address
 * in pValue, so the member must outlive the property.
 */
#include "object/PropertyDWORD.h"

#include "base/Format.h"
#include "base/StringUtils.h"
#include "object/RPCCall.h"

QEL_REGISTER_CLASS(PropertyDWORD, Property, QEL_NO_FACTORY);

PropertyDWORD::PropertyDWORD(PropertyName name_, uint32_t flags_, uint32_t* member)
    : Property(std::move(name_), flags_), pValue(member) {}

void PropertyDWORD::netSerializeProperty(Packet& packet) {
  Wire::ioMember<Wire::Word>(packet, *pValue);
}

UString PropertyDWORD::toString() { return formatString(u"%08x", *pValue); }

void PropertyDWORD::fromString(const UString& text) { scanHex(text, pValue); }

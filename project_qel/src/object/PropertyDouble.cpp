/*
 * Carries a caller's double through packets at reduced precision and as text. The flags alone
 * choose the packet form, so writer and reader must build the property with the same
 * PROPERTY_COMPACT setting.
 */
#include "object/PropertyDouble.h"

#include "base/StringUtils.h"
#include "object/RPCCall.h"
#include "object/PropertyFloat.h"

QEL_REGISTER_CLASS(PropertyDouble, Property, QEL_NO_FACTORY);

PropertyDouble::PropertyDouble(PropertyName name_, uint32_t flags_, double* member)
    : Property(std::move(name_), flags_), pValue(member) {}

void PropertyDouble::netSerializeProperty(Packet& packet) {
  if (flags & PROPERTY_COMPACT) Wire::ioMember<Wire::Float16OfDouble>(packet, *pValue);
  else Wire::ioMember<Wire::DoubleAsFloat>(packet, *pValue);
}

UString PropertyDouble::toString() { return PropertyFloat::trimmedDecimal(*pValue); }

void PropertyDouble::fromString(const UString& text) { scanDouble(text, pValue); }

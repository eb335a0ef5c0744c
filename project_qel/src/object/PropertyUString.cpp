/*
 * Works directly on the caller's UString, which must outlive the property. toString returns a
 * copy, and fromString replaces the whole text, with an empty one accepted too.
 */
#include "object/PropertyUString.h"

#include "object/RPCCall.h"

QEL_REGISTER_CLASS(PropertyUString, Property, QEL_NO_FACTORY);

PropertyUString::PropertyUString(PropertyName name_, uint32_t flags_, UString* member)
    : Property(std::move(name_), flags_), pValue(member) {}

void PropertyUString::netSerializeProperty(Packet& packet) {
  Wire::ioMember<Wire::Text<-1>>(packet, *pValue);
}

UString PropertyUString::toString() { return *pValue; }

void PropertyUString::fromString(const UString& text) { *pValue = text; }

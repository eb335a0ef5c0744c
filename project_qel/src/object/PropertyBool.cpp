/*
 * Gives a bound bool its one-bit packet form and two texts, a check-box character and a
 * spelled-out word.
 */
#include "object/PropertyBool.h"

#include "base/Format.h"
#include "object/RPCCall.h"

QEL_REGISTER_CLASS(PropertyBool, Property, QEL_NO_FACTORY);

PropertyBool::PropertyBool(PropertyName name_, uint32_t flags_, bool* member)
    : Property(std::move(name_), flags_), pValue(member) {}

void PropertyBool::netSerializeProperty(Packet& packet) {
  Wire::ioMember<Wire::Bit>(packet, *pValue);
}

UString PropertyBool::toString() { return UString(1, *pValue ? u'\x0E' : u'\x0D'); }

void PropertyBool::fromString(const UString&) {}

// The base version would put toString()'s control character after the colon.
UString PropertyBool::describe() { return formatString(u"%s:%s", name, *pValue ? u"true" : u"false"); }

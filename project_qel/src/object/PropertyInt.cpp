/*
 * Carries a caller's int32_t through packets as a varint, and as decimal text. Packet values pass
 * through a local copy, so clamping for the wire never alters the member.
 */
#include "object/PropertyInt.h"

#include "base/Format.h"
#include "base/StringUtils.h"
#include "object/RPCCall.h"

QEL_REGISTER_CLASS(PropertyInt, Property, QEL_NO_FACTORY);

PropertyInt::PropertyInt(PropertyName name_, uint32_t flags_, int32_t* member)
    : Property(std::move(name_), flags_), pValue(member) {}

void PropertyInt::netSerializeProperty(Packet& packet) {
  // The member itself keeps a value outside the range.
  if (flags & PROPERTY_UNSIGNED) {
    // A plain cast would turn -1 into 4294967295, so negative values go out as 0.
    uint32_t v = *pValue < 0 ? 0u : uint32_t(*pValue);
    Wire::ioMember<Wire::UVarInt>(packet, v);
    if (tookValue(packet)) *pValue = int32_t(v);
  } else {
    // INT32_MIN has no positive counterpart in 32 bits and goes out as -2147483647.
    int32_t v = *pValue == INT32_MIN ? -INT32_MAX : *pValue;
    Wire::ioMember<Wire::VarInt>(packet, v);
    if (tookValue(packet)) *pValue = v;
  }
}

UString PropertyInt::toString() { return formatString(u"%d", *pValue); }

void PropertyInt::fromString(const UString& text) { scanInt(text, pValue); }

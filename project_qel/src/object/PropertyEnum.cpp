/*
 * Moves an enumeration member through packets and text, with isInRange guarding what is stored and
 * which name is looked up.
 */
#include "object/PropertyEnum.h"

#include "base/Format.h"
#include "base/StringUtils.h"
#include "object/RPCCall.h"

PropertyEnum::PropertyEnum(PropertyName name_, uint32_t flags_, int32_t* member, int32_t valueCount_,
                           const char16_t* const* valueNames_)
    : PropertyEnumBase(std::move(name_), flags_, valueCount_, valueNames_), pValue(member) {}

void PropertyEnum::netSerializeProperty(Packet& packet) {
  // Works on a copy, so the member changes only once tookValue and the range check have both
  // passed.
  int32_t v = *pValue;
  Wire::ioMember<Wire::VarInt>(packet, v);
  if (!tookValue(packet)) return;
  if (!isInRange(v)) {
    packet.failRead(u"enumeration value out of range");
    return;
  }
  *pValue = v;
}

UString PropertyEnum::toString() {
  // The range check keeps a member that already holds a stray value from indexing past valueNames.
  if (valueNames && isInRange(*pValue)) return formatString(u"%s", valueNames[*pValue]);
  return formatString(u"%d", *pValue);
}

void PropertyEnum::fromString(const UString& text) {
  int32_t v = 0;
  if (scanInt(text, &v) && isInRange(v)) *pValue = v;
}

#include "object/PropertyFloat.h"

#include <bit>

#include "base/Format.h"
#include "base/StringUtils.h"
#include "object/Packet.h"

QEL_REGISTER_CLASS(PropertyFloat, Property, QEL_NO_FACTORY);

PropertyFloat::PropertyFloat(const UString& name_, uint32_t flags_, float* member)
    : Property(name_, flags_), pValue(member) {}

void PropertyFloat::doSingle(Packet& packet, float* value, uint32_t flags) {
  if (flags & PROPERTY_COMPACT) {
    packet.doFloat16(value);
    return;
  }
  uint32_t bits = std::bit_cast<uint32_t>(*value);
  packet.doU32(&bits);
  *value = std::bit_cast<float>(bits);
}

void PropertyFloat::netSerializeProperty(Packet& packet) {
  float v = *pValue;
  doSingle(packet, &v, flags);
  if (tookValue(packet)) *pValue = v;
}

UString PropertyFloat::trimmedDecimal(double value) {
  UString text = formatString(u"%.9lf", value);
  if (text.find(u'.') == UString::npos) return text;
  while (text.back() == u'0') text.pop_back();
  if (text.back() == u'.') text.push_back(u'0');
  return text;
}

UString PropertyFloat::toString() { return trimmedDecimal(*pValue); }

void PropertyFloat::fromString(const UString& text) { scanFloat(text, pValue); }

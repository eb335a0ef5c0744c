/*
 * Carries a caller's float through packets and text, and supplies the decimal formatting that
 * PropertyDouble uses too.
 */
#include "object/PropertyFloat.h"

#include "base/Format.h"
#include "base/StringUtils.h"
#include "object/RPCCall.h"

QEL_REGISTER_CLASS(PropertyFloat, Property, QEL_NO_FACTORY);

PropertyFloat::PropertyFloat(PropertyName name_, uint32_t flags_, float* member)
    : Property(std::move(name_), flags_), pValue(member) {}

void PropertyFloat::netSerializeProperty(Packet& packet) {
  if (flags & PROPERTY_COMPACT) Wire::ioMember<Wire::Float16>(packet, *pValue);
  else Wire::ioMember<Wire::Float32>(packet, *pValue);
}

UString PropertyFloat::trimmedDecimal(double value) {
  // Nine decimals are the limit: 0.0000000001 becomes "0.000000000" and ends as "0.0".
  UString text = formatString(u"%.9lf", value);
  // With a point present the loop below stops there at the latest, so 100.000000000 becomes "100."
  // and then "100.0".
  if (text.find(u'.') == UString::npos) return text;
  while (text.back() == u'0') text.pop_back();
  if (text.back() == u'.') text.push_back(u'0');
  return text;
}

UString PropertyFloat::toString() { return trimmedDecimal(*pValue); }

void PropertyFloat::fromString(const UString& text) { scanFloat(text, pValue); }

#include "object/PropertyDouble.h"

#include "base/StringUtils.h"
#include "object/Packet.h"
#include "object/PropertyFloat.h"

QEL_REGISTER_CLASS(PropertyDouble, Property, QEL_NO_FACTORY);

PropertyDouble::PropertyDouble(const UString& name_, uint32_t flags_, double* member)
    : Property(name_, flags_), pValue(member) {}

void PropertyDouble::netSerializeProperty(Packet& packet) {
  const float single = float(*pValue);
  float v = single;
  PropertyFloat::doSingle(packet, &v, flags);
  if (packet.isWriting()) *pValue = double(single);
  else if (tookValue(packet)) *pValue = double(v);
}

UString PropertyDouble::toString() { return PropertyFloat::trimmedDecimal(*pValue); }

void PropertyDouble::fromString(const UString& text) { scanDouble(text, pValue); }

#include "object/PropertyUString.h"

#include "object/Packet.h"

QEL_REGISTER_CLASS(PropertyUString, Property, QEL_NO_FACTORY);

PropertyUString::PropertyUString(const UString& name_, uint32_t flags_, UString* member)
    : Property(name_, flags_), pValue(member) {}

void PropertyUString::netSerializeProperty(Packet& packet) {
  if (packet.isWriting()) {
    packet.doUString(pValue, -1);
    return;
  }
  UString v;
  packet.doUString(&v, -1);
  if (tookValue(packet)) *pValue = std::move(v);
}

UString PropertyUString::toString() { return *pValue; }

void PropertyUString::fromString(const UString& text) { *pValue = text; }

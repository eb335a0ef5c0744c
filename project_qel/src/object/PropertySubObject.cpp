/*
 * Leaves the packet form of an owned object to QelBase::serializeSubObject and keeps only the
 * object's address. The text reads objectSerial through that address, so it needs a non-null
 * object.
 */
#include "object/PropertySubObject.h"

#include "base/Format.h"
#include "object/QelBase.h"

QEL_REGISTER_CLASS(PropertySubObject, Property, QEL_NO_FACTORY);

PropertySubObject::PropertySubObject(PropertyName name_, uint32_t flags_, QelBase* object)
    : Property(std::move(name_), flags_), pObject(object) {}

void PropertySubObject::netSerializeProperty(Packet& packet) { QelBase::serializeSubObject(packet, pObject); }

UString PropertySubObject::toString() { return formatString(u"sub(%08lx)", pObject->objectSerial); }

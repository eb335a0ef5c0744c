/*
 * Carries an object pointer through packets and text by way of PointerMember, which hides the
 * member's C++ type. Packet reads and text edits check a target with accepts and then store it
 * through the virtual set, so an override such as PropertyLink's sees each change. Writing a
 * packet ends in set too, with the target it wrote.
 */
#include "object/PropertyPointer.h"

#include "base/ErrorManager.h"
#include "base/Format.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "object/EngineHooks.h"
#include "object/LiveObjectList.h"
#include "object/Packet.h"

QEL_REGISTER_CLASS(PropertyPointer, Property, QEL_NO_FACTORY);

PropertyPointer::PropertyPointer(PropertyName name_, uint32_t flags_, const PointerMember& member_,
                                 const ClassInfo* required)
    : Property(std::move(name_), flags_), member(member_), requiredClass(required) {}

bool PropertyPointer::accepts(QelBase* object) const {
  // Both tests are needed: requiredClass may be narrower than the member's type, and put would
  // store null for an object that fails its dynamic_cast.
  return !object || (object->getClass()->isKindOf(requiredClass) && member.fits(object));
}

void PropertyPointer::set(QelBase* target) {
  QEL_ASSERT(accepts(target));
  member.put(member.address, target);
}

void PropertyPointer::netSerializeProperty(Packet& packet) {
  QelBase* target = get();
  // PROPERTY_LINK outranks PROPERTY_RESOURCE: a property with both flags travels as a serial
  // number or as an object reference, never by resource name.
  if ((flags & PROPERTY_RESOURCE) && !(flags & PROPERTY_LINK)) packet.doResourcePointer2(&target);
  else if ((flags & PROPERTY_LINK) && packet.bLinksBySerial) serializeLinkBySerial(packet, &target);
  else packet.doPointer2(&target);
  if (!packet.isWriting()) {
    // After a failed read the target means nothing, so the member keeps its old one.
    if (packet.hasError()) return;
    if (!accepts(target)) {
      packet.failRead(u"object of the wrong class");
      return;
    }
  }
  set(target);
}

void PropertyPointer::serializeLinkBySerial(Packet& packet, QelBase** target) {
  // Serial 0 stands for no target, so reading it back gives null without a lookup or a log entry.
  uint32_t serial = *target ? (*target)->objectSerial : 0;
  packet.doU32(&serial);
  if (packet.isWriting()) return;
  *target = nullptr;
  if (serial == 0 || packet.hasError()) return;
  LiveObjectList* live = LiveObjectList::current();
  *target = live ? live->findBySerial(serial) : nullptr;
  // A missing object is no packet error: the link becomes null and reading goes on.
  if (!*target)
    if (Logger* logger = Logger::current()) logger->log(u"%s: the linked object %08lx is gone", name, serial);
}

UString PropertyPointer::toString() {
  QelBase* target = get();
  // The resource name comes first because fromString tries the text as a resource before it tries
  // a number.
  if (target && EngineHooks::resourceNameOf) {
    UString resourceName = EngineHooks::resourceNameOf(target);
    if (!resourceName.empty()) return resourceName;
  }
  if (!target) return u"NULL";
  return formatString(u"%08lx", target->objectSerial);
}

void PropertyPointer::fromString(const UString& text) {
  if (EngineHooks::findResource) {
    if (QelBase* resource = EngineHooks::findResource(text)) {
      if (accepts(resource)) set(resource);
      // Text that names a resource is settled here, even when the member cannot hold it, and is
      // not tried as a number.
      return;
    }
  }
  uint32_t number = 0;
  // From here "0" clears the member, "10000" (65536) is looked up as a serial, and "FFFF" (65535)
  // changes nothing.
  if (!scanHex(text, &number)) return;
  if (number == 0) {
    set(nullptr);
  } else if (number > 0xFFFF) {
    QelBase* object = LiveObjectList::current()->findBySerial(number);
    if (object && accepts(object)) set(object);
  }
}

UString PropertyPointer::describe() {
  QelBase* target = get();
  if (!target) return formatString(u"%s:NULL", name);
  return formatString(u"%s:%s%d", name, target->getClass()->name, target->objectUID);
}

#pragma once
// Objects made and recognised by their registered class, for code that may
// not include the class (it is built in an area above or beside the caller):
// the class goes by its id from the class table's generated header, by name,
// never by a hash written by hand.
//
//   if (auto* egg = createByClass<LaidEgg>(GameClass::Egg5)) ...

#include "classes/ClassIds.h"
#include "object/QelBase.h"

class ClassInfo;

// The registered class of the id, or none.
const ClassInfo* registeredClass(const GameClass::Id& id);
// A new object of the class, or none when the class is not registered or has
// no factory.
QelBase* createObjectOfClass(const GameClass::Id& id);
// Whether the object's class, or one of its ancestors, is the id's class.
bool isOfClass(const QelBase* object, const GameClass::Id& id);

// A new object of the class as the base T that the caller can name; none when
// the class is not registered, has no factory or is no T.
template <class T>
T* createByClass(const GameClass::Id& id) {
  QelBase* object = createObjectOfClass(id);
  T* typed = dynamic_cast<T*>(object);
  if (object && !typed) object->release();
  return typed;
}

// A maker of new objects of the class, for tables of makers; none while the
// class is not registered or has no factory.
template <const GameClass::Id& Class>
QelBase* makeOfClass() {
  return createObjectOfClass(Class);
}

#pragma once
// What a class needs to be built: an instance made through the class's factory,
// and as this container's one child the property of the instance's constructing
// remote call, taken out of the instance's property tree. The editor lists one
// per editor class, so that the construction parameters can be set and the
// class built.

#include <cstdint>

#include "object/PropertyContainer.h"

class ClassInfo;

class PropertyClass : public PropertyContainer {
  QEL_DECLARE_CLASS(PropertyClass)

 public:
  // The class must have a factory and a property marked PROPERTY_CONSTRUCTOR.
  PropertyClass(uint32_t flags, const ClassInfo* classInfo, PropertyName name);
  // Deletes the constructor property, then the instance.
  ~PropertyClass() override;

  const ClassInfo* pClass;
  QelBase* pObject;
};

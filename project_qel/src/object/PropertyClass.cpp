/*
 * Creates an instance through its class's factory and keeps, from the instance's property tree,
 * just the constructing call's property.
 */
#include "object/PropertyClass.h"

#include "base/ClassInfo.h"
#include "base/ErrorManager.h"

QEL_REGISTER_CLASS(PropertyClass, PropertyContainer, QEL_NO_FACTORY);

PropertyClass::PropertyClass(uint32_t flags_, const ClassInfo* classInfo, PropertyName name_)
    : PropertyContainer(std::move(name_), flags_), pClass(classInfo), pObject(classInfo->create()) {
  QEL_ASSERT(pObject!=NULL);
  PropertyContainer* tree = pObject->buildPropertyContainer();
  Property* constructor = tree->findConstructor();
  QEL_ASSERT(constructor!=NULL);
  // Deleting a property deletes its children, so this one must leave the tree first.
  constructor->getParent()->removeChild(constructor);
  addChild(constructor);
  delete tree;
}

PropertyClass::~PropertyClass() {
  // The child may refer to the instance's members, so it goes first; the base destructor would
  // release it too late.
  releaseChildren();
  delete pObject;
}

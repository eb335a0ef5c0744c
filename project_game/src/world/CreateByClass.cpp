/*
 * Looks classes up by the hash in their id, and tests an object's class by name instead.
 */
#include "world/CreateByClass.h"

#include "base/ClassInfo.h"
#include "object/RPCCall.h"
#include "object/RuntimeClassManager.h"

const ClassInfo* registeredClass(const GameClass::Id& id) {
  return RuntimeClassManager::getInstance()->findByHash(id.hash);
}

QelBase* createObjectOfClass(const GameClass::Id& id) {
  const ClassInfo* cls = registeredClass(id);
  // A class may be registered without a factory, so both are checked before creating.
  return cls && cls->factory ? cls->create<QelBase>() : nullptr;
}

bool isOfClass(const QelBase* object, const GameClass::Id& id) { return Wire::isOfClassNamed(object, id.className); }

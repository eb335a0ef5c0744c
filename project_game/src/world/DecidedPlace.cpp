/*
 * Moves a client's object to the place the server decided for the length of a scope, then restores
 * it. The constructor saves the old pose and the destructor compares before putting it back.
 */
#include "world/DecidedPlace.h"

#include <cmath>

#include "object/ReplicationRole.h"
#include "world/GameObject.h"

DecidedPlace::Pose DecidedPlace::of(const GameObject* object) {
  if (!object) return {};
  return {object->position.x, object->position.y, object->rotation.z};
}

bool DecidedPlace::isFinite(float x, float y, float rotationZ) {
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(rotationZ);
}

DecidedPlace::DecidedPlace(GameObject* object, float x, float y, float rotationZ) {
  // Returning here leaves the link empty, which makes the destructor do nothing.
  if (!object || !ReplicationRole::current || ReplicationRole::current->isServer()) return;
  placed.set(object);
  ownPosition = object->position;
  ownRotation = object->rotation;
  // The call carries no z, so the object keeps its own depth.
  decidedPosition = V3(x, y, ownPosition.z);
  decidedRotation = rotationZ;
  object->position = decidedPosition;
  object->rotation.z = rotationZ;
  object->updateXform();
}

DecidedPlace::~DecidedPlace() {
  auto* object = static_cast<GameObject*>(placed.get());
  if (!object) return;
  const V3 p = object->position;
  // Exact comparison is intended: an untouched object still holds the very values stored by the
  // constructor.
  if (p.x != decidedPosition.x || p.y != decidedPosition.y || p.z != decidedPosition.z ||
      object->rotation.z != decidedRotation)
    return;
  object->position = ownPosition;
  object->rotation = ownRotation;
  object->updateXform();
}

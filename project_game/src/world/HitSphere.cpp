#include "world/HitSphere.h"

#include "world/GameObject.h"

GameObject* HitSphere::getOwner() const { return dynamic_cast<GameObject*>(owner.get()); }

void HitSphere::update() {
  GameObject* object = getOwner();
  if (!object) return;
  centre = object->local2world(offset);
  radius = localRadius * object->scale.x;
}

bool HitSphere::sweepIntersects(const HitSphere& other) const {
  const V3 d = centre - other.centre;
  const float reach = radius + other.radius;
  return d.x * d.x + d.y * d.y + d.z * d.z < reach * reach;
}

#pragma once
// A collision sphere of a game object, kept in the object's hitSpheres
// container: an offset from the object and a radius, the world centre and
// radius that follow the object's transform, and the flags that the crash
// test reads. This is the part that game objects use; attaching, damage
// forwarding and the swept test over the last frame's motion come with the
// spheres' own remote calls.

#include "base/V3.h"
#include "object/QelBase.h"
#include "object/TargetLink.h"

class GameObject;

class HitSphere : public QelBase {
 public:
  // The object the sphere belongs to, or none once it has gone.
  GameObject* getOwner() const;
  // Centre := the owner's transform of the offset; radius := the local radius
  // times the owner's x scale. Nothing without an owner.
  virtual void update();
  // True when the two spheres overlap (touching is no overlap).
  virtual bool sweepIntersects(const HitSphere& other) const;

  TargetLink owner;
  V3 offset;
  float localRadius = 0.0f;
  V3 centre;
  float radius = 0.0f;
  bool bEnabled = true;
  bool bOnScreen = true;
};

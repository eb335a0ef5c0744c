#pragma once
// The collision shape of a game object that can be hit, crash or collect: a
// sphere at an offset in its owner's local frame, kept in the owner's
// hitSpheres container. It follows the owner, remembers where it was at the
// start of the frame and answers swept tests over the motion since then, so
// that fast objects cannot pass through each other between two frames.
//
// Collisions and damage are decided on the server; the spheres are
// replicated so that their flags and positions match everywhere. Every call
// below is sent by the server and runs on the server and on every client.
// Besides the senders here, owners send these directly:
//   RPC_HitSphere_setFlagB (flag)         -> bPrimary
//   RPC_HitSphere_setFlagC (flag)         -> bObstacle
//   RPC_HitSphere_setScale (factor)       -> damageFactor
//
// In the projections on a heading z takes no part; the plain distances of the
// swept tests use all three coordinates.

#include <cstdint>

#include "base/V3.h"
#include "object/QelBase.h"
#include "object/TargetLink.h"

class GameObject;

class HitSphere : public QelBase {
  QEL_DECLARE_CLASS(HitSphere)

 public:
  HitSphere();
  ~HitSphere() override;

  // The child list; the owner; bEnabled, bPrimary, bObstacle as bits; offset
  // x and y and baseRadius as 16-bit floats; damageFactor's raw 32 bits; center
  // x and y as 16-bit floats. Reading sets the z values to 0 and
  // previousCenter to the center read; radius, bOnScreen and lastUpdateFrame
  // wait for the next update. An owner that is no game object puts the packet
  // into its error state.
  void netSerializeState(Packet& packet) override;

  // Stores owner, offset and base radius, takes the base radius as radius
  // and updates.
  virtual void local_attach(GameObject* newOwner, V3 newOffset, float newBaseRadius);

  void local_setEnabled(bool flag);
  void local_setPrimary(bool flag);
  void local_setObstacle(bool flag);
  void local_setDamageFactor(float factor);
  // The owner's damage receiver with these values and this sphere; nothing
  // without an owner.
  void local_damageOwner(GameObject* attacker, int32_t amount, int32_t damageFlags, bool capped, V3 hitPosition);

  // The senders: each runs its call on every side.
  void attach(GameObject* newOwner, V3 newOffset, float newBaseRadius);
  void setEnabled(bool flag);
  // Damage dealt without a bullet (the hit position's z is not sent).
  void damageOwner(GameObject* attacker, int32_t amount, uint32_t damageFlags, bool capped, float x, float y, float z);

  // The owner, or none.
  GameObject* getOwner() const;

  // At the frame's first update previousCenter takes the center. Then, with
  // an owner: center := the owner's mapping of offset, radius := |owner's
  // scale x| x baseRadius, and, while the session has a game controller,
  // bOnScreen := the sphere overlaps its visibleRect.
  void update();

  // Does the sphere, on its way from previousCenter to center this frame,
  // come closer than radius + extraRadius to the point? A sphere that moved
  // less than its diameter is tested at its center only; otherwise at n
  // positions from the center back toward previousCenter (never at it), n
  // growing with the distance over the diameter. Radius 0 fails every test.
  bool sweepContains(const V3& point, float extraRadius) const;
  // The same against the other sphere's center with the sum of both radii.
  bool sweepIntersects(const HitSphere& other) const;

  // Does a beam from origin along angle (radians), of the length and half
  // width, touch the sphere? distance (when given) is where along the beam
  // the hit lies, reported even for a touch beyond the length, which is no
  // hit; angleOut (when given) the direction of the hit effect. With sweep,
  // a center that crossed the beam's line this frame hits too.
  bool intersectsBeam(const V3& origin, float angle, float length, float halfWidth, bool sweep, float* distance,
                      float* angleOut) const;
  // Is the sphere inside the cone from origin along angle with the total
  // opening spread? With sweep, a center that crossed the axis ahead of the
  // origin this frame counts too.
  bool isInSector(const V3& origin, float angle, float spread, bool sweep) const;

  // The skin "debugCircle:0" scaled to the radius at the center, green,
  // yellow when primary, yellow and red on odd and even frames at damage
  // factor 0, dark red when disabled, black for a harmless owner; a factor
  // other than 1 is written beside it.
  void debugDraw();

  V3 center;
  float radius = 0.0f;
  bool bEnabled = true;
  bool bPrimary = false;
  bool bObstacle = false;
  float damageFactor = 1.0f;
  bool bOnScreen = false;
  V3 previousCenter;
  int32_t lastUpdateFrame = -1;
  TargetLink owner;
  V3 offset;
  float baseRadius = 0.0f;
};

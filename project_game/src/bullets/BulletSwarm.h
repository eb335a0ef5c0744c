#pragma once
// The photon swarm's shot: a ribbon with a bright flickering head that
// travels at a constant speed along a curved course, a path that the firing
// weapon lays out point by point in the shot's launch frame (x along its
// heading, y to its left). It seeks nothing: the server tests the front part
// of the ribbon (hitFraction of its length) as a beam against the sphere list
// and hits the nearest sphere on it. After a hit the shot flies on along its
// course, cut at the hit point and without its head, until its tail has
// passed that point; past its course it flies straight on and ends once its
// back point leaves the play field. BulletSwarm1 and BulletSwarm2 are the
// fired variants (100 and 150).

#include <cstdint>

#include "bullets/Bullet.h"
#include "bullets/BulletVariant.h"
#include "gfx/Renderable.h"
#include "nav/BezierPath.h"
#include "world/PlayerShot.h"

class RibbonQuad;

class BulletSwarm : public Bullet, public PlayerShot {
  QEL_DECLARE_CLASS(BulletSwarm)

 public:
  struct Variant {
    const char* className;
    const char16_t* ribbonSkin;
    const char16_t* headSkin;
    int32_t damage;
  };
  static const Variant variants[3];

  // Damage 1 of kind 8; the shot ends itself; a ribbon of 8 segments (4 at
  // detail 0) along the course, tapered from its back end at detail 1 or more.
  BulletSwarm();
  void applyVariant(const Variant& variant);

  // Flies along the course; the ribbon and the head where the shot is shown;
  // the ends and the hit test on the server.
  void tick(double time, double delta) override;
  // The shot as every game object (its skin is the ribbon), then the head at
  // detail 1 or more.
  void render() override;
  // GameObject's; the course's state; bEnded as one bit; endDistance and
  // travelled, launchPosition x and y (z 0 on both sides) and speed as
  // 16-bit floats.
  void netSerializeState(Packet& packet) override;
  // Bullet's impact (the shot goes on), then where shown a quarter-second
  // flash of the head's skin at the hit point in the effect layer.
  void local_impact(HitSphere* sphere, V3 at) override;

  // Construct with the parent; bPlayerShot; the course's origin, the
  // heading with its direction, and the speed. A call with values that are
  // not finite is refused.
  virtual void local_launch(QelBase* parent, V3 at, float angle, float newSpeed);
  // Appends the course vertex given in the launch frame: the point turned by
  // the heading about the launch position, the tangent turned by it. A call
  // with values that are not finite is refused.
  void local_setCourse(V3 point, V3 tangent);
  // The shot has hit at that distance along the course: it tests no more and
  // its head is hidden. A distance that is negative or not finite is refused.
  void local_setEnd(float distance);

  // The senders: each runs its call on every side; z is not sent.
  void launch(QelBase* parent, V3 at, float angle, float newSpeed);
  void setCourse(V3 point, V3 tangent);
  void setEnd(float distance);
  void launchShot(PlayerInfo* owner, V3 start, float angle, float newSpeed) override;
  void addCourse(V3 point, V3 tangent) override { setCourse(point, tangent); }

  // The width of the ribbon's source skin (W): the drawn ribbon covers the
  // last W of the distance flown; 0 without one.
  float ribbonLength() const;
  // The course point at a distance, continued straight past both ends.
  V3 coursePoint(float distance) const;

  float hitFraction = 0.5f;
  float ribbonThickness = 1.0f;
  Renderable headSprite;
  BezierPath course;
  bool bPlayerShot = false;
  bool bEnded = false;
  float endDistance = 99999.0f;
  float travelled = 0.0f;
  V3 launchPosition;
  float speed = 0.0f;

 private:
  // The beam test of the front part from C to A on the server: the nearest
  // sphere ends the shot there and is impacted at that course point.
  void testFront(float front);
  // Whether the values may be taken from a call; a refused call is rejected.
  static bool acceptsCall(bool bAcceptable, const char16_t* why);

  RibbonQuad* ribbon = nullptr;
  bool bWarnedEmptyCourse = false;
};

using BulletSwarm1 = BulletVariant<BulletSwarm, 1>;
using BulletSwarm2 = BulletVariant<BulletSwarm, 2>;

#pragma once
// The shot of the fast guns, drawn as a streak: a quad showing a window of a
// long reference skin whose head sits at the shot's position, so that the
// streak grows out of the muzzle while the shot is young and shrinks into its
// target after a hit. The server finds hits with one beam test along the
// front part of the streak (tailFactor of its length, never behind the
// muzzle); a hit ends the shot at the hit point, and it flies on, cut there,
// until its tail has passed that point. The members set the reference skin,
// damage and width and add their impact effects.

#include <cstdint>

#include "bullets/Bullet.h"
#include "world/PlayerShot.h"

class Quad;

class BulletFast : public Bullet, public PlayerShot {
  QEL_DECLARE_CLASS(BulletFast)

 public:
  // Bullet's defaults, but the shot ends itself (bDestroyOnImpact false);
  // the skin is a quad of its own without a reference skin.
  BulletFast();

  // Flies, tests on the server and cuts the drawn streak where it is shown.
  void tick(double time, double delta) override;
  // GameObject's; velocity x and y, endDistance, travelled and speed as
  // 16-bit floats (velocity z 0 on both sides); bEnded as one bit.
  void netSerializeState(Packet& packet) override;

  // Construct with the parent, bPlayerShot, heading, position, speed and
  // velocity, the drawn angle and the scale (shotSize, widthFactor x
  // shotSize, shotSize).
  virtual void local_launch(QelBase* parent, V3 at, float angle, float newSpeed);
  // The shot has hit at that distance from the muzzle: it tests no more.
  void local_setEnd(float distance);

  // The senders: each runs its call on every side; z is not sent.
  void launch(QelBase* parent, V3 at, float angle, float newSpeed);
  void setEnd(float distance);
  void launchShot(PlayerInfo* owner, V3 start, float angle, float newSpeed) override;

  // The length of the reference skin in skin units (W); 0 without one.
  float streakLength() const;
  // The span clip of the drawn streak for the distance travelled: the part
  // behind the muzzle and the part past the end are cut.
  void clipStreak();

  bool bGrowFromMuzzle = true;
  bool bShrinkIntoTarget = true;
  float tailFactor = 0.8f;
  float hitWidth = 0.0f;
  float widthFactor = 1.0f;
  float shotSize = 1.0f;
  bool bEnded = false;
  bool bPlayerShot = false;
  V3 velocity;
  float endDistance = 99999.0f;
  float travelled = 0.0f;
  float speed = 0.0f;

 protected:
  // The named skin becomes the reference: its texture and rectangle, the
  // size from them, and the middle of the right edge at the position.
  void setReferenceSkin(const char16_t* name);
  // The hit test on the server: the nearest sphere on the tested beam, the
  // earlier of equal ones, ends the shot and is impacted.
  void testBeam();
  // Effects are made where the shot is shown (the server scope not active),
  // most of them only at detail 1 or more.
  static bool showsEffects(int detailNeeded = 1);
  // Appends the effect as the last child of the game controller's effect
  // layer (it is deleted when there is none).
  static void addEffect(QelBase* effect);
  // The angle from the sphere's center to the hit point.
  static float outwardAngle(const HitSphere* sphere, V3 at);

  Quad* streak = nullptr;
};

#pragma once
// A hand grenade that a boss throws: launched upward at a random angle and
// speed from the session's generator, it falls under gravity, bounces off the
// play field's sides and off a floor near its bottom edge, halving its speed
// at every floor bounce, and explodes when a bounce has become slow or at once
// when it touches a ship. The server decides every bounce and the explosion
// and tells the clients with setMotion and explode; between bounces every
// machine integrates the same flight. The blast hits the first ship sphere
// within 80.

#include "base/V3.h"
#include "bullets/Bullet.h"

class BulletGrenade : public Bullet {
  QEL_DECLARE_CLASS(BulletGrenade)

 public:
  static constexpr float kGravity = -256.0f;
  static constexpr float kTouch = 10.0f;
  static constexpr float kBlast = 80.0f;
  // A floor bounce whose halved upward speed is below this explodes.
  static constexpr float kSlowBounce = 50.0f;
  static constexpr float kFullPitchSpeed = 300.0f;

  // The skin "specialForcesLimbs:3"; spin and spinAngle from the game
  // generator, in that order.
  BulletGrenade();

  // Children, the spin (turning the picture by the pre-matrix), gravity and
  // the step; on the server the edge and floor bounces, the slow-bounce
  // explosion and the touch of a ship.
  void tick(double time, double delta) override;
  // GameObject's state, then velocity x and y as 16-bit floats (z is 0).
  void netSerializeState(Packet& packet) override;

  // The construct step, the throw's angle in [0, pi) then speed 100 + [0,
  // 200) from the session's generator, the position and the velocity.
  virtual void local_launch(V3 at);
  // The place and velocity the server decided at a bounce; where drawn the
  // bounce sound, lower the slower the grenade.
  void local_setMotion(V3 at, V3 newVelocity);
  // On the server the end; where drawn the sparks, the smoke and the sound.
  void local_explode(V3 at);

  // The senders (z is not sent: it is 0 everywhere). On the server the
  // explosion's sender first hits the first ship sphere within 80 of the
  // point (the walk made inside the call would reach no other machine).
  void setMotion(V3 at, V3 newVelocity);
  void explode(V3 at);

  // The floor of the bounces: the visible field's bottom plus half the strip
  // that the ships keep free there.
  static float floorOf(const GameWorld& controller);

  V3 gravity{0.0f, kGravity, 0.0f};
  V3 velocity;
  float spin = 0.0f;
  float spinAngle = 0.0f;

 private:
  void runRules();
  void blast(V3 at);
};

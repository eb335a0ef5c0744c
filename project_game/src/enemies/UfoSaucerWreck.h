#pragma once
// The body that a destroyed flying saucer throws out: it tumbles, trails
// smoke and falls under the play field's gravity until it leaves the view,
// where the server removes it without points or effect. It can be shot like
// any enemy: hits ricochet off it, and shooting it down pays its points and
// ends it in sparks, green smoke and an explosion.
//
// The wreck places itself (its navigator is not followed); the flight is
// computed on every side from the construct's numbers, the lights and the
// smoke only where the game is shown.

#include <cstdint>

#include "base/V3.h"
#include "enemies/Enemy.h"
// The body of its own hit report.
#include "enemies/EnemyDamageStage.h"

class ParticleGroup;
class Texture;

class UfoSaucerWreck : public Enemy {
  QEL_DECLARE_CLASS(UfoSaucerWreck)

 public:
  static constexpr int32_t kHealth = 1337;
  static constexpr float kSphereRadius = 18.0f;
  static constexpr float kSphereOffset = 15.0f;
  static constexpr float kGravity = 256.0f;
  // Underwater the wreck sinks at half the gravity.
  static constexpr float kUnderwaterGravity = 128.0f;
  static constexpr int32_t kUnderwaterScenery = 2;
  static constexpr float kTumbleRate = 6.0f;
  static constexpr float kLightRate = 8.0f;

  // 1337 points; the saucer body's sheet and a light phase from the game
  // random generator.
  UfoSaucerWreck();
  ~UfoSaucerWreck() override;

  // Gravity toward the play field's down, the flight and the tumble; on the
  // server the end once out of view; elsewhere the lights and, at detail 1
  // or more, a smoke puff every smokeInterval behind everything in the
  // underlay; then the enemy's rules.
  void tick(double time, double delta) override;
  // Enemy's state, then velocity x and y as 16-bit floats (z 0).
  void netSerializeState(Packet& packet) override;
  // Unless killed, the ricochet off the server.
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's kill (the points), then off the server sparks at detail 1 or
  // more, the green smoke burst and "explosionMedium".
  void local_onKilled(GameObject* killer) override;

  // Enemy's construct step; the place, the heading and rotation angle, the
  // velocity, health 1337 and the two hit spheres side by side.
  virtual void local_construct(V3 at, float angle, V3 newVelocity);
  // The sender: x and y travel as 16-bit floats, z is 0 everywhere; the
  // server runs the values that the clients read.
  void construct(V3 at, float angle, V3 newVelocity);

  // One puff of its smoke trail at the point.
  static ParticleGroup* makeSmokePuff(V3 at);
  // The gravity of the scenery style: half underwater.
  static float gravityFor(int32_t sceneryStyle);

  double smokeTime = 0.0;
  double smokeInterval = 0.05;
  Texture* bodyFrames = nullptr;
  float lightPhase = 0.0f;
  V3 velocity;
};

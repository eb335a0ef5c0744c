#pragma once
// The small, weak morbling: a flapping body from a sheet of frames, eyes that
// follow the local player's ship, a knock-back when hit, droppings let fall
// down the play field, and a puff of smoke (now and then a feather) when it
// dies. The flap and the gaze are each machine's own look; everything else
// runs the same on every side.

#include <cstdint>

#include "gfx/Renderable.h"
#include "object/InterpolatedValue.h"
#include "enemies/Enemy.h"
#include "enemies/KnockOffset.h"

class Texture;

class MorblingEnemy : public Enemy {
  QEL_DECLARE_CLASS(MorblingEnemy)

 public:
  static constexpr float kHitRadius = 14.0f;
  static constexpr float kPush = 10.0f;
  // The eyes sit this far above the skin's centre.
  static constexpr float kEyesHeight = 11.0f;
  static constexpr double kLookInterval = 0.25;

  // The attack timer, the key corona, the weakness to damage type 128, the
  // eyes' skin and a random flap phase.
  MorblingEnemy();

  // After Enemy's tick (the navigator's pose, the attack timer, the key
  // corona): the flap, the body's frame, the knock-back and the pulse laid
  // over the pose, then away from the server the gaze.
  void tick(double time, double delta) override;
  // The body, then the eyes when it has them.
  void render() override;
  // Enemy's, then the points and the drop chances of the planet and the
  // campaign's progress.
  void netPostReplicate() override;
  // The eyes move, turn and scale with the body.
  void updateXform() override;
  // Enemy's, the health of the planet and a hit sphere.
  void local_construct() override;
  // A knock-back away from the hit, unless it killed.
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's; away from the server the smoke, one feather in five, the sound.
  void local_onKilled(GameObject* killer) override;
  // A dropping straight down the play field, on every side under the same UID.
  void local_attack(V3 at, int32_t attackType) override;

  // The sender of the morbling's construction: runs on every side.
  void construct();

  // The heading the body shows: the navigator's, turned back a quarter in the
  // orientation modes that point the enemy up.
  float bodyHeading() const;
  // A hit sphere of that radius at the owner's centre, made and attached on
  // every side and listed among its spheres.
  static void addHitSphere(Enemy& owner, float radius);

  bool bHasEyes = true;
  float bodyScale = 1.0f;
  float flapRate = 3.0f;
  Texture* bodyTexture = nullptr;
  KnockOffset knockOffset{3, 4.0f};
  float flapPhase = 0.0f;
  InterpolatedValue lookAngle{2.0f, 1, true};
  double nextLookTime = 0.0;
  Renderable eyes;

 private:
  // The navigator's position plus the knock-back, and the transform.
  void placeOnNavigator();
  // The gaze toward the local ship and the eyes' place over the body's skin.
  void tickEyes(double time, double delta, float heading);
};

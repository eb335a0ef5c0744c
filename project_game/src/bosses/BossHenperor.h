#pragma once
// The Henperor's body: a large bird drawn from a trunk, two bendable limbs,
// two swinging limbs and an animated apron behind the trunk, all members of
// the boss drawn in its frame. It breathes half a cycle a second, bobbing
// and squashing (on every side alike, from a synchronised start); where it
// is drawn the limbs bend and swing with the breath, the apron animates and
// the breath is heard. Four hit spheres; a hit that does not kill
// ricochets; the kill clears every enemy shot and, where it is drawn, ends
// in a feather explosion. The fight is the subclass BossHenperor2.

#include <cstdint>

#include "enemies/Enemy.h"
#include "enemies/EnemyDamageStage.h"
#include "gfx/Renderable.h"

class Texture;

class BossHenperor : public Enemy {
  QEL_DECLARE_CLASS(BossHenperor)

 public:
  static constexpr int32_t kHealth = 140000;
  static constexpr int32_t kPoints = 140000;
  static constexpr uint32_t kResistanceMask = 0x80;
  static constexpr uint32_t kWeaknessMask = 0x02;
  static constexpr int32_t kFineSegments = 16;
  static constexpr int32_t kCoarseSegments = 8;
  static constexpr double kBreathRate = 0.5;
  static constexpr double kApronRate = 4.0;
  static constexpr float kBob = 16.0f;

  // The parts (the bent limbs on strips of "henperorLimbs:2" that they own,
  // 16 segments, 8 at detail 0), the health, points, damage masks and drops.
  BossHenperor();
  ~BossHenperor() override;

  // The navigator, the breath's bob and squash; where drawn the limbs, the
  // breath sounds and the apron; then the enemy's rules.
  void tick(double time, double delta) override;
  // Apron, bent limbs, swinging limbs, trunk, then the enemy.
  void render() override;
  // The enemy's state, then breathPhase as a 16-bit float.
  void netSerializeState(Packet& packet) override;
  // The object's transform, then every part's parent matrix.
  void updateXform() override;
  // The enemy's construct, the health, orientation mode 2, the breath's
  // synchronised start and the four hit spheres.
  void local_construct() override;
  // Where drawn, unless killed, a ricochet at the hit, three quarters pitch.
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // The enemy's kill, every enemy shot released; where drawn the smoke
  // (detail 1 and up), ring, flash, sounds and shake.
  void local_onKilled(GameObject* killer) override;

  // The bend of the limbs for the breath's cosine: -pi/4 at -1 to 5 pi/16
  // at 1, below 0.001 in size 0.
  static float bendOf(float c);
  // Whether a step of the phase from old to now passes the mark.
  static bool passes(float old, float now, float mark);

  float sizeFactor = 1.25f;
  int32_t startHealth = kHealth;
  Renderable body;
  Renderable bentLimbs[2];
  Renderable swingLimbs[2];
  Texture* apronFrames = nullptr;
  Renderable apron;
  float apronPhase = 0.0f;
  float breathPhase = 0.0f;

 protected:
  // Where the boss is drawn (not on the server).
  static bool drawsHere();

 private:
  void tickDrawn(float c, float old, double delta);
};

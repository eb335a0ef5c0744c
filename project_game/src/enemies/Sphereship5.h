#pragma once
// The sphere ship: a small ship of three damage stages that flies along its
// navigator with three exhaust jets at its rear, fires fans of three cyan
// bolts 120 degrees apart in a random rotation, throws metal debris at each
// stage change and bursts into panels, smoke and sparks when it dies.
//
// No state of its own is replicated: the fan's rotation comes from the
// session's synchronised generator in the attack that every side runs; the
// jets and the effects are each machine's own.

#include <cstdint>

#include "base/V3.h"
#include "enemies/EnemyDamageStage.h"
#include "fx/ExhaustParticles.h"

class Texture;

class Sphereship5 : public EnemyDamageStage {
  QEL_DECLARE_CLASS(Sphereship5)

 public:
  static constexpr int32_t kStages = 3;
  static constexpr int32_t kPoints = 11000;
  static constexpr float kSphereRadius = 30.0f;
  static constexpr int32_t kBolts = 3;
  static constexpr float kBoltSpeed = 256.0f;
  static constexpr UColor kBoltColour = 0xFF80FFFFu;

  // A jet's numbers: its particles, width, particle speed and scale, its
  // nozzle in the ship's frame and its direction from the ship's heading.
  struct Jet {
    int count;
    float width, speed, size;
    V3 nozzle;
    float angle;
  };
  static const Jet jets[3];

  // The stage count, the attack timer, the key corona, the drops and the
  // jets; the stage skins of "sphereship5" (fatal when the sheet lacks one).
  Sphereship5();
  ~Sphereship5() override;

  // The navigator's step and the pose; off the server the jets placed at the
  // rear and ticked; then the enemy's rules.
  void tick(double time, double delta) override;
  // The two outer jets under the ship, the ship and its children, the centre
  // jet over it.
  void render() override;
  // Enemy's construct step; health (planet + 10) x 500; one hit sphere.
  void local_construct() override;
  // The stage's reaction; off the server a sound of "impactIrons".
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's kill; off the server panels with smoke, sparks at detail 1 or
  // more and the explosion's sound.
  void local_onKilled(GameObject* killer) override;
  // The fan of three bolts from one draw of the synchronised generator.
  void local_attack(V3 at, int32_t attackType) override;
  // The skin of the stage.
  void updateDamageStageSkin() override;
  // Off the server: metal debris at every detail and "impactMetal1".
  void onDamageStageChanged() override;

  // Sends the construct call, which runs on every side.
  void construct();

  // The fan's directions from the first: each one 2 pi / 3 on in single
  // precision.
  static void fanAngles(float first, float (&angles)[kBolts]);

  ExhaustParticles exhausts[3] = {ExhaustParticles(jets[0].count), ExhaustParticles(jets[1].count),
                                  ExhaustParticles(jets[2].count)};

 private:
  Texture* stageSkins = nullptr;
};

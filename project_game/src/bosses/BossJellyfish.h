#pragma once
// The body of the jellyfish boss: a pulsing bell drawn through a 6 x 3 mesh,
// a large body sphere and a small weak spot that takes hits at 1.25 times,
// an engine hum, an atom and 10 coins, and a death in a burst of bubbles
// that clears the enemy shots. Its tentacles live in a container child that
// takes the boss's frame every tick; the fight is the subclass's.

#include <cstdint>

#include "audio/SoundSlot.h"
#include "enemies/EnemyDamageStage.h"
#include "enemies/EnemyGroup.h"
#include "gfx/Renderable.h"
#include "object/TargetLink.h"

class MeshSkin;
class Packet;

class BossJellyfish : public EnemyGroup {
  QEL_DECLARE_CLASS(BossJellyfish)

 public:
  static constexpr int32_t kPoints = 100000;
  static constexpr uint32_t kWeaknessMask = 4;
  static constexpr int32_t kCoins = 10;
  static constexpr float kWeakSpotFactor = 1.25f;

  // A kill for the player and for the wave, alive without members, weak to
  // 4, an atom and 10 coins; the bell over "bossJellyfish:0".
  BossJellyfish();
  ~BossJellyfish() override;

  // The tentacles take the boss's frame, the group's tick; where drawn the
  // bell takes it, pulses and the engine's pan follows.
  void tick(double time, double delta) override;
  // Enemy's (the tentacles among the children), then the bell.
  void render() override;
  // Enemy's state, then the tentacle container as an object reference; one
  // that names none or no plain container is skipped with a warning.
  void netSerializeState(Packet& packet) override;
  // The spheres among the crash targets and the engine "engineJellyfish".
  void netPostReplicate() override;
  // Enemy's construct step, the tentacle container and the two spheres.
  void local_construct() override;
  // Where drawn, a squish at the hit unless it killed.
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's kill, the enemy shots released, the server's satellite; where
  // drawn smoke, 100 bubbles, the underwater blast and a shake.
  void local_onKilled(GameObject* killer) override;

  // The bell's two bulges for the pulse phase.
  void updateWobble();
  MeshSkin* bellMesh() const;
  QelBase* tentacles() const { return tentacleContainer.get(); }

  TargetLink tentacleContainer;
  SoundSlot soundSlot;
  Renderable body;
  float pulsePhase = 0.0f;
};

#pragma once
// The body of the crab boss: a group hurt as a whole whose members are its
// arms. Five damage stages break its shell panel by panel; each new stage
// drops an atom (odd stages) or a gift (even ones), vents and shatters the
// shell where the panel broke and shakes the screen. It draws its arms
// first, then the body and its four panels over them, hums its engine, and
// dies with its shots in flight, a power-up and 40 coins. The fight is its
// subclass's.

#include <cstdint>

#include "audio/SoundSlot.h"
#include "base/V3.h"
#include "enemies/EnemyGroupDamageStage.h"
#include "gfx/Renderable.h"

class BossCrab5 : public EnemyGroupDamageStage {
  QEL_DECLARE_CLASS(BossCrab5)

 public:
  static constexpr int32_t kDamageStages = 5;
  static constexpr int32_t kPoints = 275000;
  static constexpr uint32_t kResistanceMask = 128;
  static constexpr uint32_t kWeaknessMask = 8;
  static constexpr int32_t kCoins = 40;
  static constexpr float kScale = 1.25f;
  static constexpr float kSphereOffsetY = 20.0f;
  static constexpr float kSphereRadius = 100.0f;
  static constexpr int32_t kPanels = 4;

  // The table's values: five stages, the points, the masks, a kill that
  // counts for the player but not for the wave, a body that outlives its
  // arms, an atom and 40 coins to drop, scale 1.25; the body and the intact
  // panels.
  BossCrab5();
  ~BossCrab5() override;

  // The arms take the boss's frame, the group's tick, then (where drawn)
  // the body and panels take it and the engine's pan follows.
  void tick(double time, double delta) override;
  // The boss and its arms, then the body, then panels 1 to 4.
  void render() override;
  // The spheres among the crash targets, the stage, the panels and the
  // engine "engineCrab".
  void netPostReplicate() override;
  // Enemy's construct step and the one hit sphere.
  void local_construct() override;
  // The stage rule; "ricochets" where drawn unless the hit killed.
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // The enemy's kill, every enemy shot in flight released, the blast.
  void local_onKilled(GameObject* killer) override;
  // Panel 3, 2, 1 and 4 broken from stage 1, 2, 3 and 4 on.
  void updateDamageStageSkin() override;
  // The drop on the server, the vents and shatter where drawn at detail 1
  // or more, and the shake where drawn.
  void onDamageStageChanged() override;

  // The sender: runs local_construct on every side.
  void construct();

  // The point at the body of stage 1 to 4 where its panel breaks.
  static V3 stageOffset(int32_t stage);

  SoundSlot soundSlot;
  Renderable body;
  Renderable panels[kPanels];

 protected:
  // The body and panels take the boss's world transform.
  void placeShell();
};

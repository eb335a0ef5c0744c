#pragma once
// The body of the cave boss: a vase-shaped creature drawn through an 8 x 8
// mesh that ripples all the time and swells in travelling bulges while it
// moves, with two hit spheres and four damage stages that each drop a gift.
// Its death clears the enemy shots, leaves a satellite and a large blast.
// The bulges and the ripple are each drawing machine's own; the fight is
// the subclass's.

#include <cstdint>

#include "audio/SoundSlot.h"
#include "enemies/EnemyGroupDamageStage.h"
#include "object/QelBase.h"

class MeshSkin;
class Skin;

class BossCave : public EnemyGroupDamageStage {
  QEL_DECLARE_CLASS(BossCave)

 public:
  static constexpr int32_t kDamageStages = 4;
  static constexpr int32_t kPoints = 120000;
  static constexpr uint32_t kWeaknessMask = 16;
  static constexpr int32_t kCoins = 20;
  static constexpr int kKnots = 8;
  // The ripple: its height and one radian of phase per 50 units from the top.
  static constexpr float kRippleAmplitude = 6.0f;
  static constexpr float kRippleWavelength = 50.0f;

  // A kill for the player and for the wave, alive without members, four
  // stages, weak to 16, 20 coins; the owned mesh over "bossCave:0".
  BossCave();
  // The engine fades out over 0.25 s.
  ~BossCave() override;

  // The group's tick; where drawn the bulges (a new one each second while
  // the navigator runs a command), the ripple, the mesh and the engine's pan.
  void tick(double time, double delta) override;
  // The spheres among the crash targets, the stage, the engine
  // "engineJellyfish".
  void netPostReplicate() override;
  // Enemy's construct step and the two hit spheres.
  void local_construct() override;
  // The stage rule unless killed; where drawn, a squish at the hit.
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's kill, the enemy shots released, the server's satellite; where
  // drawn, smoke, "explosionBoss" and a shake.
  void local_onKilled(GameObject* killer) override;
  // A gift from the synchronised generator.
  void onDamageStageChanged() override;

  // The mesh from scratch: unit columns, the bulges, the grid, the ripple,
  // aligned at its top centre.
  void updateBodyMesh();
  MeshSkin* bodyMesh() const;

  SoundSlot soundSlot;
  bool bPulseReversed = false;
  double pulseTimer = 0.0;
  float wobble = 0.0f;
  Skin* pBodySkin = nullptr;
  QelBase pulses;
};

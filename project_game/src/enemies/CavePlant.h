#pragma once
// A fruit-bearing pod at the tip of a cave plant's stalk (a scenery item of
// the level): it swells as it is shot, in twenty damage stages, with a
// damage sound that rises in pitch, and bursts into a cloud and a ring of
// its fruit colour when it dies, scattering its 2 to 10 fruit pick-ups.
// Until then the fruits dangle around it as sprites that only clients keep.
// It scrolls with the level and leaves once it has been on screen and is
// off it again.
//
// fruitCount is drawn from the session's generator in the construct call, so
// every side agrees on it. An item UID that the level lacks leaves the pod
// without an item: dead on the server, left where it is on a client, a
// warning either way.

#include <cstdint>

#include "base/V3.h"
#include "enemies/EnemyDamageStage.h"
#include "object/InterpolatedValue.h"
#include "object/TargetLink.h"

class CavePlantItem;

class CavePlant : public EnemyDamageStage {
  QEL_DECLARE_CLASS(CavePlant)

 public:
  static constexpr int32_t kStages = 20;
  static constexpr int32_t kPointsPerStage = 50;
  static constexpr int32_t kPoints = 1000;
  static constexpr int32_t kHealth = 1000;
  static constexpr int32_t kMinFruits = 2;
  static constexpr int32_t kMaxFruits = 10;

  // The stages, the points and the skin "cavePlant:4"; growth from 0.
  CavePlant();
  ~CavePlant() override;

  // Placed at the anchor against the level camera; the enemy's rules; the
  // growth as its scale; on the server the visibility rule; off it the
  // fruits.
  void tick(double time, double delta) override;
  // Off the server the fruits, behind the pod; then the pod.
  void render() override;
  // The damage-stage state, the item, growth's state and fruitCount; a
  // fruitCount read outside 2 to 10 puts the packet into its error state.
  void netSerializeState(Packet& packet) override;
  // The stage and the growth, the colour, the anchor, the turn, and off the
  // server the fruit sprites.
  void netPostReplicate() override;
  // The stage's reaction; off the server "plantDamage" pitched by the stage.
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's kill; on the server the fruit pick-ups, off it the cloud, the
  // ring, "plantDie" and a shake.
  void local_onKilled(GameObject* killer) override;
  // growth eases to (stage / (stages - 1) + 0.5) x the item's scaling.
  void updateDamageStageSkin() override;

  // Enemy's construct step, the item of the scenery layers, fruitCount, the
  // health and one hit sphere.
  void local_construct(int32_t editorObjectUID);
  // Sends the construct call, which runs on every side.
  void construct(int32_t editorObjectUID);

  CavePlantItem* getItem() const;
  // The item's fruit colour and scaling (white and 1 without an item).
  UColor fruitColor() const;
  float overallScaling() const;

  TargetLink editorObject;
  V3 anchorPoint;
  int32_t fruitCount = 0;
  InterpolatedValue growth{1.0f, 3};
  QelBase fruits;
  bool bSeen = false;
};

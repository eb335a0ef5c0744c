#pragma once
// A shootable obstacle with damage stages: it stands in the player's way,
// follows its navigator, shows skin baseSkinIndex + damageStage of its stage
// sheet (bent along an arc unless arcAngle is exactly 0), may belong to
// another object whose death makes it vanish, and gets 100 more health per
// planet. It does not count as an enemy: destroying it pays its points but
// no kill. Only its kinds set a stage sheet; a plain one draws nothing.

#include <cstdint>

#include "enemies/EnemyDamageStage.h"
#include "object/TargetLink.h"

class StretchQuad;
class Texture;

class DamageStageObstacle : public EnemyDamageStage {
  QEL_DECLARE_CLASS(DamageStageObstacle)

 public:
  static constexpr int32_t kStages = 3;

  // 3 stages, no points per stage, no kill count, at most 500 per hit; no skin.
  DamageStageObstacle();
  ~DamageStageObstacle() override;

  // The navigator's pose turned by angleOffset and back by half the arc; on
  // the server the vanish once a linked object is gone; then Enemy's rules.
  void tick(double time, double delta) override;
  // EnemyDamageStage's state, the linked object, bLinked (one bit), arcAngle
  // and angleOffset (16-bit floats).
  void netSerializeState(Packet& packet) override;
  // The stage's reaction, then off the server a sound of "impactIrons".
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's kill, then off the server sparks, an explosion and its sound.
  void local_onKilled(GameObject* killer) override;
  // The wave's bEnemyEscaped; off the server smoke and "vanish".
  void local_vanish() override;
  // The stage's skin, flat or bent.
  void updateDamageStageSkin() override;

  // Enemy's construct step; the link, the scale, the arc and the offset;
  // maxHealth from baseHealth, the planet and the factor; full health.
  virtual void local_construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset);

  // The sender of the class's own construct call (never sent: the kinds send theirs).
  void construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset);
  void vanish();

  int32_t baseHealth = 0;
  float impactPitchOffset = 0.0f;
  int32_t baseSkinIndex = 0;
  Texture* stageTexture = nullptr;
  TargetLink linkedObject;
  bool bLinked = false;
  float arcAngle = 0.0f;
  float angleOffset = 0.0f;

 protected:
  // The skins baseSkinIndex to baseSkinIndex + stages - 1 of the named sheet
  // become the looks; a sheet with fewer is fatal.
  void useStageSheet(const char16_t* sheetName);

 private:
  // The bent body, owned as the skin once the first bent look is made.
  StretchQuad* bentSkin = nullptr;
  const char16_t* stageSheetName = nullptr;
};

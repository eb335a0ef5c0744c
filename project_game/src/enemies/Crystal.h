#pragma once
// A long glass formation that breaks off piece by piece under fire: one skin
// of the sheet "crystal" per damage stage, drawn by its body (the crystal
// itself has no skin), and a chain of seven hit spheres from the root to the
// tip, switched off from the tip as it breaks. Glass sounds, crystal debris
// and a screen shake are each client's own.
//
// The game makes only its two kinds, Crystal2 (placed in a level) and
// CrystalSmall (thrust out by the cave boss).

#include <cstdint>

#include "base/V3.h"
#include "enemies/EnemyDamageStage.h"
#include "gfx/Renderable.h"

class Texture;

class Crystal : public EnemyDamageStage {
  QEL_DECLARE_CLASS(Crystal)

 public:
  struct Sphere {
    float radius;
    V3 offset;
  };
  // Root (0) to tip (6), in the crystal's frame.
  static constexpr int32_t kSpheres = 7;
  static const Sphere spheres[kSpheres];
  static constexpr int32_t kHealth = 6000;

  // The stage count is the sheet's skin count (fatal without the sheet).
  Crystal();
  ~Crystal() override;

  // The body takes the crystal's transform; then the enemy's rules.
  void tick(double time, double delta) override;
  // The body, then the enemy's drawing.
  void render() override;
  // Enemy's construct step, the health 6000 and the seven spheres in order.
  void local_construct() override;
  // The stage's reaction; off the server a sound of "impactCrystals".
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's kill; off the server eight shards from the root, the heavy
  // shatter and a shake.
  void local_onKilled(GameObject* killer) override;
  // The body shows the stage's skin.
  void updateDamageStageSkin() override;
  // Sphere i stays enabled while i < stages - stage; off the server four
  // shards from the first sphere switched off, the light shatter and a shake.
  void onDamageStageChanged() override;

  // The centre of sphere i in the world (the root for an index out of range).
  V3 sphereCentre(int32_t i);

  Renderable body;
  Texture* stageTexture = nullptr;

 protected:
  // The body takes the crystal's position, rotation and scale.
  void placeBody();
  // The crystal shards of the family: count pieces at the point.
  void throwShards(int count, V3 at);
};

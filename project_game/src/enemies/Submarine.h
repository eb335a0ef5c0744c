#pragma once
// The armoured submarine that a level places: it follows its navigation
// commands, fires salvos of three torpedoes to the left, nods back with each
// launch, shows its damaged skin at half health and rocks from then on, and
// sinks in bubbles, debris and smoke. Its level item mirrors it; the item is
// read every frame.
//
// The recoil's nod, the rocking, the sounds and the effects are each
// client's own; the server's copy keeps the navigator's angle.

#include <cstdint>

#include "enemies/EnemyDamageStage.h"
#include "object/InterpolatedValue.h"
#include "object/TargetLink.h"

class Texture;

class Submarine : public EnemyDamageStage {
  QEL_DECLARE_CLASS(Submarine)

 public:
  static constexpr int32_t kStages = 2;
  static constexpr int32_t kHealth = 4500;
  static constexpr int32_t kPoints = 8000;
  static constexpr float kSphereRadius = 25.0f;
  static constexpr float kTorpedoAngle = 3.14159f;
  static constexpr float kTorpedoSpeed = 100.0f;

  // The stages, the key corona, the points, the salvo timer, the drops and
  // the stage skins of "submarine" (fatal when the sheet lacks one).
  Submarine();
  ~Submarine() override;

  // The navigator's step; mirrored by the item; off the server the nod and,
  // damaged, the rocking; the pose; then the enemy's rules.
  void tick(double time, double delta) override;
  // The damage-stage state, then the item as a reference to a level item.
  void netSerializeState(Packet& packet) override;
  // Enemy's kill; off the server bubbles, debris at detail 1 or more, smoke
  // and the explosion's sound.
  void local_onKilled(GameObject* killer) override;
  // One torpedo to the left from the point, whatever the type; off the
  // server the launch sound and the recoil.
  void local_attack(V3 at, int32_t attackType) override;
  // The skin of the stage.
  void updateDamageStageSkin() override;
  // Off the server: metal debris and "impactMetal1".
  void onDamageStageChanged() override;

  // Enemy's construct step, the item of that UID, the health and the sphere.
  void local_construct(int32_t editorObjectUID);
  // The sender: runs on every side.
  void construct(int32_t editorObjectUID);

  // Whether the item mirrors the submarine (not without an item).
  bool isFlipped() const;
  // The nod of a recoil r toward the side d (+1 or -1) the submarine faces.
  static float recoilNod(float d, float r);

  TargetLink editorSubmarine;
  InterpolatedValue recoil{1.0f, 1};

 private:
  Texture* stageSkins = nullptr;
};

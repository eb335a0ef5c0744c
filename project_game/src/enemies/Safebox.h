#pragma once
// An armoured strongbox that drifts along its navigator's course, spinning at
// one rate for its whole life. Shots ricochet off it, each frame of "safebox"
// shows more damage, and when it is cracked open it bursts into sparks and
// metal panels and leaves one free gun satellite per player.

#include <cstdint>

#include "enemies/EnemyDamageStage.h"

class Texture;

class Safebox : public EnemyDamageStage {
  QEL_DECLARE_CLASS(Safebox)

 public:
  static constexpr int32_t kPoints = 10000;
  static constexpr uint32_t kWeakDamageTypes = 0x40u;
  static constexpr uint32_t kResistedDamageTypes = 0x80u;
  static constexpr float kSphereRadius = 40.0f;

  // One stage per frame of "safebox" (fatal when the family is missing),
  // 10000 points, weak to bit 6, resisting bit 7; no drops.
  Safebox();

  // The rotation grown by the spin, the navigator's position (not its
  // heading); Enemy's rules.
  void tick(double time, double delta) override;
  // EnemyDamageStage's state, then spin as a 16-bit float.
  void netSerializeState(Packet& packet) override;
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's kill; on the server one satellite per player at the box; off
  // the server sparks (detail 1 or more), panels, the explosion's sound and
  // a strong shake.
  void local_onKilled(GameObject* killer) override;
  void updateDamageStageSkin() override;
  // Off the server: sparks (detail 1 or more), debris, "impactMetal1" and a
  // light shake.
  void onDamageStageChanged() override;

  // Enemy's construct step, health (planet + 10) x 500, the spin from the
  // session's generator (the sign first) and one hit sphere.
  virtual void local_construct();
  // Sends the construct call, which runs on every side.
  void construct();

  Texture* safeboxSkins = nullptr;
  float spin = 0.0f;

 private:
  // The server's satellites at the break; each makes this frame's tick at
  // once when the satellites' layer has ticked before the killer's.
  void releaseSatellites(const GameObject* killer);
};

#pragma once
// A floating bomb with a glinting fuse. Shot down by a player it releases a
// shockwave for that player; every death shows an orange ring and sounds
// "explosionMissile". Its tilt is each machine's own look.

#include "enemies/Enemy.h"

class Bomb : public Enemy {
  QEL_DECLARE_CLASS(Bomb)

 public:
  static constexpr int32_t kHealth = 10;
  static constexpr float kSphereRadius = 20.0f;
  // The fuse's tip in the bomb's own frame.
  static constexpr V3 kFuseTip{20.0f, 5.0f, 0.0f};
  static constexpr int32_t kBlastStartDamage = 2000;
  static constexpr int32_t kBlastEndDamage = 200;
  static constexpr int32_t kBlastDamageTypes = 0x20;
  static constexpr float kBlastRate = 1.0f;

  // 10 points, the skin "bomb:0".
  Bomb();

  // The navigator's position (the tilt stays); off the server a glint at
  // the fuse every glintInterval; Enemy's rules.
  void tick(double time, double delta) override;
  // Enemy's state, then blastRadius as a 16-bit float.
  void netSerializeState(Packet& packet) override;
  // Enemy's kill; on the server, for a killer with a player, that player's
  // shockwave; off the server the ring and the sound.
  void local_onKilled(GameObject* killer) override;

  // Enemy's construct step, the radius, health 10, a tilt in [-pi/4, pi/4)
  // from the game random generator and one hit sphere.
  virtual void local_construct(float newBlastRadius);
  // Sends the construct call, which runs on every side.
  void construct(float newBlastRadius);

  double glintTimer = 0.0;
  double glintInterval = 0.05;
  float blastRadius = 0.0f;
};

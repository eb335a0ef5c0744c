#pragma once
// The flugun satellite's glop: flies straight, hits the first enemy sphere
// within 20 of its position and bursts there into a shockwave of its
// player's (reach 250, 700 falling to 100, kind 0x80, in a second) with a
// green ring; where shown its frames run forth and back once a second.

#include <cstdint>

#include "bullets/Bullet.h"
#include "world/PlayerShot.h"

class PlayerInfo;
class Texture;

class BulletFluGlop : public Bullet, public PlayerShot {
  QEL_DECLARE_CLASS(BulletFluGlop)

 public:
  static constexpr float kReach = 20.0f;
  static constexpr float kBlastRadius = 250.0f;
  static constexpr int32_t kBlastStartDamage = 700;
  static constexpr int32_t kBlastEndDamage = 100;
  static constexpr int32_t kBlastDamageTypes = 0x80;
  static constexpr float kBlastRate = 1.0f;
  static constexpr UColor kRingColour = 0xFF80FF00u;

  // The sheet "bulletFluGlop" (fatal when it is missing or has no skin), its
  // first frame, the phase from the game random generator; damage 1000 of
  // kind 0x80.
  BulletFluGlop();

  // The flight; on the server the hit walk and the visibility end; where
  // shown the frames. Nothing in the frame of the launch
  // (waitsForNextFrame).
  void tick(double time, double delta) override;
  // Its steps' steady speed.
  float straightSpeed() const override;
  // GameObject's, then speed as a 16-bit float.
  void netSerializeState(Packet& packet) override;
  // Bullet's impact; where the rules run, the owner's shockwave; where shown
  // the ring and "bulletFluGlopSound".
  void local_impact(HitSphere* sphere, V3 at) override;

  // The straight launch for the parent, then speed.
  virtual void local_launch(QelBase* parent, float x, float y, float angle, float newSpeed);
  // The sender: z is not sent, and the launch runs with 0 everywhere.
  void launch(PlayerInfo* parent, float x, float y, float z, float angle, float newSpeed);
  // The launch sender for a satellite's fire.
  void launchShot(PlayerInfo* owner, V3 start, float heading, float newSpeed) override;

  // The frame of a phase over n frames, forth in the first half of the cycle
  // and back in the second: min(trunc(n x 2u), n - 1), u the phase or
  // 1 - phase.
  static int32_t frameOfCycle(int32_t n, float phase);

  Texture* frameSheet = nullptr;
  float speed = 0.0f;
  float framePhase = 0.0f;

 private:
  void animate(double dt);
};

#pragma once
// The flamethrower satellite's puff: undrawn, it sweeps from its launch point
// to 400 ahead in half a second. Its reach grows from 16 to 32 along the
// sweep; every damageInterval the server hits every enemy sphere within
// reach with one amount (700 falling to 100 along the sweep), which ends it,
// and every tick it burns away the enemy shots within reach. It ends at the
// end of the sweep. Under debug bit 0x100 it shows its reach as a circle.

#include <cstdint>

#include "bullets/Bullet.h"
#include "world/PlayerShot.h"
#include "object/InterpolatedVector.h"

class PlayerInfo;

class BulletFlamethrower : public Bullet, public PlayerShot {
  QEL_DECLARE_CLASS(BulletFlamethrower)

 public:
  static constexpr float kSweep = 400.0f;
  static constexpr float kSweepRate = 2.0f;
  static constexpr float kBaseReach = 16.0f;
  static constexpr uint32_t kDebugBit = 0x100;

  // Damage kind 2, capped.
  BulletFlamethrower();

  // The sweep, the reach; on the server the end of the sweep, the damage
  // step and the burning of enemy shots. Nothing in the frame of the launch
  // (waitsForNextFrame).
  void tick(double time, double delta) override;
  // GameObject's, then the sweep's state (its children, start and target x
  // and y, progress).
  void netSerializeState(Packet& packet) override;

  // The construct step for the parent, the heading and its direction, the
  // sweep from (x, y) to 400 ahead at progress 0.
  virtual void local_launch(QelBase* parent, float x, float y, float angle);
  void local_setDamage(int32_t newDamage);

  // The senders: each runs its call on every side; z is not sent, and the
  // launch runs with 0 everywhere.
  void launch(PlayerInfo* parent, float x, float y, float z, float angle);
  // The launch sender for a satellite's fire (the puff has no speed of its own).
  void launchShot(PlayerInfo* owner, V3 start, float heading, float speed) override;
  void setDamage(int32_t newDamage);

  // The sweep's progress clamped to 0 .. 1.
  float sweepProgress() const;
  // 16 x (1 + progress).
  float reach() const;
  // trunc(700 - 600 x progress).
  int32_t damageAtProgress() const;

  InterpolatedVector path{1, kSweepRate};
  double damageTimer = 0.0;
  double damageInterval = 0.045;

 private:
  // Every enemy sphere within reach: the amount set, then the hit.
  void damageStep();
  // Marks dead every enemy shot closer than the reach.
  void burnEnemyShots();
};

#pragma once
// The microgun satellite (type 0): 125 shots; a spin-up of 0.75 s, then a
// shot each 0.095 s, a new burst no sooner than 0.1 s after the last shot.
// Each shot is a microgun bullet at 3000 units per second, 10 units ahead,
// from one of its barrels in turn (-4, 0, +4, 0 units across the heading).
// Off the server its barrels turn (spinning up, firing, spinning down), the
// muzzle flashes at the barrel that fired and now and then a spark flies.

#include <cstdint>

#include "audio/SoundSlot.h"
#include "gfx/Renderable.h"
#include "object/InterpolatedValue.h"
#include "ship/SatelliteGun.h"

class SatelliteMicrogun : public SatelliteGun {
  QEL_DECLARE_CLASS(SatelliteMicrogun)

 public:
  enum BarrelState : int32_t { BARREL_STOPPED = 0, BARREL_SPINNING_UP = 1, BARREL_FIRING = 2, BARREL_SPINNING_DOWN = 3 };
  // Seconds a barrel frame lasts at full speed and when stopping.
  static constexpr float kFullSpinFrame = 0.025f;
  static constexpr float kStoppedSpinFrame = 0.1f;

  SatelliteMicrogun();
  // The spin-up sound fades out over 0.25 s.
  ~SatelliteMicrogun() override;

  // SatelliteGun's state, then barrelCounter as a signed varint.
  void netSerializeState(Packet& packet) override;

  // The count, the bullet from the barrel of the turn, the recoil; off the
  // server the gauge, the muzzle flash and maybe a spark.
  void local_fire(V3 at, float angle) override;
  void local_startFiring() override;
  void local_stopSpinUp() override;
  void local_startFireLoop() override;
  void local_stopFireLoop() override;

  // The barrel of the shot number: -1, 0, 1, 0, -1, ...
  static int32_t barrelOf(int32_t shot);

  SoundSlot spinSound;
  Renderable muzzle;
  InterpolatedValue barrelSpin{1.0f, 1};
  InterpolatedValue muzzleFade{10.0f, 2};
  double frameTimer = 0.0;
  double frameInterval = 0.001;
  int32_t frameIndex = 0;
  int32_t barrelState = BARREL_STOPPED;
  int32_t barrelCounter = 0;

 protected:
  void tickLooks(double time, double delta) override;
  // The muzzle while it glows.
  void drawBeneath() override;
};

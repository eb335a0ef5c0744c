#pragma once
// The flamethrower satellite (type 1): 100 shots; a spin-up of 0.25 s, then
// a shot each 0.095 s, a new burst no sooner than 0.1 s after the last shot.
// Each shot is a puff of flame from the satellite along its heading, swung
// slowly from side to side (0.05 cos of the shot count, radians). Off the
// server, while the flame is on, the body flickers and flame pieces fly.

#include <cstdint>

#include "ship/SatelliteGun.h"

class SatelliteFlamethrower : public SatelliteGun {
  QEL_DECLARE_CLASS(SatelliteFlamethrower)

 public:
  static constexpr double kFrameInterval = 0.025;
  // The flame pieces' interval, at high detail and at detail 0.
  static constexpr double kPuffInterval = 0.025;
  static constexpr double kLowDetailPuffInterval = 0.05;

  SatelliteFlamethrower();

  // SatelliteGun's state, then wobbleCounter as a signed varint.
  void netSerializeState(Packet& packet) override;

  // The count, the puff along the swing, the recoil; off the server the gauge.
  void local_fire(V3 at, float angle) override;
  void local_startFiring() override;
  void local_startFireLoop() override;
  void local_stopFireLoop() override;

  // The swing of the count: 0.05 cos(count) radians.
  static float swingOf(int32_t count);

  double frameTimer = 0.0;
  double frameInterval = kFrameInterval;
  // Counts down to the next flame piece.
  double puffTimer = 0.0;
  double puffInterval;
  int32_t frameIndex = 0;
  bool bFlameOn = false;
  int32_t wobbleCounter = 0;

 protected:
  void tickLooks(double time, double delta) override;
};

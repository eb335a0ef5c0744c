#pragma once
// The burning Henterprise that takes the place of a killed fight: the
// retreat after the first two, the destruction after the last. It has no
// health and is no kill, but keeps the wave going while it exists. Its
// explosions and its end come with its state machine.

#include "bosses/BossHenterprise.h"

class BossHenterpriseD : public BossHenterprise {
  QEL_DECLARE_CLASS(BossHenterpriseD)

 public:
  // No kill for the player; one damage stage and no points.
  BossHenterpriseD();

  // The body's state, the state machine, then bFinal.
  void netSerializeState(Packet& packet) override;
  // The body's construct (plate and sphere), the flag and the dead boss's
  // tilt.
  void local_begin(float angle, bool final);

  // The sender: runs local_begin on every side.
  void begin(float angle, bool final);

  double nextShotTime = 0.0;
  bool bFinal = false;
};

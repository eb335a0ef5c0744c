#pragma once
// The base of the satellites that fire. The server runs the trigger: while
// the satellite is docked, its owner's ship is in play and the owner holds
// satellite fire, the gun spins up, fires its first shot once the spin-up
// time (and the refire delay since the last shot) has passed, then fires
// once per loop interval; a release stops it. Every step is a call that runs
// on every machine, so that each makes the same shots. The shots are
// counted; the one that reaches the ammunition uses the satellite up. The
// kinds set the timings and ammunition, make their shot in local_fire and
// give the hooks their sounds and animations.

#include <cstdint>

#include "ship/Satellite.h"

class SatelliteGun : public Satellite {
  QEL_DECLARE_CLASS(SatelliteGun)

 public:
  // Fits the ships' docks (dock kind 1).
  SatelliteGun();

  // On the server the trigger (below), then Satellite's tick everywhere.
  void tick(double time, double delta) override;
  // Satellite's state, then shotsFired as a signed varint.
  void netSerializeState(Packet& packet) override;

  // Sends the shot from the satellite's position along its heading.
  virtual void fire();
  // The senders of the firing cycle: each runs its call on every side.
  virtual void startFiring();
  virtual void stopSpinUp();
  virtual void startFireLoop();
  virtual void stopFireLoop();
  // One shot from the point (z 0) along the angle: counts it (and the game's
  // satellite shots); on the server the shot that reaches the ammunition
  // uses the satellite up. The kinds call it first and then make their shot.
  virtual void local_fire(V3 at, float angle);
  // The hooks of the firing cycle, on every machine; empty here.
  virtual void local_startFiring() {}
  virtual void local_stopSpinUp() {}
  virtual void local_startFireLoop() {}
  virtual void local_stopFireLoop() {}

  // The shot's call: runs local_fire on every side.
  void sendFire(V3 at, float angle);

  // Whether the trigger counts as held: docked, the owner's ship in play
  // and the owner's satellite fire down.
  bool isTriggerHeld() const;

  double spinUpTime = 0.0;
  double loopInterval = 1.0;
  double refireDelay = 0.1;
  int32_t ammunition = 1;
  double lastShotTime = 0.0;
  double loopTimer = 0.0;
  double spinTimer = 0.0;
  bool bLooping = false;
  int32_t shotsFired = 0;

 protected:
  // The values by which the kinds differ.
  struct GunValues {
    int32_t type;
    int32_t ammunition;
    double spinUpTime;
    double loopInterval;
    double refireDelay;
  };
  void setGun(const GunValues& values);
  // The satellite shows the first frame of its sheet.
  void showBodyFrame(const char16_t* sheetName);
  // The shot sequence of the player's weapons for a new shot of the class:
  // registered (next UID), launched for the owner from the point along the
  // angle at the speed, post-replicated and added to the player shot layer.
  // Nothing when the class makes no player shot.
  void launchPlayerShot(QelBase* shot, V3 at, float angle, float speed);

 private:
  // The trigger's steps, on the server.
  void runTrigger(double time, double delta);
};

#pragma once
// A launch arm: a crab arm whose chain ends in a claw that throws energy
// balls. A volley of n throws runs its states: 1 idle (pose 1) until the
// boss starts the volley, 2 throw (the claw's forced throw, then pose 2)
// and 3 reload (a ball and a player for it, pose 3, "swish"), each for
// 1 / swing rate seconds, 2 and 3 taking turns until no throw is left. The
// poses are the subclasses'.

#include <cstdint>

#include "bosses/CrabTentacle5.h"

class CrabSegment5Launch;

class CrabTentacle5Launch : public CrabTentacle5 {
  QEL_DECLARE_CLASS(CrabTentacle5Launch)

 public:
  enum State : int32_t { STATE_IDLE = 1, STATE_THROW = 2, STATE_RELOAD = 3 };
  static constexpr float kSmallClaw = 0.5625f;
  static constexpr float kLargeClaw = 0.75f;
  static constexpr float kClawX = 96.0f;

  CrabTentacle5Launch();

  // The enemy's state, the state machine, swing rate, throws left and
  // cargo type.
  void netSerializeState(Packet& packet) override;
  // Entering each state (see above), on every side.
  void local_onStateChange() override;
  // The arm's plain joints, the claw after them, then state 1.
  void local_buildSegments(V3 at, float angle, int32_t kind) override;
  // Swings the chain into pose 1 to 3; nothing here.
  virtual void setPose(int32_t pose);
  // The frequency factor of the reload's "swish" at a swing rate: 1 up to
  // rate 0.5, rising to 2 at rate 1 and above.
  static float swishFrequency(float rate);

  // Stores the values; state 2 after the delay.
  void local_startLaunch(float rate, double delay, int32_t throws, int32_t cargo);

  // The sender: runs local_startLaunch on every side.
  void startLaunch(float rate, int32_t throws, int32_t cargo, double delay);
  void buildSegments(V3 at, float angle, int32_t kind);

  // The last member when it is a claw, else none.
  CrabSegment5Launch* getLaunchSegment() const;

  float swingRate = 1.0f;
  int32_t throwsLeft = 0;
  int32_t cargoType = 0;
};

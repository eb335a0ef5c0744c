#pragma once
// The first Henterprise fight: one fixed side at the top and no damage
// stages. It waits 550 above the top edge and glides down to it; a fixed
// opening (charge, great beam, a staggered volley of tapered beams, a swarm)
// is followed by an endless cycle of a sweep with egg drops, a series of
// morbling launches with a rocking motion, and a swarm. Killed, it drops a
// power-up and a gift and a burning ship retreats in its place.
//
// States: 1 enter (4 s), 2 charge (2 s), 3 beam (4 s), 4 warn (1 s), 5 volley
// (four pairs 0.25 s apart, then 1 s), 6 withdraw (5 s), 7 sweep (until the
// moves end), 8 pause (1 s), 9 launch (eight 0.25 s apart, then 3 s), 10
// swarm (5 s), then 7 again. State 0 is only the step by which states 5 and
// 9 enter themselves again.

#include "bosses/BossHenterprise.h"

class BossHenterpriseA : public BossHenterprise {
  QEL_DECLARE_CLASS(BossHenterpriseA)

 public:
  static constexpr int32_t kDamageStages = 1;
  static constexpr int32_t kPoints = 25000;
  static constexpr int32_t kHealth = 60000;
  // The sweep's curve reaches this share of the edge's half-length either way.
  static constexpr float kSweepReach = 0.8f;
  static constexpr float kSweepSpeed = 200.0f;
  static constexpr double kEggSeparation = 0.25;

  enum State : int32_t {
    STATE_REENTER,
    STATE_ENTER,
    STATE_CHARGE,
    STATE_BEAM,
    STATE_WARN,
    STATE_VOLLEY,
    STATE_WITHDRAW,
    STATE_SWEEP,
    STATE_PAUSE,
    STATE_LAUNCH,
    STATE_SWARM,
  };

  // One damage stage, 25000 points for the kill.
  BossHenterpriseA();

  // The body's tick; on the server in the sweep an egg pair every 0.25 s
  // and the pause once the navigator has nothing left to do.
  void tick(double time, double delta) override;
  // The body's state, then the state machine.
  void netSerializeState(Packet& packet) override;
  // The body's construct, the health of 60000, facing down from the top
  // edge, waiting 550 above it, then state 1.
  void local_construct() override;
  // Entering each state (see above), on every side; the attacks are the
  // server's.
  void local_onStateChange() override;
  // The retreat (shared with the second fight).
  void local_onKilled(GameObject* killer) override;

  // The sender: runs local_construct on every side.
  void construct();

  double nextShotTime = 0.0;

 private:
  // On the server: the attack of the kind at the boss's position.
  void serverAttack(int32_t kind);
};

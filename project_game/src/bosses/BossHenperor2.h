#pragma once
// The Henperor's fight: the body waits below the play field, rises to its
// centre 4 s after the construct and pauses a second, then cycles through
// a force field (6 s), a star of five warning beams at a random angle (2 s),
// five tapered beams sweeping from the warned lines to the next ones (2 s)
// and a charge (4 s) in which the solo player's ship makes a remark and the
// background turns: 14 s a cycle until it dies.
//
// States: 1 entrance (until the navigator is idle), 2 force field, 3
// warning, 4 beams, 5 charge, then 2 again.

#include <cstdint>

#include "bosses/BossHenperor.h"

class BossHenperor2 : public BossHenperor {
  QEL_DECLARE_CLASS(BossHenperor2)

 public:
  enum State : int32_t { STATE_PARKED, STATE_ENTRANCE, STATE_FORCE_FIELD, STATE_WARNING, STATE_BEAMS, STATE_CHARGE };
  enum AttackKind : int32_t { ATTACK_FORCE_FIELD, ATTACK_WARNING_STAR, ATTACK_BEAMS };
  static constexpr int32_t kBeams = 5;
  static constexpr float kBeamSweep = 1.2566371f;
  static constexpr float kBeamWidth = 0.19634955f;
  static constexpr double kEntranceDelay = 4.0;

  BossHenperor2();

  // The body's tick; on the server the fight starts once the entrance and
  // its pause have ended.
  void tick(double time, double delta) override;
  // The body's state, the state machine, reserved and beamAngle.
  void netSerializeState(Packet& packet) override;
  // Entering each state (see above), on every side; the attacks are the
  // server's.
  void local_onStateChange() override;
  // The body's construct, parked at (0, -H) with heading 0, the entrance
  // 4 s later.
  void local_construct() override;
  // The force field, the warning star (drawn effects, on every side) or
  // the five sweeping beams; another kind does nothing.
  void local_attack(V3 at, int32_t kind) override;

  // The senders: each runs its call on every side.
  void construct();
  void attack(V3 at, int32_t kind) override;

  // The height of the visible play field.
  static float playfieldHeight();

  int32_t reserved = 0;
  float beamAngle = 0.0f;

 private:
  // On the server: the attack of the kind at the boss's position.
  void serverAttack(int32_t kind);
  void startEntrance();
  void startCharge();
  double lastTickTime = 0.0;
};

#pragma once
// The ice boss's fight: the figure of ice cubes a little above the middle,
// a free gun satellite at the start, slow curved moves to the left of the
// middle and a rotation of three attacks made of other hazards (a curtain
// of lightning bolts, a volley of ice rocks, a flight of frozen morblings)
// after an opening star of bolts that converge on the boss.

#include <cstdint>

#include "base/V3.h"
#include "bosses/BossIce.h"

class BossIce2 : public BossIce {
  QEL_DECLARE_CLASS(BossIce2)

 public:
  enum State : int32_t {
    STATE_WAIT,
    STATE_MOVE,
    STATE_STAR,
    STATE_FROZEN_FLIGHT,
    STATE_ROCK_VOLLEY,
    STATE_CURTAIN,
  };
  enum AttackKind : int32_t { ATTACK_STAR, ATTACK_CURTAIN, ATTACK_ROCKS, ATTACK_FROZEN_FLIGHT, ATTACK_KINDS };
  static constexpr double kOpeningDelay = 7.0;
  static constexpr double kStarSeconds = 3.0;
  static constexpr double kAttackSeconds = 5.0;
  static constexpr int32_t kStarBolts = 8;
  static constexpr int32_t kCurtainBolts = 6;
  static constexpr int32_t kRocks = 10;
  static constexpr int32_t kMorblings = 20;

  // homePosition 0.05 of the screen height above the middle.
  BossIce2();
  ~BossIce2() override;

  // The body's tick; on the server the next attack state once a move ended.
  void tick(double time, double delta) override;
  // The body's state, then the state machine.
  void netSerializeState(Packet& packet) override;
  // The move or the attack of the new state, the next state first.
  void local_onStateChange() override;
  // The body, the place, the opening and the free satellite.
  void local_construct() override;
  // One attack of the kinds above, alike on every side; another kind, or a
  // position that is not finite, does nothing.
  void local_attack(V3 at, int32_t kind) override;

  // The server's attack: sent to every side, run here too.
  void attack(V3 at, int32_t kind) override;
  // The creator's step: local_construct on every side.
  void construct();

  V3 homePosition;
  int32_t attackCycle = 0;
};

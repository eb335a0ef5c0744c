#pragma once
// The coop boss in play: the body with its health and a fixed cycle of four
// attacks from a spawner mouth on it: bursts of small creatures off the top
// of the screen, bursts of zappers that swing out to the upper border, pairs
// of corn enemies from beyond the lower corners, and one force field.

#include <cstdint>

#include "base/V3.h"
#include "bosses/BossCoop.h"

class BossCoop2 : public BossCoop {
  QEL_DECLARE_CLASS(BossCoop2)

 public:
  static constexpr int32_t kHealth = 300000;
  static constexpr double kOpeningDelay = 8.0;
  enum State : int32_t { STATE_IDLE, STATE_CREATURES, STATE_ZAPPERS, STATE_CORN, STATE_FORCE_FIELD };
  enum AttackKind : int32_t { ATTACK_CREATURES, ATTACK_ZAPPERS, ATTACK_CORN, ATTACK_FORCE_FIELD, ATTACK_KINDS };

  // One row of the cycle: the attack of the state, how often it runs, the
  // delay between the runs, the state after the last and the delay to it.
  struct Step {
    int32_t attack;
    int32_t repeats;
    double repeatDelay;
    int32_t next;
    double nextDelay;
  };
  static const Step& stepOf(int32_t state);

  BossCoop2();

  // Enemy's state, maxHealth, the state machine and repeatCount.
  void netSerializeState(Packet& packet) override;
  // The cycle's row of the new state: the next state first, then the attack.
  void local_onStateChange() override;
  // The body, the health and the first burst 8 s on.
  void local_construct() override;
  // One attack from the mouth, alike on every side; another kind, or a
  // position that is not finite, does nothing.
  void local_attack(V3 at, int32_t kind) override;

  // The server's attack: sent to every side, run here too.
  void attack(V3 at, int32_t kind) override;
  // The creator's step: local_construct on every side.
  void construct();

  int32_t repeatCount = 0;
  V3 spawnOffset{10.0f, 60.0f, 0.0f};
};

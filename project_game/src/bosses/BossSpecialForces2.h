#pragma once
// The special-forces fight: the walking body comes down from above the
// screen, then loops through a grunt with a closing ring, a volley of four
// grenades, a shudder and a pair of knives thrown at a player's ship, with
// a random move in the upper half of the play field after the grenades and
// after the knives. States that wait for a move go on when the navigator has
// nothing left; the moves and the grenades are made alike on every machine,
// the knives by the server alone.

#include <cstdint>

#include "bosses/BossSpecialForces.h"

class BossSpecialForces2 : public BossSpecialForces {
  QEL_DECLARE_CLASS(BossSpecialForces2)

 public:
  enum State : int32_t {
    STATE_ARRIVE = 1,
    STATE_MOVE_AFTER_GRENADES = 2,
    STATE_GRUNT = 3,
    STATE_GRENADES = 4,
    STATE_MOVE_AFTER_KNIVES = 5,
    STATE_SHUDDER = 6,
    STATE_KNIVES = 7,
  };
  enum AttackKind : int32_t {
    ATTACK_GRUNT,
    ATTACK_GRENADES,
    ATTACK_SHUDDER,
    ATTACK_KNIVES,
  };
  static constexpr int32_t kHealth = 80000;
  static constexpr int32_t kPoints = 50000;
  static constexpr float kKnifeSpeed = 150.0f;
  static constexpr int32_t kGrenades = 4;
  // Each knife 25 to the side of the line of the throw.
  static constexpr float kKnifeSide = 25.0f;

  BossSpecialForces2();

  // The body's tick; on the server a waiting state goes on once the
  // navigator is idle (1 and 5 to 3, 2 to 6).
  void tick(double time, double delta) override;
  // The body's state, then state and stateGoto as signed varints and
  // timeInState as a 16-bit float.
  void netSerializeState(Packet& packet) override;
  // The moves and the attacks of each state, on every machine.
  void local_onStateChange() override;
  // The body's construct, then state 1 at once.
  void local_construct() override;
  // The attack of the kind on every machine; another kind does nothing.
  void local_attack(V3 at, int32_t kind) override;

  // The server's attack: sent to every machine and run here too.
  void attack(V3 at, int32_t kind) override;
  // The creator's construct call: runs local_construct on every machine.
  void construct();

  float knifeSpeed = kKnifeSpeed;

 protected:
  // The values of a stronger copy.
  BossSpecialForces2(int32_t health, int32_t newPoints, float newKnifeSpeed);

 private:
  // On the server only: the attack of the kind at the boss's position.
  void serverAttack(int32_t kind);
  void throwKnives(V3 at);
};

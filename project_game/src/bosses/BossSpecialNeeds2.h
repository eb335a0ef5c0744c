#pragma once
// The special-needs fight: the walking body cries out above the screen while
// the screen shakes for 4 s, makes two passes across the screen from side to
// side, flies back in from the top, flashes a closing ring, throws out a ring
// of sixteen droppings and then wanders in the upper half of the play field
// until it dies. In the passes and while it wanders it drops a dropping every
// quarter second while on screen (the server's timer; the droppings are made
// on every machine).

#include <cstdint>

#include "bosses/BossSpecialNeeds.h"

class BossSpecialNeeds2 : public BossSpecialNeeds {
  QEL_DECLARE_CLASS(BossSpecialNeeds2)

 public:
  enum State : int32_t {
    STATE_PASSES = 1,
    STATE_RETURN = 2,
    STATE_RING_FLASH = 3,
    STATE_RING_OF_DROPPINGS = 4,
    STATE_WANDER = 5,
  };
  enum AttackKind : int32_t {
    ATTACK_DROPPING,
    ATTACK_RING_FLASH,
    ATTACK_DROPPING_RING,
  };
  static constexpr int32_t kHealth = 100000;
  static constexpr int32_t kPoints = 75000;
  static constexpr double kDropSeparation = 0.25;
  static constexpr double kWait = 4.0;
  static constexpr int32_t kRingDroppings = 16;
  // How far beyond the screen's side edges the passes turn, times sizeFactor.
  static constexpr float kBeyondEdge = 170.0f;

  BossSpecialNeeds2();

  // The body's tick; on the server the droppings of states 1 and 5 (only
  // inside the play field), the end of states 1 and 2 once the navigator is
  // idle, and state 5's next random move.
  void tick(double time, double delta) override;
  // The body's state, state and stateGoto as signed varints, timeInState as
  // a 16-bit float and reserved as a signed varint.
  void netSerializeState(Packet& packet) override;
  void local_onStateChange() override;
  // The body's construct, the place above the screen, the cry, the shake and
  // state 1 after 4 s.
  void local_construct() override;
  // The attack of the kind on every machine; another kind does nothing.
  void local_attack(V3 at, int32_t kind) override;

  void attack(V3 at, int32_t kind) override;
  void construct();

  int32_t reserved = 0;
  double nextDropTime = 0.0;

 protected:
  BossSpecialNeeds2(int32_t health, int32_t newPoints);

 private:
  void serverAttack(int32_t kind);
  // A pass at 200 from one side of the screen to the other: start and end
  // x, the tangent's x.
  void startPass(float fromX, float toX, float tangentX);
  void startPause();
  void addDropping(V3 at, float angle, float speed);
};

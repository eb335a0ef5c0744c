#pragma once
// The cave boss in play: the body with its health, an entrance from below
// and moves back and forth along one curved path across the play field,
// between which it runs three attacks in turn: a fan of pollen, a warning
// beam followed by a crystal thrust from the top edge, and a star of
// crystals out of its body. The first attack is always the pollen.

#include <cstdint>

#include "base/V3.h"
#include "bosses/BossCave.h"

class Packet;

class BossCave2 : public BossCave {
  QEL_DECLARE_CLASS(BossCave2)

 public:
  static constexpr int32_t kHealth = 160000;
  static constexpr double kEntranceDelay = 4.0;
  static constexpr float kPathSpeed = 100.0f;
  enum State : int32_t {
    STATE_PARKED,
    STATE_ENTRANCE,
    STATE_GIFT,
    STATE_MOVE,
    STATE_POLLEN,
    STATE_WARNING,
    STATE_THRUST,
    STATE_STAR
  };
  enum AttackKind : int32_t { ATTACK_POLLEN, ATTACK_THRUST, ATTACK_WARNING, ATTACK_STAR };

  BossCave2();

  // On the server, the next attack at once when a move has ended.
  void tick(double time, double delta) override;
  // Enemy's state, maxHealth, the state machine, pathPosition last.
  void netSerializeState(Packet& packet) override;
  // The entry step of the new state on every side; the attacks are the
  // server's, sent to the others.
  void local_onStateChange() override;
  // The body, the health, parked far below, the entrance 4 s on.
  void local_construct() override;
  // One attack at the position, alike on every side; any other kind does
  // nothing.
  void local_attack(V3 at, int32_t kind) override;

  // The sender of the attack: runs on every side.
  void attack(V3 at, int32_t kind) override;
  // The creator's step: local_construct on every side.
  void construct();

  // A move along the path from one parameter to the other with the easing,
  // its two vertices at -1.5 and 1.5 times the field's half width.
  void startMove(float from, float to, int32_t easing);
  // The engine's volume, slid over 0.25 s.
  void fadeEngine(float volume);

  int32_t attackCycle = 0;
  float pathPosition = 0.0f;
  // The time of the boss's current (or last) tick.
  double lastTickTime = 0.0;

 private:
  // The attack where this side decides; the others receive it.
  void serverAttack(int32_t kind);
};

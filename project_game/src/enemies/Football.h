#pragma once
// A ball that another enemy, its kicker, kicks toward the bottom of the play
// field after a delay: state 1 waits for the kick, state 2 is the kick and
// the flight. The kick runs on every side alike (its target from the
// session's NetRandom); the spin is the clients' alone. A ball whose kicker
// is gone before the kick vanishes with a puff. A hard target worth 3000
// points that is no enemy for the statistics.

#include <cstdint>

#include "base/V3.h"
#include "enemies/Enemy.h"
#include "object/TargetLink.h"

class Football : public Enemy {
  QEL_DECLARE_CLASS(Football)

 public:
  static constexpr int32_t STATE_WAITING = 1;
  static constexpr int32_t STATE_KICKED = 2;
  static constexpr int32_t kHealth = 3000;
  static constexpr int32_t kPoints = 3000;
  static constexpr float kSphereRadius = 15.0f;
  static constexpr float kKickSpeed = 200.0f;
  static constexpr float kMostSpin = 8.0f;

  // Not counted as an enemy; the skin "football:0" and the points.
  Football();
  ~Football() override;

  // On the server a waiting ball without its kicker vanishes; then Enemy's
  // rules and the state machine (the kick) before the navigator, the spin
  // and the pose.
  void tick(double time, double delta) override;
  // Enemy's state; state, stateGoto (signed varints), timeInState (16-bit
  // float); the kicker (an object that is no enemy reads as none); the kick
  // offset's x and y (16-bit floats).
  void netSerializeState(Packet& packet) override;
  // Entering state 2, the kick.
  void local_onStateChange() override;
  // Enemy's kill, then off the server the puff and "pop".
  void local_onKilled(GameObject* killer) override;
  // Off the server the puff and "pop".
  void local_vanish() override;

  // Enemy's construct step, the kicker and offset, the health, the sphere,
  // state 1 at once and state 2 after the delay.
  virtual void local_construct(Enemy* newKicker, double delay, V3 offset);
  // The sender: runs on every side with the values the clients read.
  void construct(Enemy* newKicker, double delay, V3 offset);

  // The kick's target for a play field of full width w and height h and a
  // draw r in [0, w): (-w/2 + r, 1.1 x (-h/2)).
  static V3 kickTarget(float w, float h, float r);
  // The spin of a kick from s to t: against its horizontal direction.
  static float kickSpin(V3 s, V3 t);
  // For a kicker placed anew after the layers' step of the frame (a knock
  // that the server takes after its step): every waiting ball of that kicker
  // that has made its own step of the frame hangs again from the kicker's new
  // pose, as a client's ball does, which steps after the knock.
  static void followKicker(const Enemy& newlyPlaced);

  TargetLink kicker;
  V3 kickOffset;
  float spinSpeed = 0.0f;
  // The engine frame of the ball's last step, -1 none.
  int32_t steppedFrame = -1;

 private:
  // Off the server: the smoke puff at the ball and "pop".
  void showPuff();
};

// The body of the construct call: a kicker that is no enemy reads as none, a
// delay or offset that is no finite number as 0.
void local_Football_construct(Football* target, QelBase* newKicker, double delay, V3 offset);

#include "rpc/FootballRPCTable.h"

#pragma once
// A protective bubble around another object. Shots cannot hurt it: every hit
// makes it wobble (and glop off the server). It follows its navigator, takes
// over the harmless flag of the object it encloses and pops for good when
// that object, or a second one it was linked to, is gone. On a timer it can
// also pop and come back: up for visibleTime, popped (hidden, its sphere off)
// for poppedTime. It is no enemy for the statistics and is worth nothing.

#include "enemies/Enemy.h"
#include "enemies/WobbleStretch.h"
#include "object/TargetLink.h"

class Bubble : public Enemy {
  QEL_DECLARE_CLASS(Bubble)

 public:
  static constexpr int32_t STATE_UP = 0;
  static constexpr int32_t STATE_POPPED = 1;
  // The sphere's radius over the width of the skin.
  static constexpr float kSphereFactor = 0.45f;

  // Not counted as an enemy; the skin "bubble:0".
  Bubble();
  // The wobble goes, both links are emptied, then Enemy's.
  ~Bubble() override;

  // The navigator and the wobble, the squash and the pose; on the server the
  // harmless flag of the enclosed object, or the pop for good once an object
  // it depends on is gone; then Enemy's rules.
  void tick(double time, double delta) override;
  // Enemy's state; state, stateGoto (signed varints) and timeInState
  // (16-bit float); both links; bLinked (one bit); visibleTime, poppedTime
  // and size (16-bit floats). A link to an object that is no game object puts
  // the packet into its error state.
  void netSerializeState(Packet& packet) override;
  // The sphere at the front of the crash targets, met before the enemy it
  // encloses; hidden exactly in state 1.
  void netPostReplicate() override;
  // Hidden exactly in state 1, its sphere on exactly in state 0; the next
  // change of the timer; popping off the server sounds.
  void local_onStateChange() override;
  // A jiggle that dies out over a second; off the server a glop.
  void local_onImmuneHit(GameObject* attacker, V3 hitPosition) override;
  // Enemy's; off the server a pop when it was up.
  void local_onKilled(GameObject* killer) override;

  // Enemy's construct step, the links and times, one hit point that the wave
  // does not count, the sphere that takes no damage, the size and the first
  // pop after delay.
  virtual void local_construct(GameObject* enclosed, GameObject* linked, float radius, double delay,
                               double visible, double popped);
  // The sender: runs on every side.
  void construct(GameObject* enclosed, GameObject* linked, float radius, double delay, double visible,
                 double popped);

  // The bubble's only sphere, or none.
  HitSphere* sphere() const;

  TargetLink enclosedObject;
  TargetLink linkedObject;
  bool bLinked = false;
  WobbleStretch wobble;
  double visibleTime = 0.0;
  double poppedTime = 0.0;
  float size = 0.0f;

 private:
  // On the server: the enclosed object's flag, or the pop for good.
  void followEnclosed();
};

// The body of the construct call: a link to an object that is no game object,
// or a value that is no finite number, refuses a peer's call.
void local_Bubble_construct(Bubble* target, QelBase* enclosed, QelBase* linked, float radius, float delay,
                            float visible, float popped);

#include "rpc/BubbleRPCTable.h"

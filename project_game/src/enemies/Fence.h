#pragma once
// An electric beam between two enemies, its ends. It switches itself on and
// off on a fixed rhythm (on for onDuration, off for offDuration, first on
// after the initial delay); during the last warningLead seconds of every off
// phase the clients show a warning beam. While it is on, the server hits
// every players' side sphere that crosses it, swept over the frame, for 1000.
// When either end is gone the server kills it, crediting a random player.
// The fence has no sphere of its own: its position and skin are the beam.
//
// The rhythm runs on every side from the same state calls; damage and the
// kill are the server's; the sound, the warning timer, the crackle and the
// end sprites are each client's own.

#include <cstdint>
#include <memory>

#include "enemies/Enemy.h"
#include "object/TargetLink.h"

class ArcEffect;
class ElectricityArcSkin;
class SoundSlot;

class Fence : public Enemy {
  QEL_DECLARE_CLASS(Fence)

 public:
  // The phases (its state number).
  static constexpr int32_t STATE_OFF = 0;
  static constexpr int32_t STATE_ON = 1;
  static constexpr int32_t kDamage = 1000;
  static constexpr uint32_t kDamageType = 4;

  // Counts for the wave, not as an enemy; its own crackling arc skin, the end
  // sprites and the warning beam.
  Fence();
  ~Fence() override;

  // The beam between the ends on every side; off the server its look, the
  // warning and the sprites; on the server the hits while on, and the kill
  // once an end is gone; then Enemy's rules (the navigator is not followed).
  void tick(double time, double delta) override;
  // Once the frame's layers have ticked: the beam again between the ends as
  // every move of the frame left them (a knock-back from a shot that ticked
  // after the fence), alike on every side; off the server the sprites too.
  void afterLayersTick(double time, double delta) override;
  // On: the beam; off with the warning due: the warning; always the sprites.
  void render() override;
  // Enemy's state; state, stateGoto and timeInState; the two ends; the
  // radius and the two durations.
  void netSerializeState(Packet& packet) override;
  // On: off the server the hum, then off after onDuration; off: the hum
  // ends, the warning is timed, then on after offDuration.
  void local_onStateChange() override;
  // Enemy's kill; off the server a spark's sound where the fence was on and
  // wholly in view.
  void local_onKilled(GameObject* killer) override;
  // A peer's construct with a negative duration, on and off both 0, or an
  // end that is no enemy is refused.
  bool acceptsCall(const RPC& call, UString& why) const override;

  // Enemy's construction, the ends and values, the scale, then on after the
  // delay, the warning timed before it.
  virtual void local_construct(Enemy* a, Enemy* b, float newEndpointRadius, float newScale, double newOnDuration,
                               double newOffDuration, double initialDelay);

  // The sender: runs the construct on every side.
  void construct(Enemy* a, Enemy* b, float newEndpointRadius, float newScale, double newOnDuration,
                 double newOffDuration, double initialDelay);

  // The beam's start and direction, as the last tick laid it.
  V3 beamDirection() const;
  ElectricityArcSkin* arcSkin() const;

  double warningLead = 1.0;
  TargetLink endpointA;
  TargetLink endpointB;
  Renderable endpointSpriteA;
  Renderable endpointSpriteB;
  std::unique_ptr<ArcEffect> warningBeam;
  float beamLength = 0.0f;
  double warningTimer = 0.0;
  std::unique_ptr<SoundSlot> soundSlot;
  float endpointRadius = 0.0f;
  double onDuration = 0.0;
  double offDuration = 0.0;

 private:
  // The beam's angle and length between the ends, the arc shaped to them
  // if asked, then the start (the position) and transform; the start.
  V3 placeBeam(const Enemy& a, const Enemy& b, bool bShapeArc, double time, double delta);
  // Off the server, while on: the crackling arc along the beam.
  void shapeArc(double time, double delta);
  // Off the server: the warning (its time runs down by a positive delta),
  // the sprites and the hum's pan.
  void placeLook(double delta, V3 start, V3 a, V3 b);
  // On the server, while on: every players' side sphere that the beam crosses.
  void hitCrossingSpheres(V3 start, V3 a);
  float beamAngle = 0.0f;
  // Set on a client when an off phase begins: its first tick does not count.
  bool bWarningStarts = false;
};

// The body of the construct call: both ends must be enemies or none.
void local_Fence_construct(Fence* fence, QelBase* a, QelBase* b, float newEndpointRadius, float onTime, float offTime,
                           float initialDelay, float newScale);

#pragma once
// A one-shot lightning strike along a path. Once activated it waits 0.1 s,
// shows a warning beam along the path for a second, then strikes: the server
// hits every players' side sphere that a sample of the path comes near and
// removes the thunder; the clients see the bolt, a flash at the path's end
// and a screen shake, and hear the thunder. It has no look of its own and
// keeps the wave running until it has struck.

#include <cstdint>

#include "base/V3.h"
#include "enemies/Enemy.h"
#include "nav/BezierPath.h"

class Thunder : public Enemy {
  QEL_DECLARE_CLASS(Thunder)

 public:
  // The phases (its state number).
  static constexpr int32_t STATE_WAITING = 0;
  static constexpr int32_t STATE_WARNING = 1;
  static constexpr int32_t STATE_STRIKE = 2;
  static constexpr double kActivationDelay = 0.1;
  static constexpr double kWarningTime = 1.0;
  // Distance between the samples of the path, and the reach beyond a sphere's radius.
  static constexpr float kSampleStep = 36.0f;
  static constexpr float kReach = 16.0f;
  // A path from a level or a peer is sampled no more often than this.
  static constexpr int32_t kMaxSamples = 4096;

  // Counts for the wave, not as an enemy.
  Thunder();
  ~Thunder() override;

  // Enemy's state; state, stateGoto and timeInState; the path's state.
  void netSerializeState(Packet& packet) override;
  // Warning: off the server the warning beam, then the strike after a
  // second. Strike: on the server the hits and the end; off the server the
  // bolt, the flash, the shake and the sound.
  void local_onStateChange() override;

  // The warning after the activation delay; the value is not used.
  virtual void local_activate(int32_t unused);
  // One segment from start to end, then the warning after the delay.
  virtual void local_activateAlongPath(V3 start, V3 startHandle, V3 end, V3 endHandle);

  // The senders: each runs its call on every side.
  void activate(int32_t unused);
  void activateAlongPath(V3 start, V3 startHandle, V3 end, V3 endHandle);

  // The strike's look into the layer: the bolt along the path and the flash
  // at its end, sized for the zoom.
  void addStrikeEffects(QelBase& layer, float zoom) const;

  BezierPath boltPath;

 private:
  // On the server: one hit for each sphere that a sample comes near.
  void strikeSpheres();
};

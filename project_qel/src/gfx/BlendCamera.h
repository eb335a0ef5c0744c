#pragma once
// A camera that glides through a queue of moves and can shake by rolling.
// The queue is the child list: PlanetCamera moves, played in child order
// each frame by animate. It reports the camera's class.

#include "base/V3.h"
#include "gfx/Camera.h"

class BlendCamera : public Camera {
 public:
  // basePosition is the eye the camera starts with.
  BlendCamera();

  // Plays the queue from basePosition: a waiting move counts its delay down,
  // any other move is ticked and the running point eases towards its target;
  // a move that finishes deletes the move before it. The eye and the target's
  // x and y take the point, the shake sets the roll, and the view is computed
  // without snapping to whole units.
  void animate(double time, double delta) override;
  // Cuts to p at once: basePosition, the eye and the target's x and y become
  // p; every queued move is released.
  void setPosition(V3 p);

  // The point from which the first queued move starts.
  V3 basePosition;
  // A shake: the caller sets shakeAmplitude and shakeDuration and resets
  // shakeTime to 0. The roll is cos(32 t) x (duration - t) x amplitude.
  double shakeDuration = 0.0;
  double shakeTime = 0.0;
  double shakeAmplitude = 0.0;
};

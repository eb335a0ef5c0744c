#pragma once
// A loop figure around the inherited position: three horizontal swings for
// two vertical ones per cycle, at cycleRate cycles per second, its size the
// amplitude times an envelope that falls from 1 to 0 over 1 / decayRate
// seconds (the command's duration). With decay rate 0 it loops for ever at
// full size.

#include "base/V3.h"
#include "object/InterpolatedValue.h"
#include "nav/NavCommand.h"

class NavOscillate : public NavCommand {
  QEL_DECLARE_CLASS(NavOscillate)

 public:
  NavOscillate();

  void update(double time, double delta) override;
  // The centre and heading inherited, the phase from initialPhase, the
  // envelope from 1 towards 0.
  void start(V3 startPosition, float startHeading, Navigable* startTarget) override;
  // The command's state, then center x, y, amplitude and cycleRate as
  // 16-bit floats, the envelope's own state, initialPhase and phase as
  // 16-bit floats. A peer's NaN or infinity is read as 0.
  void netSerializeState(Packet& packet) override;
  void local_setup(float newAmplitude, float newCycleRate, float decayRate, float newInitialPhase);
  // Sends the call that every side runs.
  void setup(float newAmplitude, float newCycleRate, float decayRate, float newInitialPhase);

  V3 center;
  float amplitude = 0.0f;
  float cycleRate = 0.0f;
  InterpolatedValue envelope;
  float initialPhase = 0.0f;
  float phase = 0.0f;
};

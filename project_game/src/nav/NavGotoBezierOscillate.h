#pragma once
// A route that swings from side to side across its path as it goes: a phase
// in radians turns at a steady rate, the point moves sideways by cos(phase)
// times the amplitude, and the heading leans into the swing by a factor.

#include "nav/NavGotoBezier.h"

class NavGotoBezierOscillate : public NavGotoBezier {
  QEL_DECLARE_CLASS(NavGotoBezierOscillate)

 public:
  // The route's step, then the swing and the lean.
  void update(double time, double delta) override;
  // The route's state, then amplitude, phaseRate (through single precision),
  // headingFactor and phase as 16-bit floats.
  void netSerializeState(Packet& packet) override;

  void local_setup(float newSpeed, bool timeBased, float newAmplitude, double newPhaseRate, float newPhase,
                   float newHeadingFactor);
  // Sends the call that every side runs.
  void setup(float newSpeed, bool timeBased, float newAmplitude, double newPhaseRate, float newPhase,
             float newHeadingFactor);

  float amplitude = 0.0f;
  double phaseRate = 0.0;
  float headingFactor = 0.0f;
  float phase = 0.0f;
};

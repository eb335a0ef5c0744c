/*
 * Lays a swing over the base route: after the base has read the path, each update pushes the point
 * across the heading and turns the heading part of the way into the swing. The order matters,
 * since both steps start from the path's own heading. The phase carries the swing from one update
 * to the next.
 */
#include "nav/NavGotoBezierOscillate.h"
#include "nav/NavigationCalls.h"

#include <cmath>

#include "object/InterpolatedValue.h"
#include "object/Packet.h"
#include "object/RPCCall.h"

QEL_REGISTER_CLASS(NavGotoBezierOscillate, NavGotoBezier, QEL_FACTORY(NavGotoBezierOscillate));

void NavGotoBezierOscillate::update(double time, double delta) {
  NavGotoBezier::update(time, delta);
  phase = float(double(phase) + phaseRate * delta);
  const float swing = std::cos(phase);
  // A quarter turn on from the heading points across the path: at heading 0, a swing of 1 and an
  // amplitude of 20 move the point by (0, 20).
  const float side = heading + InterpolatedValue::HALF_PI;
  position += V3(std::cos(side), std::sin(side), 0.0f) * (swing * amplitude);
  float from = InterpolatedValue::wrapAngle(heading);
  const float to = InterpolatedValue::wrapAngle(heading + swing * InterpolatedValue::HALF_PI);
  // Moves one angle by a full turn where the two lie across the wrap, so that the blend takes the
  // short way. From 3.0 to -3.0 differs by 6.0, so from becomes about -3.28 and the turn is 0.28.
  if (from - to > InterpolatedValue::PI) from -= InterpolatedValue::TWO_PI;
  else if (to - from > InterpolatedValue::PI) from += InterpolatedValue::TWO_PI;
  // A factor of 0 keeps the path's direction, and 1 takes the full lean, a quarter turn where the
  // swing is 1.
  heading = from + (to - from) * headingFactor;
}

void NavGotoBezierOscillate::netSerializeState(Packet& packet) {
  NavGotoBezier::netSerializeState(packet);
  ioFloat16(packet, amplitude);
  Wire::ioMember<Wire::Float16OfDouble>(packet, phaseRate);
  phaseRate = finiteOrZero(float(phaseRate));
  ioFloat16(packet, headingFactor);
  ioFloat16(packet, phase);
}

void NavGotoBezierOscillate::local_setup(float newSpeed, bool timeBased, float newAmplitude, double newPhaseRate,
                                         float newPhase, float newHeadingFactor) {
  local_setSpeed(newSpeed, timeBased);
  amplitude = finiteOrZero(newAmplitude);
  phaseRate = finiteOrZero(float(newPhaseRate));
  phase = finiteOrZero(newPhase);
  headingFactor = finiteOrZero(newHeadingFactor);
}

void NavGotoBezierOscillate::setup(float newSpeed, bool timeBased, float newAmplitude, double newPhaseRate,
                                   float newPhase, float newHeadingFactor) {
  RPC_NavGotoBezierOscillate_setup::call(this, newSpeed, timeBased, newAmplitude, newPhaseRate, newPhase,
                                         newHeadingFactor);
}

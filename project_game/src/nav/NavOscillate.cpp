/*
 * Flies a closed figure around the inherited position while an envelope shrinks it from full size
 * towards 0. The start rewinds the phase and envelope from the set-up's values. Each update ticks
 * both, then places the point from the center, not from the last position.
 */
#include "nav/NavOscillate.h"
#include "nav/NavigationCalls.h"

#include <cmath>
#include <numbers>

#include "object/Packet.h"

QEL_REGISTER_CLASS(NavOscillate, NavCommand, QEL_FACTORY(NavOscillate));

NavOscillate::NavOscillate() : envelope(1.0f, 1) {}

void NavOscillate::update(double time, double delta) {
  envelope.tick(time, delta);
  phase = float(double(phase) + double(cycleRate) * delta);
  phase = std::fmod(phase, 1.0f);
  // The phase counts cycles and is kept from 0 to 1. fmod keeps the sign, so a negative cycle rate
  // can leave -0.2, which becomes 0.8.
  if (phase < 0.0f) phase += 1.0f;
  const float a = amplitude * envelope.value;
  // One cycle holds three swings in x and two in y. The quarter taken off makes both terms 0 at
  // phase 0, so a flight from there begins at the center without a jump.
  const double u = double(phase) - 0.25;
  constexpr double kPi = std::numbers::pi;
  position = center + V3(float(std::cos(6.0 * kPi * u)) * a, float(std::sin(4.0 * kPi * u)) * a, 0.0f);
}

void NavOscillate::start(V3 startPosition, float startHeading, Navigable*) {
  center = startPosition;
  heading = startHeading;
  phase = initialPhase;
  envelope.set(1.0f);
  envelope.setTarget(0.0f, envelope.rate);
}

void NavOscillate::netSerializeState(Packet& packet) {
  NavCommand::netSerializeState(packet);
  ioPointXY(packet, center);
  ioFloat16(packet, amplitude);
  ioFloat16(packet, cycleRate);
  ioInterpolatedValue(packet, envelope);
  ioFloat16(packet, initialPhase);
  ioFloat16(packet, phase);
}

void NavOscillate::local_setup(float newAmplitude, float newCycleRate, float decayRate, float newInitialPhase) {
  amplitude = finiteOrZero(newAmplitude);
  cycleRate = finiteOrZero(newCycleRate);
  decayRate = finiteOrZero(decayRate);
  envelope.rate = decayRate;
  initialPhase = finiteOrZero(newInitialPhase);
  // A decay rate of 0.5 gives a duration of 1 / 0.5 = 2 seconds; a rate of 0 would divide by 0 and
  // leaves the duration as it is.
  if (decayRate != 0.0f) local_setDuration(1.0 / double(decayRate));
}

void NavOscillate::setup(float newAmplitude, float newCycleRate, float decayRate, float newInitialPhase) {
  RPC_NavOscillate_setup::call(this, newAmplitude, newCycleRate, decayRate, newInitialPhase);
}

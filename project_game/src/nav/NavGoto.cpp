/*
 * Moves a route's progress from 0 to 1: startProgress turns the speed into a rate, advanceProgress
 * steps it and sets bDone at the end, and easedProgress bends it through the chosen curve. No pose
 * is computed here; update only advances the progress.
 */
#include "nav/NavGoto.h"
#include "nav/NavigationCalls.h"

#include <algorithm>

#include "object/InterpolatedValue.h"
#include "object/Packet.h"

QEL_REGISTER_CLASS(NavGoto, NavCommand, QEL_FACTORY(NavGoto));

void NavGoto::advanceProgress(double delta) {
  progress = float(double(progressRate) * delta + double(progress));
  if (progress >= 1.0f) bDone = true;
  progress = std::clamp(progress, 0.0f, 1.0f);
}

float NavGoto::easedProgress() const { return InterpolatedValue::interpolate(curveEasing, 0.0f, 1.0f, progress); }

void NavGoto::startProgress(float routeLength) {
  progress = 0.0f;
  if (bTimeBased) {
    progressRate = speed;
  } else if (routeLength > 0.0f) {
    // A route of length 200 at speed 50 gives a rate of 0.25, so progress reaches 1 after a total
    // delta of 4.
    progressRate = speed / routeLength;
  } else {
    // A route of no length cannot be divided by; progress starts at its end instead, and the next
    // advanceProgress sets bDone.
    progressRate = 0.0f;
    progress = 1.0f;
  }
}

void NavGoto::update(double, double delta) { advanceProgress(delta); }

void NavGoto::start(V3, float, Navigable*) { progress = 0.0f; }

void NavGoto::netSerializeState(Packet& packet) {
  NavCommand::netSerializeState(packet);
  packet.doBoolean(&bTimeBased);
  for (float* v : {&speed, &progressRate, &progress}) ioFloat16(packet, *v);
  // A peer can send a finite number outside the range, and easedProgress relies on 0 to 1.
  progress = std::clamp(progress, 0.0f, 1.0f);
  int32_t easing = curveEasing;
  packet.doVarInt(&easing);
  if (packet.isWriting() || packet.hasError()) return;
  if (easing < 0 || easing >= InterpolatedValue::TYPE_COUNT) packet.failRead(u"a route curve that does not exist");
  else curveEasing = easing;
}

void NavGoto::local_setSpeed(float newSpeed, bool timeBased) {
  speed = finiteOrZero(newSpeed);
  bTimeBased = timeBased;
}

void NavGoto::local_setCurve(int32_t easing) {
  if (acceptCurve(easing, u"A route's")) curveEasing = easing;
}

void NavGoto::setSpeed(float newSpeed, bool timeBased) { RPC_NavGoto_setSpeed::call(this, newSpeed, timeBased); }

void NavGoto::setCurve(int32_t easing) { RPC_NavGoto_setCurve::call(this, easing); }

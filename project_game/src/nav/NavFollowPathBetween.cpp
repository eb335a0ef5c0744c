/*
 * Eases an offset from startOffset to stopOffset and evaluates the animated path there each frame.
 * local_setup fixes the range, curve and rate, start launches offsetValue with them, and update
 * ticks it and ends the command when its t reaches 1. local_setup therefore has to come before
 * start, which reuses the rate already stored in offsetValue.
 */
#include "nav/NavFollowPathBetween.h"
#include "nav/NavigationCalls.h"

#include <cmath>

#include "object/Packet.h"
#include "nav/AnimatedPathInterface.h"

QEL_REGISTER_CLASS(NavFollowPathBetween, NavCommand, QEL_FACTORY(NavFollowPathBetween));

NavFollowPathBetween::NavFollowPathBetween() : animatedPath(this), offsetValue(1.0f, 1) {}

NavFollowPathBetween::~NavFollowPathBetween() { animatedPath.set(nullptr); }

AnimatedPathInterface* NavFollowPathBetween::getAnimatedPath() const {
  return dynamic_cast<AnimatedPathInterface*>(animatedPath.get());
}

void NavFollowPathBetween::update(double time, double delta) {
  // Ticked whether or not there is a path, so a ride without one still comes to its end.
  offsetValue.tick(time, delta);
  if (AnimatedPathInterface* ride = getAnimatedPath()) {
    ride->evaluate(&position, &heading, offsetValue.value);
    // Added only after evaluate has set a fresh heading; outside this branch the half turn would
    // pile up on the kept heading every frame.
    if (bReverseHeading) heading += InterpolatedValue::PI;
  }
  if (offsetValue.t >= 1.0f) bDone = true;
}

void NavFollowPathBetween::start(V3, float, Navigable*) {
  offsetValue.set(startOffset);
  offsetValue.setTarget(stopOffset, offsetValue.rate);
}

void NavFollowPathBetween::netSerializeState(Packet& packet) {
  NavCommand::netSerializeState(packet);
  ioLink(packet, animatedPath, isAnimatedPath, u"a command's animated path that is no animated path");
  ioInterpolatedValue(packet, offsetValue);
  ioFloat16(packet, startOffset);
  ioFloat16(packet, stopOffset);
  packet.doBoolean(&bReverseHeading);
}

void NavFollowPathBetween::local_setup(QelBase* path, float start, float stop, int32_t easing, float speed,
                                       bool timeBased) {
  // Checked before anything is stored, so a refused curve leaves the earlier set-up whole.
  if (!acceptCurve(easing, u"A path ride's")) return;
  animatedPath.set(isAnimatedPath(path) ? path : nullptr);
  startOffset = finiteOrZero(start);
  stopOffset = finiteOrZero(stop);
  offsetValue.type = easing;
  speed = finiteOrZero(speed);
  const AnimatedPathInterface* ride = getAnimatedPath();
  // The distance to ride, positive in either direction. Offsets 0.25 to 0.75 on a path of length
  // 400 give 200, so a speed of 100 becomes a rate of 0.5. Without a path it is 0, which also
  // avoids the division.
  const float span = std::fabs(stopOffset - startOffset) * (ride ? ride->getPathLength() : 0.0f);
  if (timeBased) offsetValue.rate = speed;
  else offsetValue.rate = span > 0.0f ? speed / span : END_AT_ONCE_RATE;
}

void NavFollowPathBetween::render() {
  if (const AnimatedPathInterface* ride = getAnimatedPath()) renderRideStrip(*ride, startOffset, stopOffset);
}

void NavFollowPathBetween::local_setFlag(bool reverseHeading) { bReverseHeading = reverseHeading; }

void NavFollowPathBetween::setup(QelBase* path, float start, float stop, int32_t easing, float speed,
                                 bool timeBased) {
  RPC_NavFollowPathBetween_setup::call(this, path, start, stop, easing, speed, timeBased);
}

void NavFollowPathBetween::setFlag(bool reverseHeading) { RPC_NavFollowPathBetween_setFlag::call(this, reverseHeading); }

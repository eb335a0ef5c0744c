/*
 * Sets the pose each frame by evaluating an animated path at a fixed offset. The path is held as a
 * plain object link and cast to its interface at each use, so an empty link simply gives no path.
 * The type check and the strip drawing are free functions because NavFollowPathBetween uses them
 * too.
 */
#include "nav/NavFollowPath.h"
#include "nav/NavigationCalls.h"

#include "gfx/VertexBuffer.h"
#include "object/Packet.h"
#include "nav/AnimatedPathInterface.h"

QEL_REGISTER_CLASS(NavFollowPath, NavCommand, QEL_FACTORY(NavFollowPath));

bool isAnimatedPath(QelBase* object) { return dynamic_cast<AnimatedPathInterface*>(object) != nullptr; }

void renderRideStrip(const AnimatedPathInterface& path, float from, float to) {
  constexpr int kStripPoints = 32;
  constexpr UColor kStrip = 0xffffff00u;
  V3 prev;
  for (int i = 0; i < kStripPoints; ++i) {
    V3 at;
    // Dividing by 31 puts the last of the 32 points on the end of the range: from 0 to 1, i = 31
    // gives 31 / 31 = 1.
    path.evaluate(&at, nullptr, from + (to - from) * float(i) / float(kStripPoints - 1));
    // The first point only fills prev, so 32 points make 31 lines.
    if (i > 0) drawLine(prev.x, prev.y, at.x, at.y, kStrip, kStrip);
    prev = at;
  }
}

NavFollowPath::NavFollowPath() : animatedPath(this) {}

NavFollowPath::~NavFollowPath() { animatedPath.set(nullptr); }

AnimatedPathInterface* NavFollowPath::getAnimatedPath() const {
  return dynamic_cast<AnimatedPathInterface*>(animatedPath.get());
}

void NavFollowPath::update(double, double) {
  if (AnimatedPathInterface* ride = getAnimatedPath()) ride->evaluate(&position, &heading, offset);
}

void NavFollowPath::render() {
  if (const AnimatedPathInterface* ride = getAnimatedPath()) renderRideStrip(*ride, 0.0f, 1.0f);
}

void NavFollowPath::netSerializeState(Packet& packet) {
  NavCommand::netSerializeState(packet);
  ioLink(packet, animatedPath, isAnimatedPath, u"a command's animated path that is no animated path");
  ioFloat16(packet, offset);
}

void NavFollowPath::local_setup(QelBase* path, float newOffset) {
  animatedPath.set(isAnimatedPath(path) ? path : nullptr);
  offset = finiteOrZero(newOffset);
}

void NavFollowPath::setup(QelBase* path, float newOffset) { RPC_NavFollowPath_setup::call(this, path, newOffset); }

/*
 * Takes a command's position and heading from an animated path, evaluated at the command's own
 * offset on each update. The setup call stores path and offset in its local_ body, and
 * netSerializeState carries both.
 */
#include "world/NavFollowPath.h"
#include "world/NavigationCalls.h"

#include "object/Packet.h"
#include "world/AnimatedPathInterface.h"

QEL_REGISTER_CLASS(NavFollowPath, NavCommand, QEL_FACTORY(NavFollowPath));

bool isAnimatedPath(QelBase* object) { return dynamic_cast<AnimatedPathInterface*>(object) != nullptr; }

NavFollowPath::NavFollowPath() : animatedPath(this) {}

NavFollowPath::~NavFollowPath() { animatedPath.set(nullptr); }

AnimatedPathInterface* NavFollowPath::getAnimatedPath() const {
  return dynamic_cast<AnimatedPathInterface*>(animatedPath.get());
}

void NavFollowPath::update(double, double) {
  // Without a path, position and heading keep their last values.
  if (AnimatedPathInterface* ride = getAnimatedPath()) ride->evaluate(&position, &heading, offset);
}

void NavFollowPath::netSerializeState(Packet& packet) {
  NavCommand::netSerializeState(packet);
  ioLink(packet, animatedPath, isAnimatedPath, u"a command's animated path that is no animated path");
  ioFloat16(packet, offset);
}

void NavFollowPath::local_setup(QelBase* path, float newOffset) {
  // An object that is no animated path is stored as null, so getAnimatedPath and update see no
  // path.
  animatedPath.set(isAnimatedPath(path) ? path : nullptr);
  offset = finiteOrZero(newOffset);
}

void NavFollowPath::setup(QelBase* path, float newOffset) { RPC_NavFollowPath_setup::call(this, path, newOffset); }

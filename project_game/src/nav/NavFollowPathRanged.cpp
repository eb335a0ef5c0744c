/*
 * Spreads a group along one animated path: start turns the owner's place among its siblings into
 * an offset, and the inherited update rides there. The place is not looked up again until the next
 * start, so siblings that come or go meanwhile do not shift the ride.
 */
#include "nav/NavFollowPathRanged.h"
#include "nav/NavigationCalls.h"

#include "nav/AnimatedPathInterface.h"
#include "nav/Navigable.h"

QEL_REGISTER_CLASS(NavFollowPathRanged, NavFollowPath, QEL_FACTORY(NavFollowPathRanged));

namespace {

// The object's place among its parent's children, counted from 0; 0 when it
// has no parent.
int32_t placeAmongSiblings(const QelBase* object) {
  const QelBase* parent = object ? object->getParent() : nullptr;
  if (!parent) return 0;
  int32_t i = 0;
  for (const BasicLink* link = parent->pFirstChild; link; link = link->pNext, ++i)
    if (link == object) return i;
  return 0;
}

} // namespace

void NavFollowPathRanged::start(V3, float, Navigable*) {
  // With startOffset 0.1 and spacing 0.05, the third child has place 2 and rides at 2 * 0.05 + 0.1
  // = 0.2.
  offset = float(placeAmongSiblings(getOwner())) * spacing + startOffset;
}

void NavFollowPathRanged::netSerializeState(Packet& packet) {
  NavFollowPath::netSerializeState(packet);
  ioFloat16(packet, startOffset);
  ioFloat16(packet, spacing);
}

void NavFollowPathRanged::local_setup(QelBase* path, float newStartOffset, float newSpacing) {
  // The offset passed on is only a placeholder, since start works out the real one from the two
  // values stored below.
  NavFollowPath::local_setup(path, 0.0f);
  startOffset = finiteOrZero(newStartOffset);
  spacing = finiteOrZero(newSpacing);
}

void NavFollowPathRanged::setup(QelBase* path, float newStartOffset, float newSpacing) {
  RPC_NavFollowPathRanged_setup::call(this, path, newStartOffset, newSpacing);
}

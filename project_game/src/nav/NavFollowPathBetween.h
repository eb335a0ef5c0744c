#pragma once
// A ride on an animated path from one offset to another, eased, at a rate
// set up front (the speed itself when time-based, else the speed over the
// offsets' share of the path's length); optionally facing backwards. It
// ends when the offset arrives. Without a path the pose stays as it is.

#include <cstdint>

#include "object/InterpolatedValue.h"
#include "object/TargetLink.h"
#include "nav/NavCommand.h"

class AnimatedPathInterface;

class NavFollowPathBetween : public NavCommand {
  QEL_DECLARE_CLASS(NavFollowPathBetween)

 public:
  // The rate that ends a ride at once: the largest 16-bit float, so that a
  // replicated copy ends at once as well.
  static constexpr float END_AT_ONCE_RATE = 65504.0f;

  NavFollowPathBetween();
  ~NavFollowPathBetween() override;

  void update(double time, double delta) override;
  // The offset from startOffset towards stopOffset.
  void start(V3 startPosition, float startHeading, Navigable* startTarget) override;
  // A strip along the ride's range of the path (a display only).
  void render() override;
  // The command's state, then the path reference (an object that is no
  // animated path puts the packet into its error state), the offset value's
  // own state, startOffset and stopOffset as 16-bit floats, bReverseHeading
  // as a bit. A peer's NaN or infinity is read as 0.
  void netSerializeState(Packet& packet) override;
  // A curve that does not exist drops the call with a warning. A speed-based
  // ride over an empty range (or a path of no length) ends at once.
  void local_setup(QelBase* path, float start, float stop, int32_t easing, float speed, bool timeBased);
  void local_setFlag(bool reverseHeading);
  // The senders: each runs its call on every side.
  void setup(QelBase* path, float start, float stop, int32_t easing, float speed, bool timeBased);
  void setFlag(bool reverseHeading);

  AnimatedPathInterface* getAnimatedPath() const;

  TargetLink animatedPath;
  InterpolatedValue offsetValue;
  float startOffset = 0.0f;
  float stopOffset = 0.0f;
  bool bReverseHeading = false;
};

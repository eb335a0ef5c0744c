#pragma once
// A ride on an animated path by a group's members at even spacing: at the
// start the offset is the owner's place among its parent's children times
// the spacing, plus the start offset (place 0 without a parent).

#include "nav/NavFollowPath.h"

class NavFollowPathRanged : public NavFollowPath {
  QEL_DECLARE_CLASS(NavFollowPathRanged)

 public:
  void start(V3 startPosition, float startHeading, Navigable* startTarget) override;
  // The ride's state, then startOffset and spacing as 16-bit floats.
  void netSerializeState(Packet& packet) override;
  // Both, and the offset back to 0.
  void local_setup(QelBase* path, float newStartOffset, float newSpacing);
  // Sends the call that every side runs.
  void setup(QelBase* path, float newStartOffset, float newSpacing);

  float startOffset = 0.0f;
  float spacing = 0.0f;
};

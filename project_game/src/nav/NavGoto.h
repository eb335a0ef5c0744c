#pragma once
// The base of the commands that carry an enemy over a route: a progress from
// 0 to 1 that grows by a rate set at the start, either the speed itself (a
// time-based speed, progress per second) or the speed in units per second
// over the route's length, shaped by an easing curve. The command ends when
// the progress reaches 1 and then holds its end pose.

#include <cstdint>

#include "nav/NavCommand.h"

class NavGoto : public NavCommand {
  QEL_DECLARE_CLASS(NavGoto)

 public:
  // The progress step only.
  void update(double time, double delta) override;
  // The progress from 0.
  void start(V3 startPosition, float startHeading, Navigable* startTarget) override;
  // The command's state, then bTimeBased as a bit, speed, progressRate and
  // progress as 16-bit floats (a peer's NaN or infinity read as 0) and
  // curveEasing as a signed varint (a curve that does not exist puts the
  // packet into its error state).
  void netSerializeState(Packet& packet) override;

  // Stores both; a peer's NaN or infinity is taken as 0.
  virtual void local_setSpeed(float newSpeed, bool timeBased);
  // A curve that does not exist is dropped with a warning.
  void local_setCurve(int32_t easing);

  // The senders: each runs its call on every side.
  void setSpeed(float newSpeed, bool timeBased);
  void setCurve(int32_t easing);

  bool bTimeBased = false;
  float speed = 0.0f;
  float progressRate = 0.0f;
  float progress = 0.0f;
  int32_t curveEasing = 1;

 protected:
  // progress += rate x delta in double precision; done at 1; kept in 0 .. 1.
  void advanceProgress(double delta);
  // The progress through curveEasing.
  float easedProgress() const;
  // The progress from 0 and its rate over a route of that length. A
  // speed-based route of no length ends at once instead of dividing by 0.
  void startProgress(float routeLength);
};

#pragma once
// A route to a random point: at every start the path is built anew from the
// inherited pose to a target drawn from the session's synchronised
// generator inside a range, given in fractions of the play field's half size
// unless any bound's magnitude is above 10 (then in world units). Every peer
// draws the same target.

#include "nav/NavGotoBezier.h"

class NavGotoCurve : public NavGotoBezier {
  QEL_DECLARE_CLASS(NavGotoCurve)

 public:
  // Magnitudes above this make the range absolute.
  static constexpr float ABSOLUTE_RANGE_ABOVE = 10.0f;

  // The path from the inherited pose (or the origin when the inherited
  // target is not this command's) to the drawn point, then the route's start.
  void start(V3 startPosition, float startHeading, Navigable* startTarget) override;
  // The route's state, then the four range values as raw 32-bit floats,
  // tangentLength as a 16-bit float and bAbsoluteRange as a bit.
  void netSerializeState(Packet& packet) override;

  void local_setup(float newSpeed, bool timeBased, float x1, float y1, float x2, float y2, float newTangentLength);
  // Sends the call that every side runs.
  void setup(float newSpeed, bool timeBased, float x1, float y1, float x2, float y2, float newTangentLength);

  bool bAbsoluteRange = false;
  float rangeX1 = 0.0f;
  float rangeY1 = 0.0f;
  float rangeX2 = 0.0f;
  float rangeY2 = 0.0f;
  float tangentLength = 0.0f;
};

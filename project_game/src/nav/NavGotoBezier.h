#pragma once
// A route along an embedded path between two fractions of its length (the
// second may lie below the first: the route then runs backwards, headings
// still the path's forward ones). The path is in the command's frame: the
// world, or the target's when the command has one. The route starts where
// the path starts; the influence ramp blends it in from the inherited pose.

#include <cstdint>

#include "nav/BezierPath.h"
#include "nav/NavGoto.h"

class NavGotoBezier : public NavGoto {
  QEL_DECLARE_CLASS(NavGotoBezier)

 public:
  // The progress step, then the point and heading at the eased distance.
  void update(double time, double delta) override;
  // The rate over the range's share of the path. A path without a segment
  // (a peer's unusable command) holds the inherited pose and ends.
  void start(V3 startPosition, float startHeading, Navigable* startTarget) override;
  // A 32-point strip along the route (through the target's frame when there
  // is one); for the mixed style the path's own display as well.
  void render() override;
  // The route's state, the path's, pathStyle (signed varint; one outside the
  // styles puts the packet into its error state), startCurveA and stopCurveA
  // (16-bit floats, a peer's NaN or infinity read as 0).
  void netSerializeState(Packet& packet) override;
  // The path takes the replicated style.
  void netPostReplicate() override;

  // Stores the style here and in the path; one outside the styles is dropped
  // with a warning.
  void local_setPathStyle(int32_t style);
  // Appends one vertex to the path: two make its first segment.
  void local_setPath(V3 point, V3 tangent);
  // Closes the path: its first vertex again at the end, and looping. Nothing
  // for a path without a segment.
  void local_addPathSegment();
  void local_setRange(float start, float stop);

  // The senders: each runs its call on every side.
  void setPathStyle(int32_t style);
  void setPath(V3 point, V3 tangent);
  void addPathSegment();
  void setRange(float start, float stop);

  BezierPath path;
  int32_t pathStyle = BezierPath::STYLE_CURVED;
  float startCurveA = 0.0f;
  float stopCurveA = 1.0f;

 protected:
  // The point and heading at the eased progress; the pose stays where the
  // path has no segment.
  void evaluateRoute();
  // Where the route's points are shown and flown relative to the path's.
  virtual V3 routeShift() const { return V3(); }
};

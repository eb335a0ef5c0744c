#pragma once
// An in-game path: a chain of cubic segments, filled vertex by vertex in
// code or from its owner's replicated state, and evaluated by the distance
// along it in one of three styles (curved, straight chords, or chords with
// the curve's heading). Distances are measured by the segments' polyline
// lengths; a looping path wraps them round its total length.

#include <cstdint>

#include "base/PathCurve.h"
#include "base/V3.h"
#include "object/QelBase.h"

class BezierPathSegment;
class Packet;

class BezierPath : public QelBase, public PathCurve {
 public:
  static constexpr int32_t STYLE_CURVED = 0;
  static constexpr int32_t STYLE_LINEAR = 1;
  static constexpr int32_t STYLE_MIXED = 2;

  BezierPath();
  ~BezierPath() override;

  // Appends a vertex: the first one of an empty path waits for the second,
  // each later one adds a segment from the previous end.
  void addSegment(V3 point, V3 tangent);
  // Vertex i: the start of segment i, or the end of the last segment for an
  // index at or past the count. Either output may be null.
  void getVertex(int32_t index, V3* point, V3* tangent) const;
  // Moves vertex i; the segments that meet there are recomputed and the
  // length summed again.
  void setVertex(int32_t index, V3 point, V3 tangent);
  // The segment at a distance and the parameter in it; none for an empty path.
  // A looping path takes the distance's remainder by its length (a negative
  // distance stays negative), an open path clamps it to the path.
  BezierPathSegment* findSegment(float distance, float* t) const;
  int32_t getSegmentCount() const { return segments.getChildCount(); }
  BezierPathSegment* getSegment(int32_t index) const;

  // The curved point at a distance and (with angle) the direction there.
  // Before the start and beyond the end of a path that does not loop, the
  // extension flags continue straight on from the ends. Fatal for a path
  // without segments.
  void evaluate(V3* out, float* angle, float distance, bool bExtendStart, bool bExtendEnd) const;
  // The point on the segment's chord, timed by the curved lengths.
  void evaluateLinear(V3* out, float* angle, float distance) const;
  // The chord's point with the curve's direction.
  void evaluateMixed(V3* out, float* angle, float distance) const;
  // The evaluation that style selects.
  void evaluateStyle(V3* out, float* angle, float distance) const;

  // Laid-out bands and ribbons: the curved point, running straight on past
  // both ends.
  V3 evaluate(float t, float* angle) const override;
  float getTotalLength() const override { return length; }

  // Every segment's display, then a marker running along the whole path at
  // 64 units per second.
  void render() override;
  // The loop bit, the length and the segment count, then the first start and
  // every end point with its tangent, x and y as 16-bit floats (z is left
  // out, and cleared on the sender). A state without segments is dropped with
  // a warning and the path is left as it was.
  void netSerializeState(Packet& packet) override;

  float length = 0.0f;
  int32_t style = STYLE_CURVED;
  QelBase segments;
  bool bLooping = false;
  bool bHasPendingVertex = false;
  V3 pendingPoint;
  V3 pendingTangent;

 private:
  // The distance brought into the path's range for the chord styles, and the
  // segment and parameter there.
  BezierPathSegment* locate(float distance, float* t, const char* function) const;
  void sumLength();
};

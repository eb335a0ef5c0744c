#pragma once
// A segment of a level document's path: the curve between two linked
// vertices, each vertex's tangent leading out of the first and into the
// second. Its length (32 even parameter samples) follows the vertices: it is
// recomputed after replication and whenever a linked vertex changes.

#include "base/V3.h"
#include "object/QelBase.h"
#include "object/TargetLink.h"

class BezierVertex;
class EditorBezierPath;

class BezierSegment : public QelBase {
  QEL_DECLARE_CLASS(BezierSegment)

 public:
  BezierSegment();
  ~BezierSegment() override;

  // The point at parameter t (0 .. 1); a missing vertex counts as the origin
  // with no tangent.
  V3 evaluate(float t) const;
  // The point at t (clamped to 0 .. 1) on the straight line between the two
  // vertices.
  V3 evaluateLinear(float t) const;
  // The direction of travel at t: the second vertex's tangent near the end.
  float angleAt(float t) const;
  void computeLength();

  // The base's, then "v1", "v2" and "pPath".
  void addPropertiesTo(PropertyContainer& container) override;
  // A linked vertex that changed or went recomputes the length; the event
  // then goes on to the delegate.
  bool onEvent(const Event& event) override;
  void netPostReplicate() override;

  void local_setVertices(EditorBezierPath* path, BezierVertex* first, BezierVertex* second);
  // Sends the call that every side runs.
  void setVertices(EditorBezierPath* path, BezierVertex* first, BezierVertex* second);

  TargetLink v1;
  TargetLink v2;
  EditorBezierPath* pPath = nullptr;
  float length = 0.0f;

 private:
  BezierVertex* vertex1() const;
  BezierVertex* vertex2() const;
};

// The body of the segment's set-up call, which checks the classes of what it
// is given.
void local_BezierSegment_setVertices(BezierSegment* target, QelBase* path, QelBase* first, QelBase* second);

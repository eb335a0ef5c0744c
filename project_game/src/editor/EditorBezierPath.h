#pragma once
// The path item of a level document: a chain of cubic segments between
// vertices (its vertex and segment containers), addressed by the distance
// along it from 0 at the first vertex to totalLength at the last, closed when
// it loops. Other items and in-game objects evaluate it, or copy it into an
// in-game path (buildBezierPath); in the editor its keys edit it and it draws
// its vertices, handles and curve (also in play under debug bit 0x100).

#include <cstdint>

#include "base/PathCurve.h"
#include "editor/A99Object.h"

class BezierPath;
class BezierSegment;
class BezierVertex;

class EditorBezierPath : public A99Object, public PathCurve {
  QEL_DECLARE_CLASS(EditorBezierPath)

 public:
  static constexpr int32_t STYLE_CURVED = 0;
  static constexpr int32_t STYLE_LINEAR = 1;
  static constexpr int32_t STYLE_MIXED = 2;
  static constexpr int DEBUG_BIT = 0x100;

  // The editor skin "editor_icons:5"; hit-testable.
  EditorBezierPath();
  // The segments go first, then the vertices.
  ~EditorBezierPath() override;

  // The vertices with their handles and the sampled curve; for the selected
  // path the point of the curve nearest the mouse with its fraction.
  void render() override;
  // The editing keys A, C, D and L (pressed, no modifier) and, held, M and N.
  bool onEvent(const Event& event) override;
  // While the editor is active the home list is the level's bezierList.
  void netPostReplicate() override;
  // Without a skin of its own: the bounding radius reaches the farthest vertex.
  void netPostReplicateLate() override;
  // The transform, then totalLength summed from the segments.
  void refresh() override;
  // EditorObject's, then "bLooping", "totalLength" (both read-only),
  // "style", "vertices" and "segments".
  void addPropertiesTo(PropertyContainer& container) override;

  // Appends the vertices to the in-game path, as stored (local coordinates)
  // or through the item's transform into the play field's coordinates; a
  // looping path appends its start again and loops. The sequence is unused.
  virtual void buildBezierPath(int32_t& sequence, BezierPath* path, bool bUseLocalCoordinates);

  // The segment that holds a distance and the parameter in it: a looping
  // path takes the distance's remainder by its length, an open path clamps
  // it; at or beyond the last sum the last segment at 1. None without segments.
  BezierSegment* findSegment(float distance, float* segmentParameter) const;
  // The point (local coordinates) and, when asked for, the heading at a
  // distance; an open path may run straight on before its start and after
  // its end. Failed check "!segments.isEmpty()" without segments.
  void evaluate(V3* out, float* heading, bool extendBeforeStart, bool extendAfterEnd, float distance) const;
  // The point on the straight line between the end vertices of the segment
  // at the distance; no heading, no extension.
  void evaluateLinear(V3* out, float* heading, bool extendBeforeStart, bool extendAfterEnd, float distance) const;
  void evaluateMixed(V3* out, float* heading, bool extendBeforeStart, bool extendAfterEnd, float distance) const;
  // The evaluation that style names; "Should not be here." for any other.
  void evaluateStyle(V3* out, float distance) const;

  // The path as bands and meshes lay things along it: curved, running
  // straight on past both ends.
  V3 evaluate(float t, float* angle) const override;
  float getTotalLength() const override { return totalLength; }

  // The editing operations (local coordinates); each that applies ends with
  // a change event about the path.
  void appendVertex(V3 localPosition);
  void closePath();
  void removeLastVertex();
  // Every vertex onto y = 0, each tangent a quarter of the chord.
  void flatten();
  // The vertex, or the vertex whose handle (vertex + tangent), is nearest
  // to the point; none when none is within the search bound.
  BezierVertex* findNearestVertex(V3 localPosition) const { return findNearest(localPosition, false); }
  BezierVertex* findNearestTangentHandle(V3 localPosition) const { return findNearest(localPosition, true); }

  int32_t getVertexCount() const { return vertices.getChildCount(); }
  int32_t getSegmentCount() const { return segments.getChildCount(); }
  BezierVertex* getVertex(int32_t index) const;
  BezierSegment* getSegment(int32_t index) const;

  float totalLength = 0.0f;
  bool bLooping = false;
  int32_t style = STYLE_CURVED;
  QelBase vertices;
  QelBase segments;

 private:
  BezierVertex* findNearest(V3 localPosition, bool bHandle) const;
  // The distance brought into the path's range for a looping path: the
  // remainder, made non-negative; 0 on a path of length 0.
  float wrapLooping(float distance) const;
  const BezierSegment* locate(float distance, float* t, const char* function) const;
  // The mouse point of the path's screen in local coordinates; false outside any screen.
  bool mouseInLocal(V3& out);
  // The nearest point of the sampled curve to the mouse, its cross and label.
  void renderNearestPoint(const V3* samples, int count);
};

/*
 * Computes points, directions and a length for one curve from the two vertices it links to. The
 * vertices hold the geometry and the segment keeps just the derived length, which onEvent and
 * netPostReplicate bring up to date. A set-up goes from setVertices through the remote call to the
 * checking function at the end, and from there to local_setVertices.
 */
#include "editor/BezierSegment.h"
#include "rpc/BezierSegmentRPCTable.h"

#include <algorithm>
#include <cmath>

#include "base/Easing.h"
#include "object/Event.h"
#include "object/PropertyContainer.h"
#include "object/PropertyLink.h"
#include "object/ReplicationRole.h"
#include "editor/BezierVertex.h"
#include "editor/EditorBezierPath.h"

QEL_REGISTER_CLASS(BezierSegment, QelBase, QEL_FACTORY(BezierSegment));

// Both links name the segment as owner, which is how their events reach onEvent.
BezierSegment::BezierSegment() : v1(this), v2(this) {}

BezierSegment::~BezierSegment() {
  // Nothing is recomputed while the segment goes.
  v1.pOwner = nullptr;
  v2.pOwner = nullptr;
  v1.set(nullptr);
  v2.set(nullptr);
}

BezierVertex* BezierSegment::vertex1() const { return dynamic_cast<BezierVertex*>(v1.get()); }
BezierVertex* BezierSegment::vertex2() const { return dynamic_cast<BezierVertex*>(v2.get()); }

V3 BezierSegment::evaluate(float t) const {
  const BezierVertex* a = vertex1();
  const BezierVertex* b = vertex2();
  return evaluateBezier(a ? a->vertex : V3(), a ? a->tangent : V3(), b ? b->vertex : V3(), b ? b->tangent : V3(), t);
}

V3 BezierSegment::evaluateLinear(float t) const {
  const BezierVertex* a = vertex1();
  const BezierVertex* b = vertex2();
  const V3 from = a ? a->vertex : V3(), to = b ? b->vertex : V3();
  return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// Takes the direction from a short chord of 1/128 in t: at 0.5 it runs from 0.5 to 0.5078125. At
// 0.995 the chord would pass the end, so the second vertex's tangent serves instead; without that
// vertex the angle is 0.
float BezierSegment::angleAt(float t) const {
  constexpr double kDirectionStep = 0.0078125;
  t = std::clamp(t, 0.0f, 1.0f);
  const float t2 = float(double(t) + kDirectionStep);
  if (t2 >= 1.0f) {
    const BezierVertex* b = vertex2();
    const V3 d = b ? b->tangent : V3();
    return float(std::atan2(double(d.y), double(d.x)));
  }
  const V3 delta = evaluate(t2) - evaluate(t);
  return float(std::atan2(double(delta.y), double(delta.x)));
}

// Adds up 31 chords between 32 points, the last at 31/31 = 1, so the result is slightly short of a
// bent curve's true length.
void BezierSegment::computeLength() {
  constexpr int kSamples = 32;
  length = 0.0f;
  V3 prev = evaluate(0.0f);
  for (int i = 1; i < kSamples; ++i) {
    const V3 next = evaluate(float(i) / float(kSamples - 1));
    length += (next - prev).length();
    prev = next;
  }
}

void BezierSegment::addPropertiesTo(PropertyContainer& container) {
  QelBase::addPropertiesTo(container);
  container.add(new PropertyLink<BezierVertex>(u"v1", 0, &v1));
  container.add(new PropertyLink<BezierVertex>(u"v2", 0, &v2));
  container.addProperty(&pPath, u"pPath");
}

bool BezierSegment::onEvent(const Event& event) {
  if (event.type == EVENT_LINK_CHANGED || event.type == EVENT_LINK_CLEARED) computeLength();
  return QelBase::onEvent(event);
}

// The length is not among the properties, so it has to be computed from the vertices here.
void BezierSegment::netPostReplicate() {
  QelBase::netPostReplicate();
  computeLength();
}

void BezierSegment::local_setVertices(EditorBezierPath* path, BezierVertex* first, BezierVertex* second) {
  pPath = path;
  v1.set(first);
  v2.set(second);
}

void BezierSegment::setVertices(EditorBezierPath* path, BezierVertex* first, BezierVertex* second) {
  RPC_BezierSegment_setVertices::call(this, path, first, second);
}

void local_BezierSegment_setVertices(BezierSegment* target, QelBase* path, QelBase* first, QelBase* second) {
  auto* editorPath = dynamic_cast<EditorBezierPath*>(path);
  auto* v1 = dynamic_cast<BezierVertex*>(first);
  auto* v2 = dynamic_cast<BezierVertex*>(second);
  // A null argument passes and clears its link or path; an object of the wrong class is refused
  // before the segment changes.
  if ((path && !editorPath) || (first && !v1) || (second && !v2)) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a path segment of objects of the wrong classes");
    return;
  }
  target->local_setVertices(editorPath, v1, v2);
}

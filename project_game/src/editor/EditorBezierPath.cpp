/*
 * Keeps, edits, evaluates and draws a curve made of two child lists: vertices with a position and
 * a tangent, and segments that each join two vertices. onEvent turns keys and mouse moves into
 * edits, which end by sending EVENT_VALUE_CHANGED. refresh sums the segment lengths into
 * totalLength, and evaluation by distance depends on that sum: the distance is wrapped or clamped,
 * findSegment finds the segment and its parameter, and the segment gives the point.
 * buildBezierPath works from the vertices alone and hands them to a BezierPath, while render
 * samples the curve through evaluateStyle.
 */
#include "editor/EditorBezierPath.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/ErrorManager.h"
#include "base/Format.h"
#include "base/GameRandom.h"
#include "editor/BezierSegment.h"
#include "editor/BezierVertex.h"
#include "editor/ContextEditor.h"
#include "editor/EditorLevel.h"
#include "engine/Context.h"
#include "engine/ContextBlender.h"
#include "fonts/FontQuad.h"
#include "gfx/ScreenView.h"
#include "gfx/VertexBuffer.h"
#include "input/QelInput.h"
#include "nav/BezierPath.h"
#include "object/Event.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertySubObject.h"
#include "object/QelCore.h"
#include "world/GameServices.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(EditorBezierPath, A99Object, QEL_FACTORY(EditorBezierPath));

namespace editor_bezier_path {

// DirectInput codes of the editing keys.
constexpr int kKeyA = 0x1E, kKeyC = 0x2E, kKeyD = 0x20, kKeyL = 0x26, kKeyM = 0x32, kKeyN = 0x31;
constexpr UColor kPathColour = 0xff80ff00;
constexpr UColor kVertexColour = 0x8080ff00;
// The curve's samples per segment.
constexpr int kSamplesPerSegment = 32;

bool keyPressed(int code) {
  return qelCore && qelCore->pQelInput &&
         qelCore->pQelInput->wasKeyPressedWithModifiers(code, QelInput::MODIFIERS_NONE);
}

bool keyHeld(int code) {
  return qelCore && qelCore->pQelInput && qelCore->pQelInput->isKeyDownWithModifiers(code, QelInput::MODIFIERS_NONE);
}

void requireSegments(const QelBase& segments, const char* function) {
  if (!segments.pFirstChild) ErrorManager::failedStatement("!segments.isEmpty()", function, __FILE__, __LINE__);
}

}  // namespace editor_bezier_path

EditorBezierPath::EditorBezierPath() {
  editorSkin = findEditorSkin(u"editor_icons:5");
  bHasInvXform = true;
}

EditorBezierPath::~EditorBezierPath() {
  // Segments go before the vertices that they refer to through v1 and v2.
  segments.releaseChildren();
  vertices.releaseChildren();
}

void EditorBezierPath::addPropertiesTo(PropertyContainer& container) {
  EditorObject::addPropertiesTo(container);
  // Read-only because the flag must change together with the closing segment, as closePath and
  // removeLastVertex do. Set alone, it would wrap distances over a path that has no segment back
  // to its start.
  container.add(new PropertyBool(u"bLooping", PROPERTY_READONLY, &bLooping));
  container.add(new PropertyFloat(u"totalLength", PROPERTY_READONLY, &totalLength));
  container.add(new PropertyEnum(u"style", 0, &style, 3, nullptr));
  container.add(new PropertySubObject(u"vertices", 0, &vertices));
  container.add(new PropertySubObject(u"segments", 0, &segments));
}

// An index past the end gives null, and a negative one gives the first vertex. Each call walks the
// list from its start.
BezierVertex* EditorBezierPath::getVertex(int32_t index) const {
  BasicLink* link = vertices.pFirstChild;
  for (int32_t i = 0; link && i < index; ++i) link = link->pNext;
  return dynamic_cast<BezierVertex*>(static_cast<QelBase*>(link));
}

BezierSegment* EditorBezierPath::getSegment(int32_t index) const {
  BasicLink* link = segments.pFirstChild;
  for (int32_t i = 0; link && i < index; ++i) link = link->pNext;
  return dynamic_cast<BezierSegment*>(static_cast<QelBase*>(link));
}

// The edit methods do not write totalLength themselves, so it matches the segments only once this
// has run after a change. Lengths are taken as the segments hold them, so computeLength must have
// run before.
void EditorBezierPath::refresh() {
  A99Object::refresh();
  totalLength = 0.0f;
  for (BasicLink* link = segments.pFirstChild; link; link = link->pNext)
    if (auto* s = dynamic_cast<BezierSegment*>(static_cast<QelBase*>(link))) totalLength += s->length;
}

void EditorBezierPath::netPostReplicate() {
  A99Object::netPostReplicate();
  if (isEditorActive()) homeList = theLevel()->bezierList;
}

void EditorBezierPath::netPostReplicateLate() {
  A99Object::netPostReplicateLate();
  // With a skin the radius is left alone. Without one it is the distance from the local origin to
  // the farthest vertex, so a single vertex at (3, 4, 0) gives 5. Squares are compared and the
  // root is taken once at the end.
  if (pSkin) return;
  float farthest = 0.0f;
  for (BasicLink* link = vertices.pFirstChild; link; link = link->pNext)
    if (auto* v = dynamic_cast<BezierVertex*>(static_cast<QelBase*>(link)))
      farthest = std::max(farthest, v->vertex.x * v->vertex.x + v->vertex.y * v->vertex.y + v->vertex.z * v->vertex.z);
  boundsRadius = std::sqrt(farthest);
}

// ---- Evaluation ----------------------------------------------------------------------

float EditorBezierPath::wrapLooping(float distance) const {
  // A path of length 0 stays at its start, where the remainder is undefined.
  if (!(totalLength > 0.0f)) return 0.0f;
  // std::remainder rounds to the nearest multiple, so its result lies between minus and plus half
  // the length, and negative results are moved up by one length. With a length of 100, a distance
  // of 270 gives -30 and then 70, and -30 also gives 70.
  const float d = std::remainder(distance, totalLength);
  return d < 0.0f ? d + totalLength : d;
}

// Walks the segments, adding lengths until the sum passes the distance. With lengths 10 and 20, a
// distance of 15 stops at the second segment with sum 30, and the parameter is 1 - 15 / 20 = 0.25.
// The list must not be empty, since evaluate and locate use the result without a null check.
BezierSegment* EditorBezierPath::findSegment(float distance, float* segmentParameter) const {
  float d = distance;
  if (bLooping)
    d = totalLength > 0.0f ? std::fmod(distance, totalLength) : 0.0f;
  else
    d = std::clamp(distance, 0.0f, std::max(totalLength, 0.0f));
  float sum = 0.0f;
  for (BasicLink* link = segments.pFirstChild; link; link = link->pNext) {
    auto* s = static_cast<BezierSegment*>(static_cast<QelBase*>(link));
    sum += s->length;
    // The strict comparison passes over segments of length 0, so the division below never has a
    // zero divisor. A distance equal to the whole length passes no sum and falls through to the
    // end of the last segment.
    if (sum > d) {
      if (segmentParameter) *segmentParameter = 1.0f - (sum - d) / s->length;
      return s;
    }
  }
  if (segmentParameter) *segmentParameter = 1.0f;
  return static_cast<BezierSegment*>(static_cast<QelBase*>(segments.pLastChild));
}

// A looping path wraps the distance and ignores both extension flags. On an open path a flag
// continues the curve as a straight line along the heading at that end, and without it findSegment
// clamps to the end point. heading may be null, out may not.
void EditorBezierPath::evaluate(V3* out, float* heading, bool extendBeforeStart, bool extendAfterEnd,
                                float distance) const {
  editor_bezier_path::requireSegments(segments, "EditorBezierPath::evaluate");
  float d = distance;
  if (bLooping) {
    d = wrapLooping(distance);
  } else if (extendBeforeStart && distance < 0.0f) {
    const auto* first = static_cast<const BezierSegment*>(static_cast<QelBase*>(segments.pFirstChild));
    const float h = first->angleAt(0.0f);
    if (heading) *heading = h;
    *out = first->evaluate(0.0f) + V3(std::cos(h), std::sin(h), 0.0f) * distance;
    return;
  } else if (extendAfterEnd && distance > totalLength) {
    const auto* last = static_cast<const BezierSegment*>(static_cast<QelBase*>(segments.pLastChild));
    const float h = last->angleAt(1.0f);
    if (heading) *heading = h;
    *out = last->evaluate(1.0f) + V3(std::cos(h), std::sin(h), 0.0f) * (distance - totalLength);
    return;
  }
  float t = 0.0f;
  const BezierSegment* s = findSegment(d, &t);
  if (heading) *heading = s->angleAt(t);
  *out = s->evaluate(t);
}

const BezierSegment* EditorBezierPath::locate(float distance, float* t, const char* function) const {
  editor_bezier_path::requireSegments(segments, function);
  return findSegment(bLooping ? wrapLooping(distance) : distance, t);
}

// The heading and the extension flags are ignored: nothing is written to heading, and an open path
// stops at its ends.
void EditorBezierPath::evaluateLinear(V3* out, float* /*heading*/, bool /*extendBeforeStart*/,
                                      bool /*extendAfterEnd*/, float distance) const {
  float t = 0.0f;
  *out = locate(distance, &t, "EditorBezierPath::evaluateLinear")->evaluateLinear(t);
}

void EditorBezierPath::evaluateMixed(V3* out, float* /*heading*/, bool /*extendBeforeStart*/,
                                     bool /*extendAfterEnd*/, float distance) const {
  float t = 0.0f;
  *out = locate(distance, &t, "EditorBezierPath::evaluateMixed")->evaluateLinear(t);
}

// Both extension flags are false, so an open path holds its end points in every style.
void EditorBezierPath::evaluateStyle(V3* out, float distance) const {
  switch (style) {
    case STYLE_CURVED: evaluate(out, nullptr, false, false, distance); return;
    case STYLE_LINEAR: evaluateLinear(out, nullptr, false, false, distance); return;
    case STYLE_MIXED: evaluateMixed(out, nullptr, false, false, distance); return;
    default: QEL_SHOULD_NOT_BE_HERE();
  }
}

// Unlike evaluateStyle, this always takes the curved form and extends an open path beyond both
// ends.
V3 EditorBezierPath::evaluate(float t, float* angle) const {
  V3 out;
  evaluate(&out, angle, true, true, t);
  return out;
}

void EditorBezierPath::buildBezierPath(int32_t& /*sequence*/, BezierPath* path, bool bUseLocalCoordinates) {
  if (!path) return;
  V3 firstPoint, firstDirection;
  bool bFirst = true;
  for (BasicLink* link = vertices.pFirstChild; link; link = link->pNext) {
    auto* v = dynamic_cast<BezierVertex*>(static_cast<QelBase*>(link));
    if (!v) continue;
    V3 point = v->vertex, direction = v->tangent;
    if (!bUseLocalCoordinates) {
      // The handle is transformed as a point and the vertex subtracted again, so the item's
      // position does not leak into the tangent. Only the vertex is moved into play coordinates.
      const V3 worldVertex = local2world(v->vertex), worldHandle = local2world(v->vertex + v->tangent);
      point = toPlayCoordinates(worldVertex);
      direction = worldHandle - worldVertex;
    }
    if (bFirst) {
      firstPoint = point;
      firstDirection = direction;
      bFirst = false;
    }
    path->addSegment(point, direction);
  }
  // Closing means adding the first vertex once more at the end. bFirst is still true when no
  // vertex was found, and then there is nothing to close.
  if (bLooping && !bFirst) {
    path->addSegment(firstPoint, firstDirection);
    path->bLooping = true;
  }
}

// ---- Editing -------------------------------------------------------------------------

void EditorBezierPath::appendVertex(V3 localPosition) {
  // Read before the new vertex is added, because afterwards pLastChild would be the new one.
  auto* last = dynamic_cast<BezierVertex*>(static_cast<QelBase*>(vertices.pLastChild));
  auto* added = new BezierVertex();
  added->vertex = localPosition;
  vertices.addChild(added);
  if (last) {
    // A third of the way between the two vertices: from (0, 0, 0) to (30, 0, 0) the tangent is
    // (10, 0, 0). The very first vertex has no neighbour when it is added, so it gets its tangent
    // together with the second one.
    const V3 d = (localPosition - last->vertex) * 0.33333334f;
    added->tangent = d;
    if (last == static_cast<QelBase*>(vertices.pFirstChild)) last->tangent = d;
    auto* segment = new BezierSegment();
    segment->local_setVertices(this, last, added);
    segment->computeLength();
    segments.addChild(segment);
  }
  sendEditEvent(EVENT_VALUE_CHANGED);
}

void EditorBezierPath::closePath() {
  // Closing twice would add a second closing segment, and fewer than two vertices have nothing to
  // join.
  if (bLooping || getVertexCount() < 2) return;
  auto* segment = new BezierSegment();
  segment->local_setVertices(this, getVertex(getVertexCount() - 1), getVertex(0));
  segment->computeLength();
  segments.addChild(segment);
  bLooping = true;
  sendEditEvent(EVENT_VALUE_CHANGED);
}

void EditorBezierPath::removeLastVertex() {
  // At least two vertices stay, so the path keeps a segment to evaluate.
  if (getVertexCount() <= 2) return;
  QelBase* last = static_cast<QelBase*>(vertices.pLastChild);
  for (BasicLink* link = segments.pFirstChild; link;) {
    // Read before the release, which may take the segment out of the list.
    BasicLink* next = link->pNext;
    auto* s = static_cast<BezierSegment*>(static_cast<QelBase*>(link));
    // Matches either end, so on a closed path both the segment leading to the vertex and the
    // closing one leaving it are released.
    if (s->v1.get() == last || s->v2.get() == last) s->release();
    link = next;
  }
  last->release();
  // The closing segment went with the vertex: the path is open now.
  bLooping = false;
  sendEditEvent(EVENT_VALUE_CHANGED);
}

void EditorBezierPath::flatten() {
  BezierVertex* previous = nullptr;
  for (BasicLink* link = vertices.pFirstChild; link; link = link->pNext) {
    auto* v = static_cast<BezierVertex*>(static_cast<QelBase*>(link));
    v->vertex.y = 0.0f;
    if (previous) {
      // Each pair overwrites the tangent that the pair before gave to the shared vertex. Vertices
      // at x 0, 40 and 120 end with tangents of 10, 20 and 20: each takes a quarter of the way to
      // the next, and the last keeps that of its incoming pair.
      const V3 quarter = (v->vertex - previous->vertex) * 0.25f;
      previous->tangent = quarter;
      v->tangent = quarter;
    }
    previous = v;
  }
  // A separate pass, so that nothing is notified until every vertex and tangent has its final
  // value.
  for (BasicLink* link = vertices.pFirstChild; link; link = link->pNext) static_cast<QelBase*>(link)->notifyLinks();
  sendEditEvent(EVENT_VALUE_CHANGED);
}

BezierVertex* EditorBezierPath::findNearest(V3 p, bool bHandle) const {
  BezierVertex* nearest = nullptr;
  // A squared distance, so vertices about 9999 units away or farther are not found and the result
  // can be null. With bHandle the tip of the tangent is measured instead of the vertex.
  float best = 99980000.0f;
  for (BasicLink* link = vertices.pFirstChild; link; link = link->pNext) {
    auto* v = static_cast<BezierVertex*>(static_cast<QelBase*>(link));
    const V3 d = (bHandle ? v->vertex + v->tangent : v->vertex) - p;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    if (squared < best) {
      best = squared;
      nearest = v;
    }
  }
  return nearest;
}

// Takes the mouse from the nearest Context among the parents. Without one it returns false and
// leaves out untouched.
bool EditorBezierPath::mouseInLocal(V3& out) {
  for (QelBase* o = getParent(); o; o = o->getParent())
    if (auto* screen = dynamic_cast<Context*>(o)) {
      out = world2local(screen->getMousePosition());
      return true;
    }
  return false;
}

bool EditorBezierPath::onEvent(const Event& event) {
  using namespace editor_bezier_path;
  if (event.type == EVENT_KEY) {
    V3 mouse;
    if (keyPressed(kKeyA) && mouseInLocal(mouse)) {
      appendVertex(mouse);
      return true;
    }
    if (keyPressed(kKeyC)) {
      closePath();
      return true;
    }
    if (keyPressed(kKeyD)) {
      removeLastVertex();
      return true;
    }
    // Unlike the other editing keys this does not return, so the event still goes on to A99Object.
    if (keyPressed(kKeyL)) flatten();
  } else if (event.type == EVENT_CURSOR_MOVED && (keyHeld(kKeyM) || keyHeld(kKeyN))) {
    V3 mouse;
    if (mouseInLocal(mouse))
      if (BezierVertex* v = findNearestVertex(mouse)) {
        if (keyHeld(kKeyM))
          v->vertex = mouse;
        else
          v->tangent = mouse - v->vertex;
        v->notifyLinks();
        sendEditEvent(EVENT_VALUE_CHANGED);
      }
    return true;
  }
  return A99Object::onEvent(event);
}

// ---- Drawing -------------------------------------------------------------------------

void EditorBezierPath::render() {
  using namespace editor_bezier_path;
  A99Object::render();
  ContextEditor* editor = activeEditor();
  if (!editor && !(qelCore && (qelCore->debugLevel & DEBUG_BIT))) return;
  for (BasicLink* link = vertices.pFirstChild; link; link = link->pNext) {
    auto* v = static_cast<BezierVertex*>(static_cast<QelBase*>(link));
    const V3 at = local2world(v->vertex), handle = local2world(v->vertex + v->tangent);
    drawSymbol(u"editor_symbols:5", at, kVertexColour);
    drawLine(at.x, at.y, handle.x, handle.y, kVertexColour, kPathColour);
  }
  const int n = kSamplesPerSegment * getSegmentCount();
  if (n < 2) return;
  std::vector<V3> samples(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    V3 p;
    // Dividing by n - 1 puts the last sample exactly at totalLength. On a looping path that wraps
    // to 0, which closes the drawn line.
    evaluateStyle(&p, float(i) / float(n - 1) * totalLength);
    samples[size_t(i)] = local2world(p);
  }
  const bool bSelected = editor && editor->selection.get() == this;
  // A new opaque colour every frame marks the selected path.
  drawLineStrip(samples.data(), n, bSelected ? (0xff000000u | (gameRandomNext() << 16) | gameRandomNext()) : kPathColour);
  if (bSelected) renderNearestPoint(samples.data(), n);
}

void EditorBezierPath::renderNearestPoint(const V3* samples, int count) {
  const ScreenView* screen = ScreenView::current;
  if (!screen || count < 2) return;
  const V3 mouse = screen->getMousePosition();
  float best = 999999.0f, bestFraction = 0.0f;
  int bestIndex = 0;
  V3 bestPoint = samples[0];
  for (int i = 0; i + 1 < count; ++i) {
    const V3 a = samples[i], b = samples[i + 1];
    const V3 ab = b - a, am = mouse - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    // Projects the mouse onto the line through a and b in x and y: 0 is a, 1 is b. Two samples at
    // the same place get -1, which avoids the division by zero and sends them to the end point
    // case below.
    const float u = lengthSquared > 0.0f ? (am.x * ab.x + am.y * ab.y) / lengthSquared : -1.0f;
    float distance = 0.0f, fraction = 0.0f;
    V3 point;
    if (u >= 0.0f && u <= 1.0f) {
      point = a + ab * u;
      fraction = u;
    } else {
      const V3 bm = mouse - b;
      const bool bNearB = bm.x * bm.x + bm.y * bm.y < am.x * am.x + am.y * am.y;
      point = bNearB ? b : a;
      fraction = bNearB ? 1.0f : 0.0f;
    }
    const V3 d = mouse - point;
    distance = std::sqrt(d.x * d.x + d.y * d.y);
    // Of equal candidates the later wins.
    if (distance <= best) {
      best = distance;
      bestIndex = i;
      bestFraction = fraction;
      bestPoint = point;
    }
  }
  drawCrossMarker(bestPoint, 0xffffffff);
  // Turns the sample index into a fraction of the path: index 15 and fraction 0.5 of 32 samples
  // give 15.5 / 31 = 0.5. The samples are evenly spaced by distance, so multiplying by totalLength
  // gives the distance along the path.
  const double a = (double(bestIndex) + double(bestFraction)) / double(count - 1);
  if (FontQuad* font = GameServices::get().gameFont(u"fontTiny"))
    font->drawTextAt(bestPoint.x + 10.0f, bestPoint.y - 10.0f, bestPoint.z, editor_bezier_path::kPathColour, 3,
                     formatString(u"a=%.3lf, l=%.3lf", a, a * double(totalLength)));
}

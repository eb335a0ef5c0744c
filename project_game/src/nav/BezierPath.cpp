/*
 * Keeps a chain of cubic segments and finds points on it by distance. Segments hang as children
 * under one member object in path order, and each carries its own length; their sum turns a
 * distance into a segment and a parameter within it. The evaluation methods share that lookup and
 * differ in whether they take point and heading from the curve or the chord. Code that alters a
 * segment's points has to recompute its shape and then the total, or distances no longer fit the
 * geometry.
 */
#include "nav/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "nav/BezierPathSegment.h"

namespace {

// A looping path's distance wrapped into 0 .. length. A path of length 0
// stays at its start, where the remainder would be undefined.
float wrapDistance(float distance, float length) {
  // Written as a negation so that a length that is not a number also ends up at the start.
  if (!(length > 0.0f)) return 0.0f;
  float d = std::fmod(distance, length);
  // With length 100, distance -30 leaves the remainder -30 and becomes 70.
  if (distance < 0.0f) d += length;
  return d;
}

void requireSegments(const QelBase& segments, const char* function) {
  if (!segments.pFirstChild) ErrorManager::failedStatement("!segments.isEmpty()", function, __FILE__, __LINE__);
}

} // namespace

BezierPath::BezierPath() = default;

BezierPath::~BezierPath() { segments.releaseChildren(); }

// Walks the list from the front, so the cost grows with the index. A negative index gives the
// first segment, one past the end gives null.
BezierPathSegment* BezierPath::getSegment(int32_t index) const {
  BasicLink* link = segments.pFirstChild;
  for (int32_t i = 0; link && i < index; ++i) link = link->pNext;
  return static_cast<BezierPathSegment*>(link);
}

void BezierPath::addSegment(V3 point, V3 tangent) {
  auto* last = static_cast<BezierPathSegment*>(segments.pLastChild);
  BezierPathSegment* segment = nullptr;
  if (last) {
    // Neighbouring segments hold their own copies of the shared vertex; starting from the last end
    // keeps the chain unbroken. Three calls on an empty path produce two segments.
    segment = new BezierPathSegment(last->p1, last->d1, point, tangent);
  } else if (bHasPendingVertex) {
    segment = new BezierPathSegment(pendingPoint, pendingTangent, point, tangent);
    bHasPendingVertex = false;
  } else {
    pendingPoint = point;
    pendingTangent = tangent;
    bHasPendingVertex = true;
    return;
  }
  segments.addChild(segment);
  length += segment->length;
}

void BezierPath::getVertex(int32_t index, V3* point, V3* tangent) const {
  const int32_t count = getSegmentCount();
  // On a path without segments, even one with a waiting first vertex, the outputs are left
  // untouched.
  if (count == 0) return;
  V3 p, d;
  if (index < count) {
    const BezierPathSegment* s = getSegment(std::max(index, 0));
    p = s->p0;
    d = s->d0;
  } else {
    const auto* s = static_cast<const BezierPathSegment*>(segments.pLastChild);
    p = s->p1;
    d = s->d1;
  }
  if (point) *point = p;
  if (tangent) *tangent = d;
}

void BezierPath::setVertex(int32_t index, V3 point, V3 tangent) {
  const int32_t count = getSegmentCount();
  if (count == 0) return;
  if (index < count) {
    index = std::max(index, 0);
    BezierPathSegment* s = getSegment(index);
    s->p0 = point;
    s->d0 = tangent;
    s->computeShape();
    // An inner vertex is stored twice, as this segment's start and as the previous one's end, and
    // both copies must move together. The first and last vertices of a closed loop are not linked
    // this way, so moving one leaves the other in place.
    if (index > 0) {
      auto* before = static_cast<BezierPathSegment*>(s->pPrev);
      before->p1 = point;
      before->d1 = tangent;
      before->computeShape();
    }
  } else {
    auto* s = static_cast<BezierPathSegment*>(segments.pLastChild);
    s->p1 = point;
    s->d1 = tangent;
    s->computeShape();
  }
  sumLength();
}

void BezierPath::sumLength() {
  length = 0.0f;
  for (BasicLink* link = segments.pFirstChild; link; link = link->pNext)
    length += static_cast<BezierPathSegment*>(link)->length;
}

BezierPathSegment* BezierPath::findSegment(float distance, float* t) const {
  // A looping path takes the remainder alone: its callers have made the
  // distance non-negative, and a negative one stays in the first segment.
  const float d = bLooping ? (length > 0.0f ? std::fmod(distance, length) : 0.0f)
                           : std::clamp(distance, 0.0f, std::max(length, 0.0f));
  float acc = 0.0f;
  for (BasicLink* link = segments.pFirstChild; link; link = link->pNext) {
    auto* s = static_cast<BezierPathSegment*>(link);
    acc += s->length;
    // With segment lengths 100 and 50, distance 120 stops in the second at acc 150 and gives t = 1
    // - 30 / 50 = 0.4. The strict comparison passes over segments of length 0 when d is not
    // negative, which keeps the division below defined.
    if (acc > d) {
      *t = 1.0f - (acc - d) / s->length;
      return s;
    }
  }
  *t = 1.0f;
  // Reached when the distance is the full length, or when a replicated length, rounded to 16 bits,
  // is slightly more than the segments' sum.
  return static_cast<BezierPathSegment*>(segments.pLastChild);
}

void BezierPath::evaluate(V3* out, float* angle, float distance, bool bExtendStart, bool bExtendEnd) const {
  requireSegments(segments, "BezierPath::evaluate");
  float d = distance;
  // Looping takes precedence over the extension flags, as a closed path has no ends to run on
  // from.
  if (bLooping) {
    d = wrapDistance(distance, length);
  } else if (bExtendStart && distance < 0.0f) {
    const auto* first = static_cast<const BezierPathSegment*>(segments.pFirstChild);
    // The distance is negative here, so multiplying the heading by it moves backwards: -20 lies 20
    // units behind the start.
    const float a = first->angleAt(0.0f);
    *out = first->pointAt(0.0f) + V3(std::cos(a), std::sin(a), 0.0f) * distance;
    if (angle) *angle = a;
    return;
  } else if (bExtendEnd && distance > length) {
    const auto* last = static_cast<const BezierPathSegment*>(segments.pLastChild);
    const float a = last->angleAt(1.0f);
    *out = last->pointAt(1.0f) + V3(std::cos(a), std::sin(a), 0.0f) * (distance - length);
    if (angle) *angle = a;
    return;
  }
  float t = 0.0f;
  const BezierPathSegment* s = findSegment(d, &t);
  if (angle) *angle = s->angleAt(t);
  *out = s->pointAt(t);
}

BezierPathSegment* BezierPath::locate(float distance, float* t, const char* function) const {
  requireSegments(segments, function);
  return findSegment(bLooping ? wrapDistance(distance, length) : distance, t);
}

void BezierPath::evaluateLinear(V3* out, float* angle, float distance) const {
  float t = 0.0f;
  const BezierPathSegment* s = locate(distance, &t, "BezierPath::evaluateLinear");
  // The chord's heading is constant within a segment and jumps at each vertex; the mixed style
  // avoids this by using the curve's heading.
  if (angle) *angle = float(std::atan2(double(s->p1.y - s->p0.y), double(s->p1.x - s->p0.x)));
  *out = s->p0 + (s->p1 - s->p0) * t;
}

void BezierPath::evaluateMixed(V3* out, float* angle, float distance) const {
  float t = 0.0f;
  const BezierPathSegment* s = locate(distance, &t, "BezierPath::evaluateMixed");
  if (angle) *angle = s->angleAt(t);
  *out = s->p0 + (s->p1 - s->p0) * t;
}

void BezierPath::evaluateStyle(V3* out, float* angle, float distance) const {
  switch (style) {
    case STYLE_CURVED: evaluate(out, angle, distance, false, false); return;
    case STYLE_LINEAR: evaluateLinear(out, angle, distance); return;
    case STYLE_MIXED: evaluateMixed(out, angle, distance); return;
    default: ErrorManager::fatalMessage(u"Should not be here.", "BezierPath::evaluateStyle", __FILE__, __LINE__);
  }
}

V3 BezierPath::evaluate(float t, float* angle) const {
  V3 out;
  // Despite its name, t is a distance in path units and not a fraction from 0 to 1.
  evaluate(&out, angle, t, true, true);
  return out;
}

void BezierPath::render() {
  segments.render();
  if (!segments.pFirstChild) return;
  float t = 0.0f;
  // On an open path the lookup clamps, so the marker stays at the end once the time has passed
  // length / 64.
  const BezierPathSegment* s = findSegment(qelCore ? float(qelCore->getTime() * 64.0) : 0.0f, &t);
  BezierPathSegment::drawMarker(s->pointAt(t), s->angleAt(t), 0xff004040u, 0xff00ffffu);
}

void BezierPath::netSerializeState(Packet& packet) {
  // The four x and y values of one vertex: 2 bytes each.
  constexpr int32_t kVertexBytes = 8;
  if (packet.isWriting()) {
    bool flattened = false;
    for (BasicLink* link = segments.pFirstChild; link; link = link->pNext) {
      auto* s = static_cast<BezierPathSegment*>(link);
      // Since z is not sent, the sender flattens its own segments too and measures them again;
      // otherwise its shapes and length would differ from what the receivers build.
      if (s->p0.z == 0.0f && s->d0.z == 0.0f && s->p1.z == 0.0f && s->d1.z == 0.0f) continue;
      s->p0.z = s->d0.z = s->p1.z = s->d1.z = 0.0f;
      s->computeShape();
      flattened = true;
    }
    if (flattened) sumLength();
    packet.doBoolean(&bLooping);
    packet.doFloat16(&length);
    int32_t count = getSegmentCount();
    packet.doVarInt(&count);
    bool first = true;
    for (BasicLink* link = segments.pFirstChild; link; link = link->pNext) {
      auto* s = static_cast<BezierPathSegment*>(link);
      if (first) {
        // Only the first segment writes its start, because every later start equals the end before
        // it. Two segments make three vertices, 12 values or 24 bytes.
        for (float* v : {&s->p0.x, &s->p0.y, &s->d0.x, &s->d0.y}) packet.doFloat16(v);
        first = false;
      }
      for (float* v : {&s->p1.x, &s->p1.y, &s->d1.x, &s->d1.y}) packet.doFloat16(v);
    }
    return;
  }

  bool looping = false;
  float readLength = 0.0f;
  int32_t count = 0;
  packet.doBoolean(&looping);
  packet.doFloat16(&readLength);
  packet.doVarInt(&count);
  if (packet.hasError()) return;
  if (count == 0) {
    QEL_LOG(u"A replicated path without segments was dropped; the path stays as it was.");
    return;
  }
  // Every segment brings one vertex, and the first one its start as well.
  if (count < 0) {
    packet.failRead(u"a negative segment count");
    return;
  }
  // The vertex count is formed in 64 bits so that the largest int32 count cannot wrap, and it is
  // checked before it sizes the vector.
  if (!packet.checkCount(int64_t(count) + 1, kVertexBytes, INT32_MAX)) return;
  std::vector<float> values(size_t(count + 1) * 4);
  for (float& v : values) packet.doFloat16(&v);
  // The old segments are released only after the whole state has been read, so a packet that ends
  // early leaves the path intact.
  if (packet.hasError()) return;
  segments.releaseChildren();
  bHasPendingVertex = false;
  V3 p(values[0], values[1], 0.0f), d(values[2], values[3], 0.0f);
  for (int32_t i = 1; i <= count; ++i) {
    const float* v = &values[size_t(i) * 4];
    const V3 p1(v[0], v[1], 0.0f), d1(v[2], v[3], 0.0f);
    segments.addChild(new BezierPathSegment(p, d, p1, d1));
    p = p1;
    d = d1;
  }
  bLooping = looping;
  // The sender's total is taken over instead of a new sum, so that a phase maps to the same
  // distance on each receiver.
  length = readLength;
}

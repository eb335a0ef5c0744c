/*
 * Turns the eased progress into a distance along the embedded path and reads position and heading
 * there. The set-up calls append vertices, close the path and choose its style and range. The
 * start then takes the rate from the path's length, so the vertices have to be in place before it;
 * each update advances the progress and reads the path anew.
 */
#include "nav/NavGotoBezier.h"
#include "nav/NavigationCalls.h"

#include <cmath>

#include "base/Logger.h"
#include "gfx/VertexBuffer.h"
#include "object/Packet.h"
#include "nav/Navigable.h"

QEL_REGISTER_CLASS(NavGotoBezier, NavGoto, QEL_FACTORY(NavGotoBezier));

namespace {

bool isGotoPathStyle(int32_t style) { return style >= BezierPath::STYLE_CURVED && style <= BezierPath::STYLE_MIXED; }

} // namespace

void NavGotoBezier::evaluateRoute() {
  if (path.getSegmentCount() == 0) return;
  const float e = easedProgress();
  // The range is in fractions of the length: from 0.75 to 0.25 on a path of 200 units, an eased
  // progress of 0.5 gives (0.75 - 0.5 x 0.5) x 200 = 100.
  const float distance = (startCurveA + (stopCurveA - startCurveA) * e) * path.length;
  path.evaluateStyle(&position, &heading, distance);
}

void NavGotoBezier::update(double, double delta) {
  advanceProgress(delta);
  evaluateRoute();
}

void NavGotoBezier::start(V3 startPosition, float startHeading, Navigable*) {
  if (path.getSegmentCount() == 0) {
    QEL_LOG(u"Warning: a route without a path segment holds its pose and ends.");
    position = startPosition;
    heading = startHeading;
    progressRate = 0.0f;
    // Progress 1 lets the command end, and as evaluateRoute leaves a path without a segment alone,
    // the pose stored above stays.
    progress = 1.0f;
    return;
  }
  // A backward range has a negative difference, hence the magnitude: 0.75 to 0.25 of 200 units is
  // a route of 100.
  startProgress(std::fabs(stopCurveA - startCurveA) * path.length);
}

void NavGotoBezier::render() {
  if (path.getSegmentCount() == 0) return;
  constexpr int kStripPoints = 32;
  constexpr UColor kStrip = 0xffffff00u;
  Navigable* frame = getTarget();
  V3 prev;
  for (int i = 0; i < kStripPoints; ++i) {
    // Divided by one less than the count, so that the last point has u = 1 and lies exactly at
    // stopCurveA.
    const float u = float(i) / float(kStripPoints - 1);
    V3 at;
    path.evaluateStyle(&at, nullptr, (startCurveA + (stopCurveA - startCurveA) * u) * path.length);
    // The shift belongs to the command's frame, so it is added before the target's transform.
    at += routeShift();
    if (frame) at = frame->local2world(at);
    if (i > 0) drawLine(prev.x, prev.y, at.x, at.y, kStrip, kStrip);
    prev = at;
  }
  if (path.style == BezierPath::STYLE_MIXED) path.render();
}

void NavGotoBezier::netSerializeState(Packet& packet) {
  NavGoto::netSerializeState(packet);
  path.netSerializeState(packet);
  int32_t style = pathStyle;
  packet.doVarInt(&style);
  // The value is read into a local and stored only after the check, so a peer's unknown style
  // never reaches pathStyle.
  if (!packet.isWriting() && !packet.hasError()) {
    if (!isGotoPathStyle(style)) packet.failRead(u"a route's path style that does not exist");
    else pathStyle = style;
  }
  ioFloat16(packet, startCurveA);
  ioFloat16(packet, stopCurveA);
}

void NavGotoBezier::netPostReplicate() {
  NavGoto::netPostReplicate();
  path.style = pathStyle;
}

void NavGotoBezier::local_setPathStyle(int32_t style) {
  if (!isGotoPathStyle(style)) {
    QEL_LOG(u"Warning: path style %d does not exist; the value is dropped.", style);
    return;
  }
  pathStyle = style;
  path.style = style;
}

void NavGotoBezier::local_setPath(V3 point, V3 tangent) {
  path.addSegment(V3(finiteOrZero(point.x), finiteOrZero(point.y), 0.0f),
                  V3(finiteOrZero(tangent.x), finiteOrZero(tangent.y), 0.0f));
}

void NavGotoBezier::local_addPathSegment() {
  if (path.getSegmentCount() == 0) {
    QEL_LOG(u"Warning: a route without a path segment cannot be closed.");
    return;
  }
  V3 point, tangent;
  // Repeating the tangent along with the point lets the path leave its end in the direction in
  // which it began.
  path.getVertex(0, &point, &tangent);
  path.addSegment(point, tangent);
  path.bLooping = true;
}

void NavGotoBezier::local_setRange(float start, float stop) {
  startCurveA = finiteOrZero(start);
  stopCurveA = finiteOrZero(stop);
}

void NavGotoBezier::setPathStyle(int32_t style) { RPC_NavGotoBezier_setPathStyle::call(this, style); }
void NavGotoBezier::setPath(V3 point, V3 tangent) { RPC_NavGotoBezier_setPath::call(this, point, tangent); }
void NavGotoBezier::addPathSegment() { RPC_NavGotoBezier_addPathSegment::call(this); }
void NavGotoBezier::setRange(float start, float stop) { RPC_NavGotoBezier_setRange::call(this, start, stop); }

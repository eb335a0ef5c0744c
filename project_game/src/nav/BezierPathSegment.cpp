/*
 * Evaluates one cubic piece of a path from two end points and their tangents, and draws it for
 * debugging. computeShape() samples the curve once and stores headings and a polyline length,
 * which angleAt() and the owning path then use without sampling again. It must run after any
 * change to the points or tangents, as nothing here notices such a change.
 */
#include "nav/BezierPathSegment.h"

#include <algorithm>
#include <cmath>

#include "base/Easing.h"
#include "engine/ResourceManager.h"
#include "gfx/Renderable.h"
#include "gfx/Skin.h"
#include "gfx/VertexBuffer.h"
#include "object/InterpolatedValue.h"
#include "object/QelCore.h"

BezierPathSegment::BezierPathSegment(V3 p0_, V3 d0_, V3 p1_, V3 d1_) : p0(p0_), d0(d0_), p1(p1_), d1(d1_) {
  computeShape();
}

V3 BezierPathSegment::pointAt(float t) const { return evaluateBezier(p0, d0, p1, d1, t); }

void BezierPathSegment::computeShape() {
  // The step that finds the direction at a sample, as a parameter offset.
  constexpr double kDirectionStep = 0.0078125;
  length = 0.0f;
  V3 prev = p0;
  for (int i = 0; i < ANGLES - 1; ++i) {
    const float t = float(i / 7.0);
    const V3 a = pointAt(t);
    const V3 b = pointAt(float(double(t) + kDirectionStep));
    // The heading is taken from a short forward step of 1/128 in the parameter, not from a
    // derivative.
    angles[size_t(i)] = float(std::atan2(double(b.y - a.y), double(b.x - a.x)));
    length += (a - prev).length();
    prev = a;
  }
  // The end has no curve ahead to step into, so its heading comes from the end tangent, or from
  // the last sampled chord when that tangent is zero and has no direction.
  if (d1 == V3())
    angles[ANGLES - 1] = float(std::atan2(double(p1.y - prev.y), double(p1.x - prev.x)));
  else
    angles[ANGLES - 1] = float(std::atan2(double(d1.y), double(d1.x)));
  length += (p1 - prev).length();
}

float BezierPathSegment::angleAt(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  const double x = double(t) * 7.0;
  const int i = int(x);
  if (i >= ANGLES - 1) return angles[ANGLES - 1];
  const double f = std::fmod(x, 1.0);
  float a0 = InterpolatedValue::wrapAngle(angles[size_t(i)]);
  const float a1 = InterpolatedValue::wrapAngle(angles[size_t(i) + 1]);
  // Blends the short way round: for 3.0 and -3.0 the first becomes about -3.28, so halfway is
  // about -3.14 and not 0. The result can therefore lie slightly outside the wrapped range.
  if (a1 - a0 > InterpolatedValue::PI) a0 += InterpolatedValue::TWO_PI;
  else if (a0 - a1 > InterpolatedValue::PI) a0 -= InterpolatedValue::TWO_PI;
  return float(double(a0) + double(a1 - a0) * f);
}

void BezierPathSegment::drawMarker(V3 at, float angle, UColor from, UColor to) {
  constexpr float kMarkerLength = 64.0f;
  drawLine(at.x, at.y, at.x + kMarkerLength * std::cos(angle), at.y + kMarkerLength * std::sin(angle), from, to);
}

void BezierPathSegment::render() {
  constexpr int kCurveVertices = 32;
  constexpr UColor kCurve = 0xffff0000u, kHandleRoot = 0xff004000u, kHandleEnd = 0xff00ff00u, kSymbol = 0x8080ff00u;
  V3 prev = pointAt(0.0f);
  for (int i = 1; i < kCurveVertices; ++i) {
    const V3 next = pointAt(float(i) / float(kCurveVertices - 1));
    drawLine(prev.x, prev.y, next.x, next.y, kCurve, kCurve);
    prev = next;
  }
  drawLine(p0.x, p0.y, p0.x + d0.x, p0.y + d0.y, kHandleRoot, kHandleEnd);
  drawLine(p1.x, p1.y, p1.x + d1.x, p1.y + d1.y, kHandleRoot, kHandleEnd);
  // The marker crosses the segment once in 8 units of time, whatever its length; equal steps of t
  // are not equal distances.
  const float t = qelCore ? float(std::fmod(qelCore->getTime() * 0.125, 1.0)) : 0.0f;
  drawMarker(pointAt(t), angleAt(t), kHandleRoot, kHandleEnd);
  // The marker's symbol, where the editor's symbols are loaded.
  if (!qelCore || !qelCore->pResourceManager) return;
  // A missing symbol is no error here: the cast gives null and only the lines are drawn.
  if (auto* skin = dynamic_cast<Skin*>(qelCore->pResourceManager->find(false, u"editor_symbols:5"))) {
    Renderable symbol;
    symbol.pSkin = skin;
    symbol.position = pointAt(t);
    symbol.color = kSymbol;
    symbol.updateXform();
    symbol.render();
  }
}

/*
 * Moves a phase along a Bezier path and answers where a follower at some offset from it is. tick()
 * advances the phase, and evaluate() turns phase plus offset into a distance for the path, which
 * picks the curve or chord by its own style. Changes go through sender methods that issue remote
 * calls, whose local_ counterparts alter this object. The looping flag and the style exist both
 * here and in the path: here they steer the phase and the debug display, there the evaluation.
 */
#include "nav/AnimatedPath.h"
#include "rpc/AnimatedPathRPCTable.h"

#include <algorithm>
#include <cmath>

#include "base/Logger.h"
#include "fonts/FontQuad.h"
#include "gfx/QelGraphics.h"
#include "gfx/VertexBuffer.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "plat/Gfx.h"
#include "world/GameServices.h"

QEL_REGISTER_CLASS(AnimatedPath, QelBase, QEL_FACTORY(AnimatedPath));

namespace {

constexpr int kStripVertices = 128;
constexpr UColor kMarkerColour = 0xC0FFFFFFu;
constexpr uint32_t kMarkerAlignment = 20;
// The debug level's bit that shows the enemies' movement (their paths among it).
constexpr int32_t kDebugBit = 0x100;

float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

bool isPathStyle(int32_t style) { return style >= BezierPath::STYLE_CURVED && style <= BezierPath::STYLE_MIXED; }

void drawMarker(const V3& at) {
  if (FontQuad* font = GameServices::get().gameFont(u"fontSmallOutline"))
    font->drawTextAt(at.x, at.y, at.z, kMarkerColour, kMarkerAlignment, u"+");
}

} // namespace

AnimatedPath::AnimatedPath() = default;

AnimatedPath::~AnimatedPath() = default;

float AnimatedPath::bound(float q) const {
  if (!bLooping) return std::clamp(q, 0.0f, 1.0f);
  // fmod keeps the sign of its input, so a negative fraction needs one more turn: -0.25 becomes
  // 0.75.
  return q >= 0.0f ? std::fmod(q, 1.0f) : std::fmod(q, 1.0f) + 1.0f;
}

void AnimatedPath::tick(double time, double delta) {
  QelBase::tick(time, delta);
  // Speed is in path fractions, not world units: speed 0.25 over a delta of 0.5 moves the phase by
  // 0.125, whatever the path's length.
  phase = bound(float(double(speed) * delta + double(phase)));
}

void AnimatedPath::evaluate(V3* out, float* heading, float offset) const {
  if (path.getSegmentCount() == 0) {
    *out = V3();
    if (heading) *heading = headingOffset;
    return;
  }
  // The offset is a fraction too. With phase 0.9, offset 0.2 and length 200, a looping path is
  // evaluated at distance 20 and an open one at its end, 200.
  path.evaluateStyle(out, heading, bound(phase + offset) * path.length);
  if (heading) *heading += headingOffset;
}

void AnimatedPath::render() {
  // The check for segments must come before the drawing, since evaluating a path without any is
  // fatal.
  if (!qelCore || !(qelCore->debugLevel & kDebugBit) || path.getSegmentCount() == 0) return;
  const float length = path.length;
  if (pathStyle == BezierPath::STYLE_LINEAR || pathStyle == BezierPath::STYLE_MIXED) {
    VertexBuffer strip(kStripVertices);
    for (int i = 0; i < kStripVertices; ++i) {
      const float f = float(i) / float(kStripVertices - 1);
      V3 p;
      path.evaluateLinear(&p, nullptr, f * length);
      // Brightness shows the direction of travel: grey 128 at the start, 255 at the end.
      const auto g = uint32_t(int(128.0f + 127.0f * f));
      strip.pVertices[i] = Vertex{p.x, p.y, p.z, 0xFF000000u | g << 16 | g << 8 | g, 0.0f, 0.0f};
    }
    strip.upload();
    if (qelCore->pQelGraphics && qelCore->pQelGraphics->dxDevice)
      qelCore->pQelGraphics->dxDevice->setTransform(plat::GfxTransform::World, plat::GfxMatrix());
    strip.draw(nullptr, PRIMITIVE_LINESTRIP, 0, -1);
    V3 marker;
    path.evaluateLinear(&marker, nullptr, length * phase);
    drawMarker(marker);
  }
  if (pathStyle == BezierPath::STYLE_CURVED || pathStyle == BezierPath::STYLE_MIXED) {
    path.render();
    V3 marker;
    path.evaluate(&marker, nullptr, length * phase, false, false);
    drawMarker(marker);
  }
}

void AnimatedPath::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  path.netSerializeState(packet);
  // Reading goes into copies so that a refused state leaves these fields as they were; the path
  // has already taken its own part by then. The order of the calls is the wire format and must
  // stay the same for writing and reading.
  int32_t style = pathStyle;
  float offset = headingOffset, rate = speed, at = phase;
  bool looping = bLooping;
  packet.doVarInt(&style);
  packet.doFloat16(&offset);
  packet.doFloat16(&rate);
  packet.doFloat16(&at);
  packet.doBoolean(&looping);
  if (packet.isWriting() || packet.hasError()) return;
  if (!isPathStyle(style)) {
    QEL_LOG(u"WARNING: animated path %d was sent the path style %d; the state is refused.", objectUID, style);
    packet.failRead(u"an animated path style out of range");
    return;
  }
  pathStyle = style;
  headingOffset = finiteOrZero(offset);
  speed = finiteOrZero(rate);
  phase = bound(finiteOrZero(at));
  bLooping = looping;
}

void AnimatedPath::netPostReplicate() {
  QelBase::netPostReplicate();
  // evaluate() follows path.style, while render() looks at pathStyle, so this copy is what brings
  // the two together.
  path.style = pathStyle;
}

void AnimatedPath::local_setMotion(int32_t style, float newSpeed, float newHeadingOffset) {
  if (!isPathStyle(style)) {
    QEL_LOG(u"WARNING: animated path %d was asked for the path style %d; the motion is dropped.", objectUID, style);
    return;
  }
  pathStyle = style;
  speed = finiteOrZero(newSpeed);
  headingOffset = finiteOrZero(newHeadingOffset);
}

void AnimatedPath::local_addSegment(V3 point, V3 tangent) {
  path.addSegment(V3(finiteOrZero(point.x), finiteOrZero(point.y), finiteOrZero(point.z)),
                  V3(finiteOrZero(tangent.x), finiteOrZero(tangent.y), finiteOrZero(tangent.z)));
}

void AnimatedPath::local_setLooping(bool looping) { bLooping = looping; }

void AnimatedPath::local_closeLoop() {
  if (path.getSegmentCount() == 0) return;
  V3 point, tangent;
  path.getVertex(0, &point, &tangent);
  // The closing segment ends on the first vertex with that vertex's tangent, so the curve passes
  // the joint without a corner. A path of vertices A, B and C has two segments before this and
  // three after it.
  path.addSegment(point, tangent);
  // Both flags are needed: the path's wraps distances, this object's wraps the phase.
  path.bLooping = true;
  bLooping = true;
}

void AnimatedPath::setMotion(int32_t style, float newSpeed, float newHeadingOffset) {
  RPC_AnimatedPath_setMotion::call(this, style, newSpeed, newHeadingOffset);
}

void AnimatedPath::addSegment(V3 point, V3 tangent) { RPC_AnimatedPath_addSegment::call(this, point, tangent); }

void AnimatedPath::setLooping(bool looping) { RPC_AnimatedPath_setLooping::call(this, looping); }

void AnimatedPath::closeLoop() { RPC_AnimatedPath_closeLoop::call(this); }

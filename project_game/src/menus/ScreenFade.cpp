#include "menus/ScreenFade.h"

#include <cmath>

#include "base/LogicalScreen.h"
#include "fx/EffectHooks.h"
#include "gfx/QelGraphics.h"
#include "object/QelCore.h"
#include "gfx/VertexBuffer.h"
#include "plat/Gfx.h"

namespace {

constexpr double kFadePi = 3.14159265358979323846;
constexpr UColor kBlack = 0xFF000000;
constexpr UColor kClear = 0x00000000;

float halfDiagonal() {
  const float w = float(kLogicalScreenWidth) / 2.0f, h = float(kLogicalScreenHeight) / 2.0f;
  return std::sqrt(w * w + h * h);
}

plat::GfxDevice& device() { return *qelCore->pQelGraphics->dxDevice; }

} // namespace

ScreenFade::ScreenFade() {
  bDecoration = true;
  setPosition(0.0f, 0.0f, 0.0f);
}

ScreenFade::~ScreenFade() { delete pStrip; }

void ScreenFade::tick(double time, double delta) {
  const float move = RATE * float(delta);
  if (level < target) level = level + move < target ? level + move : target;
  else if (level > target) level = level - move > target ? level - move : target;
  Renderable::tick(time, delta);
}

ScreenFade::Ring ScreenFade::ringAt(int k, float level) {
  Ring ring;
  ring.width = 20.0f;
  ring.centre = 10.0f;
  float previousCentre = 0.0f;
  for (int i = 0; i < k; ++i) {
    const float next = ring.width * 1.5f;
    previousCentre = ring.centre;
    ring.centre += ring.width / 2.0f + next / 2.0f;
    ring.width = next;
  }
  const float nextCentre = ring.centre + ring.width / 2.0f + ring.width * 1.5f / 2.0f;
  const float start = 0.1f * float(k);
  ring.bShown = start < level;
  if (!ring.bShown) return ring;
  const float half = (level - start) / (1.0f - start) * ring.width * 0.5f;
  ring.inner = ring.centre - half;
  ring.outer = ring.centre + half;
  // The soft edges fade out at the neighbouring rings' centres (the first
  // ring's inner one at the middle): each gap between two bands is shaded by
  // both, so that the rings blend into one soft iris instead of standing
  // apart as hard bands.
  ring.softInner = previousCentre;
  ring.softOuter = nextCentre;
  return ring;
}

int ScreenFade::ringCount() {
  const float reach = halfDiagonal();
  int k = 0;
  while (true) {
    const Ring ring = ringAt(k, 0.0f);
    if (ring.centre - ring.width / 2.0f > reach) return k;
    ++k;
  }
}

void ScreenFade::drawStrip(float innerRadius, UColor innerColour, float outerRadius, UColor outerColour) {
  if (!pStrip) pStrip = new VertexBuffer(STRIP_VERTICES);
  Vertex* v = pStrip->pVertices;
  for (int i = 0; i <= SEGMENTS; ++i) {
    // The last pair repeats the first, so that the strip closes exactly.
    const double a = 2.0 * kFadePi * double(i % SEGMENTS) / double(SEGMENTS);
    const float c = float(std::cos(a)), s = float(std::sin(a));
    v[2 * i] = Vertex{c * innerRadius, s * innerRadius, 0.0f, innerColour, 0.0f, 0.0f};
    v[2 * i + 1] = Vertex{c * outerRadius, s * outerRadius, 0.0f, outerColour, 0.0f, 0.0f};
  }
  pStrip->upload();
  pStrip->draw(nullptr, PRIMITIVE_TRIANGLESTRIP, 0, -1);
}

void ScreenFade::render() {
  if (level <= 0.0f) return;
  // The object's own draw sets its transform (the screen centre); it has no skin.
  Renderable::render();
  const bool bSoftEdges = EffectHooks::detail() >= 1;
  const int count = ringCount();
  for (int k = 0; k < count; ++k) {
    const Ring ring = ringAt(k, level);
    if (!ring.bShown) continue;
    device().setRenderState(plat::GfxRenderState::AlphaBlendEnable, 0);
    drawStrip(ring.inner, kBlack, ring.outer, kBlack);
    device().setRenderState(plat::GfxRenderState::AlphaBlendEnable, 1);
    if (!bSoftEdges) continue;
    drawStrip(ring.softInner, kClear, ring.inner, kBlack);
    drawStrip(ring.outer, kBlack, ring.softOuter, kClear);
  }
}

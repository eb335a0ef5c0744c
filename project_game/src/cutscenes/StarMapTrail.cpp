/*
 * Draws the route as one quad whose vertices are rewritten in place. The constructor copies the
 * picture's texture and rectangles into a quad of its own, so the rewriting leaves the sheet's
 * frame alone. update then walks the path and places two vertices at each step; strip casts the
 * skin unchecked, so the skin must stay that quad.
 */
#include "cutscenes/StarMapTrail.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cutscenes/CutsceneSprite.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "gfx/VertexBuffer.h"
#include "nav/BezierPath.h"

namespace {
// The length of one segment of the trail.
constexpr float TRAIL_SEGMENT = 12.0f;
constexpr UColor TRAIL_WHITE = 0xffffffffu;
} // namespace

StarMapTrail::StarMapTrail() {
  auto* quad = new Quad();
  if (auto* ladder = dynamic_cast<Quad*>(cutsceneFrame(cutsceneSheet(u"ladder"), 0))) {
    quad->pTexture = ladder->pTexture;
    quad->texRect = ladder->texRect;
    quad->pixelRect = ladder->pixelRect;
  }
  quad->vertexBuffer.setVertexCount(0);
  setSkin(quad);
  bOwnsSkin = true;
  // The strip reaches wherever the route goes: never left out by the view
  // test, and its outline would be a tangle across the map.
  bDecoration = true;
  bNoDebugOutline = true;
}

Quad* StarMapTrail::strip() const { return static_cast<Quad*>(pSkin); }

void StarMapTrail::tick(double time, double step) { tickChildren(time, step); }

void StarMapTrail::update(const BezierPath& path, float distance) {
  if (path.getSegmentCount() == 0) return;
  Quad* quad = strip();
  const Texture* texture = quad->pTexture;
  const float skinHeight = float(quad->pixelRect.height());
  const float halfWidth = skinHeight / 2.0f;
  // A missing texture or a size of 0 counts as 1, which keeps the divisions below finite.
  const float textureWidth = texture && texture->logicalWidth > 0 ? float(texture->logicalWidth) : 1.0f;
  const float textureHeight = texture && texture->logicalHeight > 0 ? float(texture->logicalHeight) : 1.0f;
  const float oddV = skinHeight / textureHeight;
  distance = std::max(distance, 0.0f);
  // Distance 30 gives floor(4.5) = 4 pairs, at 0, 12, 24 and 30; distance 24 also gives 4, the
  // last two both at 24.
  const int n = 2 * int(std::floor(distance / TRAIL_SEGMENT + 2.0f));
  VertexBuffer& buffer = quad->vertexBuffer;
  buffer.setVertexCount(n);
  for (int i = 0; i < n; ++i) {
    const float d = std::min(TRAIL_SEGMENT * float(i / 2), distance);
    V3 p;
    float a = 0.0f;
    path.evaluate(&p, &a, d, false, false);
    // A quarter turn to either side of the path's direction: even vertices on one edge, odd ones
    // on the other.
    const float b = a + (i % 2 == 0 ? 0.5f : -0.5f) * std::numbers::pi_v<float>;
    buffer.pVertices[i] = Vertex{p.x + halfWidth * std::cos(b), p.y + halfWidth * std::sin(b), p.z, TRAIL_WHITE,
                                 d / textureWidth, i % 2 == 0 ? 0.0f : oddV};
  }
  buffer.upload();
}

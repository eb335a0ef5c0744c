#include "editor/MeshSkinAnimated.h"

#include <algorithm>
#include <cmath>

#include "base/Logger.h"
#include "editor/EditorTerrain.h"
#include "editor/SceneryTerrainDeco.h"
#include "gfx/Camera.h"
#include "gfx/Quad.h"
#include "gfx/ScreenView.h"
#include "gfx/Texture.h"
#include "world/GameServices.h"

namespace meshskinanimated {

constexpr double kPi = 3.14159265358979323846;
constexpr float kPiF = float(kPi);
constexpr float kHalfPiF = float(kPi / 2.0);
constexpr float kQuarterPiF = float(kPi / 4.0);

// The points of the terrain's edge k that every array holds (a strip being
// filled may have fewer than segments says).
int32_t edgePoints(const EditorTerrain& t, int k) {
  const size_t held = std::min({t.heights[0].size(), t.heights[1].size(), t.normals[k].size()});
  return int32_t(std::min(size_t(std::max(t.segments, 0)), held));
}

// The thickness factor of column i of n: the envelope of SKIN_RISING and
// SKIN_FALLING, replaced over the first or the last quarter by the tapers.
float thicknessFactor(int32_t flags, int32_t i, int32_t n) {
  const float along = float(i) / float(n - 1);
  const bool rising = flags & MeshSkinAnimated::SKIN_RISING, falling = flags & MeshSkinAnimated::SKIN_FALLING;
  float f = 1.0f;
  if (rising && falling)
    f = std::sin(kPiF * along);
  else if (rising)
    f = std::sin(kHalfPiF * along);
  else if (falling)
    f = std::sin(kHalfPiF + kHalfPiF * along);
  const int32_t quarter = n / 4;
  if ((flags & MeshSkinAnimated::SKIN_TAPER_START) && i < quarter) {
    const float s = 1.0f - float(i) / float(quarter);
    f = 1.0f - s * s;
  }
  const int32_t m = n - quarter - 1;
  if ((flags & MeshSkinAnimated::SKIN_TAPER_END) && i > m) {
    const float s = float(i - m) / float(n - 1 - m);
    f = 1.0f - s * s;
  }
  return f;
}

Vertex knotAt(V3 p, float u, float v) { return Vertex{p.x, p.y, p.z, 0u, u, v}; }

} // namespace meshskinanimated

MeshSkinAnimated::MeshSkinAnimated(SceneryTerrainDeco* owner) : pOwner(owner) {}

void MeshSkinAnimated::animate() {
  using namespace meshskinanimated;
  const SceneryTerrainDeco& o = *pOwner;
  const EditorTerrain* t = o.getTerrain();
  const auto* q = dynamic_cast<const Quad*>(o.pSkinRefQuad);
  const int32_t flags = o.skinFlags, n = o.skinSegmentsX;
  const int k = (flags & SKIN_LOWER_EDGE) ? 1 : 0;
  const int32_t points = t ? edgePoints(*t, k) : 0;
  const auto buildNothing = [this] {
    releaseGrid();
    width = height = 0.0f;
    centre = V3();
  };
  // A damaged column count would allocate a huge grid.
  if (n > SceneryTerrainDeco::kMostColumns) {
    QEL_LOG(u"Terrain decoration of %d columns, more than %d, builds nothing.", n, SceneryTerrainDeco::kMostColumns);
    buildNothing();
    return;
  }
  // MeshSkin::init would end the program on fewer than two columns or rows,
  // which a level's settings can ask for; a terrain of fewer than two points
  // has no width to follow.
  if (n < 2 || o.skinSegmentsY < 2 || points < 2 || !q || !q->pTexture) {
    QEL_LOG(u"Terrain decoration of %d x %d segments on %d terrain points builds nothing.", n, o.skinSegmentsY,
            points);
    buildNothing();
    return;
  }

  init(n, o.skinSegmentsY);
  setFrameUV(q, false, false, false);
  // The editor's still preview leaves the depth slant and the bulge out.
  const bool bDepth = !GameServices::get().isEditorPreviewOff();
  const float texW = float(q->pTexture->logicalWidth);
  const float full = o.skinTexScale.y * q->height;
  V3 normal(0.0f, 1.0f, 0.0f);
  float base = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t s = o.skinStartingSegmentX + i;
    const int32_t c = std::clamp(s, 0, points - 1);
    const float h = t->heights[k][size_t(c)];
    if (!(flags & SKIN_UPRIGHT)) normal = t->normals[k][size_t(c)];
    if (i == 0) base = h;
    const float x = float(i * t->segmentWidth);
    const float y = h - base;
    const float u = ((flags & SKIN_TERRAIN_U) ? float(s * t->segmentWidth) : x) / texW / o.skinTexScale.x;
    float vTip = texRect.v0, vRoot = texRect.v1;
    if (flags & SKIN_FLIP_V) std::swap(vTip, vRoot);

    const float f = thicknessFactor(flags, i, n);
    float th = full * f;
    if (flags & SKIN_TERRAIN_THICKNESS) th = t->heights[0][size_t(c)] - t->heights[1][size_t(c)];
    if (flags & SKIN_NEGATE) th = -th;
    if (flags & SKIN_CUT_TIP) vTip = (flags & SKIN_FLIP_V) ? vRoot - th / full : vRoot + th / full;

    const float offset = o.skinNudge.y * f + o.skinNudgeAbs.y;
    V3 root = V3(x, y, 0.0f) + normal * offset;
    V3 tip = root + normal * th;
    const float depth = std::fabs(th);
    if (bDepth) {
      root.z = -o.zSlantRoot * depth;
      tip.z = -o.zSlantLeaf * depth;
    }
    if (flags & SKIN_SWAP_UV)
      setColumnKnots(i, knotAt(tip, vTip, u), knotAt(root, vRoot, u));
    else
      setColumnKnots(i, knotAt(tip, u, vTip), knotAt(root, u, vRoot));

    if ((flags & SKIN_BULGE) && bDepth) {
      for (int32_t j = 0; j < knotsY; ++j) {
        const float across = kHalfPiF * float(j) / float(knotsY - 1);
        knot(i, j).z += (std::sin(kQuarterPiF + across) - std::sin(kQuarterPiF)) * depth;
      }
    }
  }
  updateVertices();
  const float length = knot(knotsX - 1, knotsY - 1).x;
  width = height = length;
  centre = V3(length / 2, 0.0f, 0.0f);
}

bool MeshSkinAnimated::drawnColumns(int32_t& first, int32_t& last) const {
  // The columns built: the decoration's skinSegmentsX since the last animate.
  first = 0;
  last = knotsX - 1;
  if (knotsX < 2) return false;
  const ScreenView* view = ScreenView::current;
  const Camera* camera = view ? view->camera : nullptr;
  EditorTerrain* t = pOwner->getTerrain();
  if (knotsX < CLIP_FROM_COLUMNS || !camera || !t) return true;

  const float d = -camera->eye.z, a = camera->aspect;
  const float cx = camera->target.x, cy = camera->target.y;
  const V3 corners[4] = {V3(cx - d, cy - a * d, 0.0f), V3(cx + d, cy - a * d, 0.0f), V3(cx - d, cy + a * d, 0.0f),
                         V3(cx + d, cy + a * d, 0.0f)};
  int32_t lo = 0, hi = 0;
  for (int c = 0; c < 4; ++c) {
    const V3 local = t->world2local(corners[c]);
    // A terrain of one point has no width: every corner is on its point.
    const float q =
        t->totalWidth > 0.0f ? std::clamp((local.x + t->totalWidth / 2) / t->totalWidth, 0.0f, 1.0f) : 0.0f;
    const auto segment = int32_t(float(std::max(t->segments - 1, 0)) * q);
    lo = c == 0 ? segment : std::min(lo, segment);
    hi = c == 0 ? segment : std::max(hi, segment);
  }
  first = std::max(lo - pOwner->skinStartingSegmentX - CLIP_MARGIN, 0);
  last = std::min(hi - pOwner->skinStartingSegmentX + CLIP_MARGIN, knotsX - 1);
  return first <= last;
}

void MeshSkinAnimated::draw(Renderable* r) {
  int32_t first = 0, last = 0;
  if (!drawnColumns(first, last)) return;
  vertexBuffer.setColour(r->color, false);
  for (int32_t j = 0; j < cellRows; ++j)
    vertexBuffer.draw(pTexture, PRIMITIVE_TRIANGLESTRIP, (knotsX * j + first) * 2, (last - first) * 2 + 2);
}

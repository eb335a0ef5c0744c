// The strip of a terrain decoration: its columns on the terrain's edge, the
// thickness envelope and tapers, the flags' texture coordinates, the depth
// slant and bulge that the editor's still preview leaves out, the columns
// drawn near the view, a decoration without a grid, and a reference picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/EditorTerrain.h"
#include "editor/MeshSkinAnimated.h"
#include "editor/SceneryRotator.h"
#include "editor/SceneryTerrainDeco.h"
#include "editor/SceneryTerrainDecoAnimated.h"
#include "fx/EffectHooks.h"
#include "object/ReplicationRole.h"
#include "game/WidgetFixture.h"
#include "base/Matrix4.h"
#include "gfx/Camera.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"
#include "support/game/ServicesOverride.h"

namespace TerrainDecoTest {

namespace terraindecotest {

constexpr float kPi = 3.14159265358979f;
using Skin_ = MeshSkinAnimated;

int g_decoDetail = 1;
int decoDetail() { return g_decoDetail; }

// The detail setting for one scope.
struct DecoDetailScope {
  explicit DecoDetailScope(int detail) : saved(EffectHooks::detailSetting) {
    g_decoDetail = detail;
    EffectHooks::detailSetting = decoDetail;
  }
  ~DecoDetailScope() { EffectHooks::detailSetting = saved; }
  EffectHooks::DetailFunction saved;
};

// The server's side for one scope: nothing of a session, only its role.
class DecoServerScope : public ReplicationRole {
 public:
  DecoServerScope() : saved(ReplicationRole::current) { ReplicationRole::current = this; }
  ~DecoServerScope() override { ReplicationRole::current = saved; }
  bool isServer() const override { return true; }
  PeerLink* getCallSender() const override { return nullptr; }
  QelBase* lookupObject(int32_t) const override { return nullptr; }
  void registerObject(QelBase*, int32_t) override {}
  void deleteObject(QelBase*) override {}
  void sendRPC(RPC&) override {}
  void rejectCall(const UString&) override {}
  ReplicationRole* saved;
};

// The editor's screen shows the level with its animated preview off.
class StillPreview : public ServicesOverride {
 public:
  bool isEditorPreviewOff() override { return true; }
};

class TerrainDecoTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // A 64 x 32 frame: u across 64 texels, v down 32.
    Texture* t = sheet("decoStrip", 64, 32, {IntRect{0, 0, 32, 64}}, [](uint32_t x, uint32_t y) {
      const uint32_t g = 96 + 4 * y;
      return 0xFF000000u | (x % 16 < 2 ? 0x2050A0u : (g / 3) << 16 | g << 8 | 0x30u);
    });
    frame = static_cast<Quad*>(t->skins[0]);
    // The level items' editor icon.
    sheet("editor_icons", 16, 16, std::vector<IntRect>(23, IntRect{0, 0, 16, 16}), [](uint32_t, uint32_t) { return 0xFFFFFFFFu; });
    // The rotator's default picture.
    sheet("kolvenorstudios", 16, 16, {IntRect{0, 0, 16, 16}}, [](uint32_t, uint32_t) { return 0xFF8080FFu; });
  }

  // A terrain of n points segmentWidth apart: upper heights by the function,
  // lower 60 below, each edge's normals square to its local slope.
  template <class Height>
  void makeTerrain(int32_t n, int32_t segmentWidth, Height upper) {
    terrain.resizeTerrain(n, segmentWidth);
    for (int32_t k = 0; k < n; ++k) {
      terrain.heights[0][size_t(k)] = upper(float(k * segmentWidth));
      terrain.heights[1][size_t(k)] = terrain.heights[0][size_t(k)] - 60.0f;
    }
    for (int32_t k = 0; k < n; ++k) {
      const int32_t a = std::max(k - 1, 0), b = std::min(k + 1, n - 1);
      const float dh = terrain.heights[0][size_t(b)] - terrain.heights[0][size_t(a)];
      const float dx = float((b - a) * segmentWidth);
      const float len = std::hypot(dh, dx);
      terrain.normals[0][size_t(k)] = V3(-dh / len, dx / len, 0.0f);
      terrain.normals[1][size_t(k)] = V3(dh / len, -dx / len, 0.0f);
    }
    terrain.setPosition(0, 0, 0);
  }

  // A decoration of columns x rows on the terrain from its point start,
  // with further settings by adjust, built.
  template <class T = SceneryTerrainDeco>
  T& deco(int32_t columns, int32_t rows, int32_t flags, int32_t start = 0,
          const std::function<void(SceneryTerrainDeco&)>& adjust = {}) {
    auto* d = static_cast<T*>(decos.emplace_back(std::make_unique<T>()).get());
    d->pTerrain.set(&terrain);
    d->pSkinRefQuad = frame;
    d->skinSegmentsX = columns;
    d->skinSegmentsY = rows;
    d->skinFlags = flags;
    d->skinStartingSegmentX = start;
    if (adjust) adjust(*d);
    d->rebuildStrip();
    return *d;
  }

  // A decoration as a level builds it: anchored a quarter segment past the
  // terrain's point, then both post-replicate steps (its skin and refresh).
  template <class T>
  T& loaded(T& d, int32_t point) {
    const float w = float(terrain.segmentWidth);
    d.anchorPosition = terrain.position + V3(-terrain.totalWidth / 2 + w * (float(point) + 0.25f), 0.0f, 0.0f);
    d.netPostReplicate();
    d.netPostReplicateLate();
    return d;
  }

  static MeshSkinAnimated& strip(SceneryTerrainDeco& d) { return *d.getStripSkin(); }
  static V3 at(const Vertex& v) { return V3(v.x, v.y, v.z); }
  // Column i's root (last row) and tip (first row).
  static V3 root(SceneryTerrainDeco& d, int i) { return at(strip(d).knot(i, strip(d).knotsY - 1)); }
  static V3 tip(SceneryTerrainDeco& d, int i) { return at(strip(d).knot(i, 0)); }
  static float thickness(SceneryTerrainDeco& d, int i) {
    const V3 a = tip(d, i), b = root(d, i);
    return std::hypot(a.x - b.x, a.y - b.y);
  }

  Quad* frame = nullptr;
  EditorTerrain terrain;
  std::vector<std::unique_ptr<SceneryTerrainDeco>> decos;
};

TEST_F(TerrainDecoTest, TheEnvelopeShapesTheThicknessAndTheTapersReplaceIt) {
  makeTerrain(40, 10, [](float) { return 0.0f; });
  // Thickness factor of each column of a 10-column strip, 32 units high.
  const struct {
    int32_t flags;
    std::vector<float> factors;
  } cases[] = {
      {0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {Skin_::SKIN_TAPER_START, {0, 0.75f, 1, 1, 1, 1, 1, 1, 1, 1}},
      {Skin_::SKIN_TAPER_END, {1, 1, 1, 1, 1, 1, 1, 1, 0.75f, 0}},
      {Skin_::SKIN_RISING, {}},
      {Skin_::SKIN_FALLING, {}},
      {Skin_::SKIN_RISING | Skin_::SKIN_FALLING, {}},
      // The taper replaces the rising envelope over the first quarter.
      {Skin_::SKIN_RISING | Skin_::SKIN_TAPER_START, {0, 0.75f}},
  };
  for (const auto& c : cases) {
    SceneryTerrainDeco& d = deco(10, 2, c.flags | Skin_::SKIN_UPRIGHT);
    for (int i = 0; i < 10; ++i) {
      const float t = float(i) / 9.0f;
      float f = i < int(c.factors.size()) ? c.factors[size_t(i)] : 1.0f;
      if (i >= int(c.factors.size())) {
        if ((c.flags & Skin_::SKIN_RISING) && (c.flags & Skin_::SKIN_FALLING))
          f = std::sin(kPi * t);
        else if (c.flags & Skin_::SKIN_RISING)
          f = std::sin(kPi / 2 * t);
        else if (c.flags & Skin_::SKIN_FALLING)
          f = std::sin(kPi / 2 + kPi / 2 * t);
      }
      EXPECT_NEAR(thickness(d, i), 32.0f * f, 1e-4f) << "flags " << c.flags << " column " << i;
    }
  }

  // The nudges move the root along the normal, the first scaled by the
  // factor; the thickness scale and negation act on the thickness.
  SceneryTerrainDeco& nudged = deco(10, 3, Skin_::SKIN_TAPER_START | Skin_::SKIN_NEGATE, 0, [](SceneryTerrainDeco& d) {
    d.skinNudge.y = 8.0f;
    d.skinNudgeAbs.y = -2.0f;
    d.skinTexScale.y = 0.5f;
  });
  EXPECT_NEAR(root(nudged, 1).y, 8.0f * 0.75f - 2.0f, 1e-5f);
  EXPECT_NEAR(tip(nudged, 1).y, root(nudged, 1).y - 16.0f * 0.75f, 1e-5f);
  EXPECT_NEAR(root(nudged, 5).y, 6.0f, 1e-5f);
  EXPECT_NEAR(tip(nudged, 5).y, -10.0f, 1e-5f);
  // The middle row halfway between tip and root.
  EXPECT_NEAR(strip(nudged).knot(5, 1).y, -2.0f, 1e-5f);
  // The skin's size is the x of its last knot, its centre half that.
  EXPECT_EQ(strip(nudged).width, 90.0f);
  EXPECT_EQ(strip(nudged).height, 90.0f);
  EXPECT_EQ(strip(nudged).centre, V3(45, 0, 0));
}

TEST_F(TerrainDecoTest, ColumnsLeanAlongTheTerrainsNormalsOrStandUpright) {
  // A slope of 1 in 2 that bends upward after point 10.
  makeTerrain(30, 16, [](float x) { return 0.5f * x + (x > 160.0f ? 0.5f * (x - 160.0f) : 0.0f); });
  const V3 up(0, 1, 0);
  for (const bool upright : {false, true}) {
    for (const bool lower : {false, true}) {
      const int32_t flags = (upright ? Skin_::SKIN_UPRIGHT : 0) | (lower ? Skin_::SKIN_LOWER_EDGE : 0);
      SceneryTerrainDeco& d = deco(12, 2, flags, 4);
      const int e = lower ? 1 : 0;
      for (int i = 0; i < 12; ++i) {
        const int c = 4 + i;
        const V3 r = root(d, i), t = tip(d, i);
        EXPECT_FLOAT_EQ(r.x, float(16 * i));
        EXPECT_FLOAT_EQ(r.y, terrain.heights[e][size_t(c)] - terrain.heights[e][4]) << "the first column at 0";
        const V3 n = upright ? up : terrain.normals[e][size_t(c)];
        EXPECT_NEAR(t.x - r.x, 32.0f * n.x, 1e-4f) << "upright " << upright << " lower " << lower << " column " << i;
        EXPECT_NEAR(t.y - r.y, 32.0f * n.y, 1e-4f) << "upright " << upright << " lower " << lower << " column " << i;
      }
    }
  }
  // Columns beyond the terrain's last point keep its height and normal while
  // x goes on; the thickness of the terrain itself with its flag.
  SceneryTerrainDeco& beyond = deco(8, 2, Skin_::SKIN_TERRAIN_THICKNESS, 26);
  EXPECT_FLOAT_EQ(root(beyond, 7).x, 7.0f * 16.0f);
  EXPECT_FLOAT_EQ(root(beyond, 7).y, root(beyond, 3).y);
  EXPECT_NEAR(thickness(beyond, 7), 60.0f, 1e-4f);
}

TEST_F(TerrainDecoTest, TextureCoordinatesByTheFlags) {
  makeTerrain(40, 16, [](float) { return 0.0f; });
  // The frame: u 0..1 over 64 texels, v0 0 at the tip, v1 1 at the root.
  const struct {
    int32_t flags;
    float texScaleX;
    // Column 2's tip and root (u, v).
    float tipU, tipV, rootU, rootV;
  } cases[] = {
      {0, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f},
      {0, 2.0f, 0.25f, 0.0f, 0.25f, 1.0f},
      // u from the terrain's first point: column 2 is point 5.
      {Skin_::SKIN_TERRAIN_U, 1.0f, 1.25f, 0.0f, 1.25f, 1.0f},
      {Skin_::SKIN_FLIP_V, 1.0f, 0.5f, 1.0f, 0.5f, 0.0f},
      // The tip's v follows the arch's thickness: column 2 is sin(2 pi / 9)
      // of the frame's height thick.
      {Skin_::SKIN_CUT_TIP | Skin_::SKIN_RISING | Skin_::SKIN_FALLING, 1.0f, 0.5f, 1.0f + std::sin(kPi * 2 / 9), 0.5f,
       1.0f},
      {Skin_::SKIN_CUT_TIP | Skin_::SKIN_FLIP_V | Skin_::SKIN_RISING | Skin_::SKIN_FALLING, 1.0f, 0.5f,
       -std::sin(kPi * 2 / 9), 0.5f, 0.0f},
      {Skin_::SKIN_SWAP_UV, 1.0f, 0.0f, 0.5f, 1.0f, 0.5f},
  };
  for (const auto& c : cases) {
    SceneryTerrainDeco& d = deco(10, 2, c.flags, 3, [&](SceneryTerrainDeco& o) { o.skinTexScale.x = c.texScaleX; });
    const Vertex& t = strip(d).knot(2, 0);
    const Vertex& r = strip(d).knot(2, 1);
    EXPECT_NEAR(t.u, c.tipU, 1e-5f) << "flags " << c.flags;
    EXPECT_NEAR(t.v, c.tipV, 1e-5f) << "flags " << c.flags;
    EXPECT_NEAR(r.u, c.rootU, 1e-5f) << "flags " << c.flags;
    EXPECT_NEAR(r.v, c.rootV, 1e-5f) << "flags " << c.flags;
    EXPECT_EQ(t.diffuse, 0u) << "the draw gives the colour";
  }
}

TEST_F(TerrainDecoTest, TheEditorsStillPreviewLeavesOutTheSlantAndTheBulge) {
  makeTerrain(20, 16, [](float x) { return 0.25f * x; });
  auto build = [&] {
    return &deco(8, 5, Skin_::SKIN_BULGE | Skin_::SKIN_NEGATE, 0, [](SceneryTerrainDeco& d) {
      d.zSlantRoot = 0.5f;
      d.zSlantLeaf = 2.0f;
    });
  };
  // In play: root z -0.5 x 32, tip z -2 x 32, the rows between pushed back by
  // the bulge on top of the slant's line.
  SceneryTerrainDeco& play = *build();
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(root(play, i).z, -16.0f);
    EXPECT_FLOAT_EQ(tip(play, i).z, -64.0f);
    for (int j = 1; j < 4; ++j) {
      const float line = -64.0f + 48.0f * float(j) / 4.0f;
      const float bulge = (std::sin(kPi / 4 + kPi / 2 * float(j) / 4.0f) - std::sin(kPi / 4)) * 32.0f;
      EXPECT_NEAR(strip(play).knot(i, j).z, line + bulge, 1e-4f) << i << ", " << j;
    }
  }
  EXPECT_NEAR(strip(play).knot(3, 2).z - (-40.0f), (1.0f - std::sqrt(2.0f) / 2) * 32.0f, 1e-4f);

  StillPreview still;
  SceneryTerrainDeco& editing = *build();
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 5; ++j) EXPECT_EQ(strip(editing).knot(i, j).z, 0.0f) << i << ", " << j;
}

TEST_F(TerrainDecoTest, ShortStripsAreDrawnWholeLongOnesOnlyNearTheView) {
  // 200 points 16 apart: local x -1592..1592; the terrain placed 100 to the right.
  makeTerrain(200, 16, [](float) { return 0.0f; });
  terrain.setPosition(100, 0, 0);
  camera->eye = V3(137, 0, -200);
  camera->target = V3(137, 0, 0);
  // The view 137 +- 200 is local -163..237: segments 89 to 114.
  const struct {
    int32_t columns, start, rows;
    uint32_t first, count;
  } cases[] = {
      {7, 0, 2, 0, 7},        // fewer than 8: whole, though far from the view
      {8, 0, 2, 0, 0},        // 8: clipped, and nothing of it is near the view
      {100, 60, 3, 20, 44},   // columns 89 - 60 - 9 = 20 to 114 - 60 + 9 = 63
      {100, 20, 2, 60, 40},   // 89 - 20 - 9 = 60 to the last column, 99
      {30, 100, 2, 0, 24},    // columns 0 to 114 - 100 + 9 = 23
  };
  for (const auto& c : cases) {
    SceneryTerrainDeco& d = deco(c.columns, c.rows, 0, c.start);
    recorder.draws.clear();
    strip(d).draw(&d);
    if (c.count == 0) {
      EXPECT_TRUE(recorder.draws.empty()) << c.columns << " from " << c.start;
      continue;
    }
    ASSERT_EQ(recorder.draws.size(), size_t(c.rows - 1)) << c.columns << " from " << c.start;
    for (int j = 0; j < c.rows - 1; ++j) {
      const auto& draw = recorder.draws[size_t(j)];
      EXPECT_EQ(draw.start, (uint32_t(c.columns * j) + c.first) * 2) << c.columns << " from " << c.start;
      EXPECT_EQ(draw.primitives, c.count * 2 - 2) << c.columns << " from " << c.start;
    }
  }
  // Without a camera every column is drawn.
  SceneryTerrainDeco& d = deco(100, 2, 0, 60);
  recorder.draws.clear();
  ScreenView::current = nullptr;
  strip(d).draw(&d);
  ScreenView::current = screen.get();
  ASSERT_EQ(recorder.draws.size(), 1u);
  EXPECT_EQ(recorder.draws[0].primitives, 198u);
}

TEST_F(TerrainDecoTest, FewerThanTwoColumnsOrRowsBuildAndDrawNothing) {
  makeTerrain(20, 16, [](float) { return 0.0f; });
  SceneryTerrainDeco& d = deco(1, 2, 0);
  EXPECT_EQ(strip(d).knotsX, 0);
  recorder.draws.clear();
  strip(d).draw(&d);
  EXPECT_TRUE(recorder.draws.empty());
  const auto lines = data.logLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "MeshSkinAnimated::animate(): Terrain decoration of 1 x 2 segments on 20 terrain points builds "
                      "nothing."),
            lines.end());

  // Settings that allow a grid build one; rows below 2 take it away again.
  d.skinSegmentsX = 6;
  d.rebuildStrip();
  EXPECT_EQ(strip(d).knotsX, 6);
  strip(d).draw(&d);
  EXPECT_EQ(recorder.draws.size(), 1u);
  d.skinSegmentsY = 0;
  d.rebuildStrip();
  EXPECT_EQ(strip(d).knotsX, 0);
  EXPECT_EQ(strip(d).width, 0.0f);
  // A terrain without points, or none at all, builds nothing either.
  d.skinSegmentsY = 2;
  terrain.resizeTerrain(0, 16);
  d.rebuildStrip();
  EXPECT_EQ(strip(d).knotsX, 0);
  d.pTerrain.set(nullptr);
  d.rebuildStrip();
  EXPECT_EQ(strip(d).knotsX, 0);
  recorder.draws.clear();
  strip(d).draw(&d);
  EXPECT_TRUE(recorder.draws.empty());
}

TEST_F(TerrainDecoTest, ReferencePictureOfAnArchAndABulgeOnASlope) {
  // A rising, rolling slope; an arched strip (rising and falling) on its
  // upper edge and a bulging, slanted one hanging from its lower edge.
  makeTerrain(48, 8, [](float x) { return -40.0f + 0.15f * x + 12.0f * std::sin(x / 40.0f); });
  terrain.setPosition(0, 35, 0);
  // The decoration stands on the terrain's point of its first column.
  auto place = [&](SceneryTerrainDeco& d, int edge) {
    const int32_t s = d.skinStartingSegmentX;
    d.setPosition(-terrain.totalWidth / 2 + float(s * 8), 35.0f + terrain.heights[edge][size_t(s)], 0);
  };
  SceneryTerrainDeco& arch = deco(40, 3, Skin_::SKIN_RISING | Skin_::SKIN_FALLING, 4, [](SceneryTerrainDeco& d) {
    d.skinTexScale = {0.5f, 1.5f};
    d.skinNudgeAbs.y = -4.0f;
  });
  place(arch, 0);
  const int32_t hanging = Skin_::SKIN_BULGE | Skin_::SKIN_LOWER_EDGE | Skin_::SKIN_TAPER_START | Skin_::SKIN_TAPER_END;
  SceneryTerrainDeco& bulge = deco(30, 6, hanging, 10, [](SceneryTerrainDeco& d) { d.zSlantLeaf = 0.6f; });
  bulge.color = 0xFFFFC0A0u;
  place(bulge, 1);

  renderFacingOrigin(arch, 200.0f, 0xFF102030u);
  bulge.render();
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "terrain_deco", kit.backBuffer()));
}


TEST_F(TerrainDecoTest, SixtyFourColumnsTaperRiseArchAndStayLevelPastTheTerrain) {
  makeTerrain(100, 8, [](float x) { return 0.3f * x; });
  SceneryTerrainDeco& taper = deco(64, 2, Skin_::SKIN_TAPER_START | Skin_::SKIN_UPRIGHT);
  EXPECT_NEAR(thickness(taper, 0), 0.0f, 1e-5f);
  EXPECT_NEAR(thickness(taper, 8), 0.75f * 32.0f, 1e-4f);
  for (int i = 16; i < 64; ++i) EXPECT_NEAR(thickness(taper, i), 32.0f, 1e-4f) << i;

  SceneryTerrainDeco& arch = deco(64, 2, Skin_::SKIN_RISING | Skin_::SKIN_FALLING | Skin_::SKIN_UPRIGHT);
  EXPECT_NEAR(thickness(arch, 0), 0.0f, 1e-4f);
  EXPECT_NEAR(thickness(arch, 63), 0.0f, 1e-4f);
  EXPECT_NEAR(thickness(arch, 31), 32.0f, 0.02f);
  EXPECT_NEAR(thickness(arch, 32), 32.0f, 0.02f);
  SceneryTerrainDeco& rise = deco(64, 2, Skin_::SKIN_RISING | Skin_::SKIN_UPRIGHT);
  EXPECT_NEAR(thickness(rise, 0), 0.0f, 1e-5f);
  EXPECT_NEAR(thickness(rise, 63), 32.0f, 1e-4f);
  for (int i = 1; i < 64; ++i) EXPECT_GT(thickness(rise, i), thickness(rise, i - 1)) << i;

  // From point 60 the strip's columns 40 on lie past point 99: level there.
  SceneryTerrainDeco& past = deco(64, 2, 0, 60);
  EXPECT_GT(root(past, 39).y, root(past, 38).y);
  for (int i = 40; i < 64; ++i) {
    EXPECT_FLOAT_EQ(root(past, i).y, root(past, 39).y) << i;
    EXPECT_FLOAT_EQ(root(past, i).x, 8.0f * float(i));
  }
}

TEST_F(TerrainDecoTest, StripsWithTerrainUFromPointsTenAndThirtyMatchWhereTheyMeet) {
  makeTerrain(100, 16, [](float x) { return 10.0f * std::sin(x / 50.0f); });
  SceneryTerrainDeco& first = deco(40, 2, Skin_::SKIN_TERRAIN_U, 10);
  SceneryTerrainDeco& second = deco(40, 2, Skin_::SKIN_TERRAIN_U, 30);
  for (int point = 30; point < 50; ++point)
    for (int row = 0; row < 2; ++row)
      EXPECT_FLOAT_EQ(strip(first).knot(point - 10, row).u, strip(second).knot(point - 30, row).u) << point;
  // Without the flag each strip starts its texture afresh.
  SceneryTerrainDeco& own = deco(40, 2, 0, 30);
  EXPECT_EQ(strip(own).knot(0, 0).u, 0.0f);
  EXPECT_NE(strip(second).knot(0, 0).u, 0.0f);
}

TEST_F(TerrainDecoTest, RefreshAnchorsTheStripOnItsTerrainInTheTerrainsFrame) {
  makeTerrain(50, 16, [](float x) { return 0.2f * x; });
  terrain.setPosition(300, 40, 0);
  // Point 12 from its anchor; the strip's first root on that point in the level.
  SceneryTerrainDeco& d = loaded(deco(10, 2, 0, 0), 12);
  EXPECT_EQ(d.skinStartingSegmentX, 12);
  EXPECT_EQ(d.position, terrain.getPoint(0, 12));
  const V3 world = transformCoord(root(d, 0), d.xform);
  const V3 expected = transformCoord(terrain.getPoint(0, 12), terrain.xform);
  EXPECT_NEAR(world.x, expected.x, 1e-3f);
  EXPECT_NEAR(world.y, expected.y, 1e-3f);
  // The lower edge with its bit.
  SceneryTerrainDeco& lower = loaded(deco(10, 2, Skin_::SKIN_LOWER_EDGE, 0), 12);
  EXPECT_EQ(lower.position, terrain.getPoint(1, 12));

  // Anchored left of the terrain: point 0; right of it: the last point.
  d.anchorPosition = V3(-5000, 0, 0);
  d.refresh();
  EXPECT_EQ(d.skinStartingSegmentX, 0);
  d.anchorPosition = V3(5000, 0, 0);
  d.refresh();
  EXPECT_EQ(d.skinStartingSegmentX, 49);
  // Moving slides the anchor along the terrain, point by point.
  d.anchorPosition = terrain.position + V3(-terrain.totalWidth / 2 + 16.0f * 20.25f, 0, 0);
  d.refresh();
  d.moveBy(48.0f, 7.0f, 0.0f);
  EXPECT_EQ(d.skinStartingSegmentX, 23);

  // A terrain of one point gives no strip and starts at 0.
  terrain.resizeTerrain(1, 16);
  d.refresh();
  EXPECT_EQ(d.skinStartingSegmentX, 0);
  EXPECT_EQ(strip(d).knotsX, 0);
}

TEST_F(TerrainDecoTest, ADecorationDiesWithItsTerrainAndIsNoLongerRefreshed) {
  makeTerrain(20, 16, [](float) { return 0.0f; });
  auto* own = new EditorTerrain();
  own->resizeTerrain(20, 16);
  SceneryTerrainDeco& d = deco(6, 2, 0);
  d.pTerrain.set(own);
  d.refresh();
  EXPECT_EQ(strip(d).knotsX, 6);
  own->release();
  EXPECT_TRUE(d.bDead);
  EXPECT_EQ(d.getTerrain(), nullptr);
  d.skinSegmentsX = 9;
  d.refresh();
  EXPECT_EQ(strip(d).knotsX, 6) << "a dead decoration keeps its strip as it was";
}

TEST_F(TerrainDecoTest, TheSwayMovesTipsAlikeAtATerrainPointAndNeverTheRoots) {
  makeTerrain(120, 16, [](float) { return 0.0f; });
  auto& a = loaded(deco<SceneryTerrainDecoAnimated>(40, 3, 0), 10);
  auto& b = loaded(deco<SceneryTerrainDecoAnimated>(40, 3, 0), 30);
  ASSERT_TRUE(strip(a).frozenGrid && strip(b).frozenGrid);
  const auto rest = [](SceneryTerrainDeco& d, int i, int j) {
    const Vertex& v = strip(d).frozenGrid[j * strip(d).knotsX + i];
    return V3(v.x, v.y, v.z);
  };
  const auto moved = [&](SceneryTerrainDeco& d, int i, int j) { return at(strip(d).knot(i, j)) - rest(d, i, j); };

  const double time = 1.3;
  a.tick(time, 0.02);
  b.tick(time, 0.02);
  for (int point = 30; point < 50; ++point) {
    const V3 ma = moved(a, point - 10, 0), mb = moved(b, point - 30, 0);
    EXPECT_NEAR(ma.x, mb.x, 1e-3f) << point;
    EXPECT_NEAR(ma.y, mb.y, 1e-3f) << point;
    const double p = 2.0 * double(kPi) * 16.0 * point / 768.0 + time;
    EXPECT_NEAR(ma.x, 10.0 * std::cos(p), 1e-3) << point;
    EXPECT_NEAR(ma.y, 1.0 * std::sin(p), 1e-3) << point;
    EXPECT_EQ(moved(a, point - 10, 2), V3()) << "the roots stay put";
  }
  // The middle row sways half as far, half a turn on.
  const double p = 2.0 * double(kPi) * 16.0 * 35 / 768.0 + time + double(kPi) / 2;
  EXPECT_NEAR(moved(a, 25, 1).x, 5.0 * std::cos(p), 1e-3);

  // No sway on the server, below detail 1, while invisible, or for a strip
  // never frozen.
  const auto still = [&](SceneryTerrainDecoAnimated& d) {
    d.tick(2.7, 0.02);
    for (int i = 0; i < strip(d).knotsX; ++i)
      if (!(moved(d, i, 0) == V3())) return false;
    return true;
  };
  {
    a.refresh();
    DecoServerScope server;
    EXPECT_TRUE(still(a));
  }
  {
    a.refresh();
    DecoDetailScope low(0);
    EXPECT_TRUE(still(a));
  }
  a.refresh();
  a.bVisible = false;
  EXPECT_TRUE(still(a));
  a.bVisible = true;
  EXPECT_FALSE(still(a));
  auto& unfrozen = deco<SceneryTerrainDecoAnimated>(8, 2, 0);
  unfrozen.tick(1.0, 0.02);
  EXPECT_EQ(strip(unfrozen).frozenGrid, nullptr);
}

TEST_F(TerrainDecoTest, ARotatorTurnsByItsRateTimesTheStepAndShowsFromDetailOne) {
  SceneryRotator fan;
  fan.rotationRate = 1.5f;
  fan.netPostReplicate();
  ASSERT_TRUE(fan.getImageQuad());
  for (int k = 0; k < 3; ++k) fan.tick(0.1 * k, 0.1);
  EXPECT_NEAR(fan.rotation.z, 0.45f, 1e-6f);
  SceneryRotator still;
  still.netPostReplicate();
  still.tick(0.0, 0.5);
  EXPECT_EQ(still.rotation.z, 0.0f);

  camera->eye = V3(0, 0, -200);
  camera->target = V3(0, 0, 0);
  {
    DecoDetailScope low(0);
    recorder.draws.clear();
    fan.render();
    EXPECT_TRUE(recorder.draws.empty());
  }
  DecoDetailScope high(1);
  recorder.draws.clear();
  fan.render();
  EXPECT_FALSE(recorder.draws.empty());
}

} // namespace terraindecotest

}  // namespace TerrainDecoTest

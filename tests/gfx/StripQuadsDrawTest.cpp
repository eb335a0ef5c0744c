// The strip quads drawn: a reference picture of a tapered ribbon along a
// curve, a tapering grid, a strip bent a quarter turn about its left end and
// a band along a curve in its own space.

#include <gtest/gtest.h>

#include <memory>

#include "gfx/BandQuad.h"
#include "gfx/GridQuad.h"
#include "gfx/RibbonQuad.h"
#include "gfx/StretchQuad.h"
#include "support/GoldenImage.h"
#include "StripQuadFixture.h"
#include "TestPaths.h"

namespace StripQuadsDrawTest {

namespace {

using StripQuadsDrawTest = gfxtest::StripQuadFixture<gfxtest::DrawingTest<GfxCore, TestScreen, 320, 192>>;

constexpr float kPi = 3.14159265358979f;
constexpr uint32_t kBackground = 0xFF182028;

TEST_F(StripQuadsDrawTest, ARibbonAGridABentStripAndABand) {
  // CubicPath takes a start, a start handle, an end and an end handle, not four control points.
  // The end handle is subtracted, so the second inner control point is (330 - 160, -20 + 120) =
  // (170, 100).
  const gfxtest::CubicPath curve(V3(), V3(120, 220, 0), V3(330, -20, 0), V3(160, -120, 0));
  auto ribbon = std::make_unique<RibbonQuad>(24);
  ribbon->pPath = &curve;
  ribbon->taperMix = 0.8f;
  ribbon->startFade = 1;
  ribbon->thicknessScale = 1.5f;
  ribbon->bTileByLength = true;
  ribbon->setSkin(&source);
  // The path, the taper, the fade, the thickness and the skin are set before this call, which lays
  // the strip out over the whole length of the curve.
  ribbon->layoutAlongPath(0, curve.getTotalLength(), 0, curve.getTotalLength());

  auto grid = std::make_unique<GridQuad>(8, 2);
  grid->setSkin(&source);
  grid->setThickness(300, 12, 80);

  auto strip = std::make_unique<StretchQuad>();
  strip->pTexture = sheet.get();
  strip->setTextureRect(source.pixelRect);
  strip->segments = 8;
  strip->rebuildBuffer();
  strip->setBend(kPi / 2);
  // The alignment puts the origin at the middle of the left end, the point that stays fixed while
  // the strip bends. An alignment is not redone by a later bend, so it comes after setBend.
  strip->setAlignment(4);

  const gfxtest::CubicPath bandPath(V3(-130, -30, 0), V3(120, 160, 0), V3(130, 10, 0), V3(140, -100, 0));
  auto band = std::make_unique<BandQuad>(&bandPath);
  band->setSegments(12);
  band->taperMix = 0.6f;
  band->split = 0.3f;
  band->bTileByLength = true;
  band->setSkin(&source);

  Renderable r1, r2, r3, r4;
  r1.setSkin(ribbon.get());
  r1.setPosition(-380, -20, 0);
  r2.setSkin(grid.get());
  r2.setPosition(210, 150, 0);
  r2.color = 0xFFFFE0C0;
  r3.setSkin(strip.get());
  r3.setScaleXY(2.0f);
  r3.setPosition(-360, -200, 0);
  r4.setSkin(band.get());
  r4.setPosition(220, -110, 0);
  r4.color = 0xC0FFFFFF;

  camera->tick(0, 0);
  kit.clear(kBackground);
  camera->apply();
  for (Renderable* r : {&r1, &r2, &r3, &r4}) r->render();
  // The grid has two rows of cells and gives two draws. With one each for the ribbon, the bent
  // strip and the band that makes five.
  EXPECT_EQ(recorder.draws.size(), 5u) << "one strip each, the grid one per row of cells";
  EXPECT_TRUE(matchesGolden(gfxtest::goldenFolder(), "strip_quads", kit.backBuffer()));
}

} // namespace

}  // namespace StripQuadsDrawTest

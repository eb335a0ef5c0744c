// The data that the build generates beside the programs, read back through the
// engine's own readers: the static configuration, and every sheet of the
// manifest as a picture sheet whose skins hold sprites of their kind; and the
// generator's outlined style for debugging, drawn in memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SheetPainter.h"
#include "SpriteKindTable.h"
#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "file/FileManager.h"
#include "file/MemoryFile.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/PictureTestKit.h"
#include "gfx/QelGraphics.h"
#include "gfx/Quad.h"
#include "gfx/SheetDescription.h"
#include "gfx/Texture.h"
#include "language/ResourceManifest.h"
#include "support/gfx/GfxEngineFixture.h"

namespace GeneratedPicturesTest {

namespace {

using gfxtest::GfxEngineTest;

ResourceManifest sourceManifest() {
  ResourceManifest manifest;
  UString error;
  const picturetest::Bytes text = picturetest::readFile(std::string(ZK5_SOURCE_DATA) + "/resources.manifest");
  EXPECT_TRUE(manifest.parse(std::string(text.begin(), text.end()), error)) << toUtf8(error);
  return manifest;
}

const ResourceManifest::SheetRow& sheetNamed(const ResourceManifest& manifest, const char16_t* name) {
  const auto it = std::find_if(manifest.sheets.begin(), manifest.sheets.end(),
                               [&](const ResourceManifest::SheetRow& s) { return s.name == name; });
  EXPECT_NE(it, manifest.sheets.end()) << toUtf8(name);
  return *it;
}

class GeneratedDataTest : public GfxEngineTest {
 protected:
  void SetUp() override {
    GfxEngineTest::SetUp();
    archive = getProgramFolder() + u"ZK5.dat";
    engine->pFileManager->useWad(archive);
    engine->pFileManager->useWad(archive + u".language");
  }

  // The sheet's texels as the loading screen makes it (from the archive).
  std::vector<uint32_t> sheetTexels(const UString& file, int& width) {
    Texture sheet(0, file);
    sheet.ensureCreated();
    width = sheet.realWidth;
    return texels(sheet);
  }

  // How many texels of the skin have an alpha over the least.
  static int seen(const std::vector<uint32_t>& t, int width, const ResourceManifest::SkinRow& r, uint32_t least = 16) {
    int n = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
      for (int x = r.left; x < r.left + r.width; ++x) n += (t[size_t(y) * size_t(width) + size_t(x)] >> 24) > least;
    return n;
  }

  UString archive;
  const ResourceManifest manifest = sourceManifest();
};

TEST_F(GeneratedDataTest, TheStaticConfigurationIsTheSourceTablesOwn) {
  const picturetest::Bytes written = picturetest::readFile(toUtf8(getProgramFolder()) + "ZK5.cfg.static");
  EXPECT_FALSE(written.empty());
  EXPECT_EQ(written, picturetest::readFile(std::string(ZK5_SOURCE_DATA) + "/ZK5.cfg.static"));
}

// Each sheet loads as the loading screen loads it: its description's skins,
// the picture of the description's size; a sheet with alpha draws something
// in every skin and nothing outside its skins; a JPEG has no alpha.
TEST_F(GeneratedDataTest, EverySheetLoadsWithASpriteInEachSkinAndNothingOutside) {
  ASSERT_GE(manifest.sheets.size(), 220u);
  for (const ResourceManifest::SheetRow& row : manifest.sheets) {
    SCOPED_TRACE(toUtf8(row.name));
    MemoryFile compiled(row.file + u".ini.preload", 0);
    SheetDescription description;
    UString problem;
    ASSERT_TRUE(description.fromBytes(compiled.block.data, compiled.block.size, problem)) << toUtf8(problem);
    Texture sheet(0, row.file);
    ASSERT_EQ(sheet.skins.size(), row.skins.size());
    for (size_t i = 0; i < sheet.skins.size(); ++i) {
      const auto* quad = dynamic_cast<const Quad*>(sheet.skins[i]);
      ASSERT_TRUE(quad);
      const ResourceManifest::SkinRow& r = row.skins[i];
      EXPECT_EQ(quad->pixelRect, (IntRect{r.left, r.top, r.top + r.height, r.left + r.width}));
    }
    if (MemoryImageFile::formatOf(row.file) == MemoryImageFile::Format::JPG) {
      EXPECT_FALSE(sheet.bHasAlpha);
      MemoryImageFile picture(row.file, 0);
      EXPECT_EQ(picture.width, row.width);
      EXPECT_EQ(picture.height, row.height);
      continue;
    }
    EXPECT_TRUE(sheet.bHasAlpha);
    int width = 0;
    const std::vector<uint32_t> t = sheetTexels(row.file, width);
    ASSERT_GE(width, row.width);
    ASSERT_GE(t.size(), size_t(width) * size_t(row.height));
    std::vector<bool> covered(t.size());
    for (size_t i = 0; i < row.skins.size(); ++i) {
      const ResourceManifest::SkinRow& r = row.skins[i];
      EXPECT_GT(seen(t, width, r), 20) << "skin " << i << " drawn";
      for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x) covered[size_t(y) * size_t(width) + size_t(x)] = true;
    }
    int stray = 0;
    for (int y = 0; y < row.height; ++y)
      for (int x = 0; x < row.width; ++x) {
        const size_t i = size_t(y) * size_t(width) + size_t(x);
        stray += !covered[i] && (t[i] >> 24) != 0;
      }
    EXPECT_EQ(stray, 0) << "transparent outside the skins";
  }
}

// The paint-job layers tint the ship where they are white: each is a white
// mask lying on the hull of the same bank frame, and the variants of a part
// cover it differently.
TEST_F(GeneratedDataTest, PaintJobLayersAreWhiteMasksOnTheHullOfEachBankFrame) {
  int width = 0;
  const std::vector<uint32_t> hull = sheetTexels(u"gfx/spaceship-plain.tga", width);
  std::set<std::vector<uint32_t>> masks;
  for (const char* part : {"fuselage-A", "fuselage-B", "fuselage-C", "fuselage-D", "pods-A", "pods-B", "pods-C",
                           "wing-A", "wing-B", "wing-C", "wing-D"}) {
    SCOPED_TRACE(part);
    const std::vector<uint32_t> mask = sheetTexels(fromUtf8(std::string("gfx/spaceship-paintjob-") + part + ".tga"), width);
    ASSERT_EQ(mask.size(), hull.size());
    int white = 0, notWhite = 0, offHull = 0;
    for (size_t i = 0; i < mask.size(); ++i) {
      if ((mask[i] >> 24) == 0) continue;
      (mask[i] == 0xFFFFFFFFu ? white : notWhite) += 1;
      offHull += (hull[i] >> 24) != 0xFF;
    }
    EXPECT_GT(white, 100);
    EXPECT_EQ(notWhite, 0);
    EXPECT_EQ(offHull, 0);
    EXPECT_TRUE(masks.insert(mask).second);
  }
  // The bank frames differ, the middle one level: its top and bottom halves mirror.
  const ResourceManifest::SheetRow& plain = sheetNamed(manifest, u"spaceshipClassicPlain");
  std::set<int> frames;
  for (const ResourceManifest::SkinRow& r : plain.skins) frames.insert(seen(hull, width, r));
  EXPECT_GT(frames.size(), 2u);
  const ResourceManifest::SkinRow& level = plain.skins[2];
  int asymmetric = 0;
  for (int y = 0; y < level.height / 2; ++y)
    for (int x = 0; x < level.width; ++x) {
      const uint32_t top = hull[size_t(level.top + y) * size_t(width) + size_t(level.left + x)];
      const uint32_t bottom = hull[size_t(level.top + level.height - 1 - y) * size_t(width) + size_t(level.left + x)];
      asymmetric += ((top >> 24) != 0) != ((bottom >> 24) != 0);
    }
  EXPECT_LT(asymmetric, level.width) << "the level frame's outline is nearly symmetric";
}

// The HUD's four count icons are pictures of their own that fill a sixth of
// their skins or more, and the heat gauge's layers grow redder from the first to the last.
TEST_F(GeneratedDataTest, TheHudsIconsDifferAndItsHeatLayersGrowRedder) {
  const ResourceManifest::SheetRow& hud = sheetNamed(manifest, u"hud");
  ASSERT_GE(hud.skins.size(), 8u);
  int width = 0;
  const std::vector<uint32_t> t = sheetTexels(hud.file, width);
  std::set<std::vector<uint32_t>> icons;
  for (size_t i = 4; i < 8; ++i) {
    const ResourceManifest::SkinRow& r = hud.skins[i];
    EXPECT_GT(seen(t, width, r), r.width * r.height / 6) << "icon " << i;
    std::vector<uint32_t> icon;
    for (int y = r.top; y < r.top + r.height; ++y)
      for (int x = r.left; x < r.left + r.width; ++x) icon.push_back(t[size_t(y) * size_t(width) + size_t(x)]);
    EXPECT_TRUE(icons.insert(icon).second) << "icon " << i;
  }
  const ResourceManifest::SheetRow& heat = sheetNamed(manifest, u"hudHeat");
  ASSERT_EQ(heat.skins.size(), 5u);
  const std::vector<uint32_t> layers = sheetTexels(heat.file, width);
  double redness = 0.0;
  for (size_t k = 0; k < heat.skins.size(); ++k) {
    const ResourceManifest::SkinRow& r = heat.skins[k];
    const uint32_t p = layers[size_t(r.top + r.height / 2) * size_t(width) + size_t(r.left + r.width / 2)];
    EXPECT_EQ(p >> 24, 0xFFu) << "layer " << k;
    const double red = double(p >> 16 & 0xFF), sum = red + double(p >> 8 & 0xFF) + double(p & 0xFF);
    EXPECT_GT(red / sum, redness) << "layer " << k;
    redness = red / sum;
  }
}

// Explosion and smoke frames are radial gradients that spread from frame to
// frame (the area they reach grows while they thin out), densest at the centre.
TEST_F(GeneratedDataTest, ExplosionAndSmokeFramesSpreadFromABrightCentre) {
  for (const char16_t* name : {u"explosion", u"smoke"}) {
    SCOPED_TRACE(toUtf8(name));
    const ResourceManifest::SheetRow& row = sheetNamed(manifest, name);
    int width = 0;
    const std::vector<uint32_t> t = sheetTexels(row.file, width);
    int previous = 0;
    for (const ResourceManifest::SkinRow& r : row.skins) {
      const int now = seen(t, width, r, 0);
      EXPECT_GE(now, previous);
      previous = now;
    }
    const ResourceManifest::SkinRow& first = row.skins.front();
    const uint32_t centre = t[size_t(first.top + first.height / 2) * size_t(width) + size_t(first.left + first.width / 2)];
    const uint32_t rim = t[size_t(first.top + first.height / 2) * size_t(width) + size_t(first.left + first.width / 4)];
    EXPECT_GT(centre >> 24, rim >> 24);
    EXPECT_GT(seen(t, width, row.skins.back(), 0), 2 * seen(t, width, first, 0));
  }
}

// An explosion's frames: a white-hot core first, then a fireball that cools
// from yellow through orange to red, the cooler the further out, and at the
// end fading grey smoke; the smoke sheet's frames are grey throughout.
TEST_F(GeneratedDataTest, ExplosionsFlashCoolThroughYellowOrangeAndRedIntoSmoke) {
  struct Rgba {
    double r, g, b, a;
  };
  auto at = [](const std::vector<uint32_t>& t, int width, const ResourceManifest::SkinRow& s, double fx, double fy) {
    const uint32_t p = t[size_t(s.top + int(fy * s.height)) * size_t(width) + size_t(s.left + int(fx * s.width))];
    return Rgba{double(p >> 16 & 0xFF), double(p >> 8 & 0xFF), double(p & 0xFF), double(p >> 24)};
  };
  // The share of green to red, averaged over the frame's visible fiery texels
  // (red well over blue), and the mean alpha and greyness of its texels.
  struct Look {
    double greenPerRed = 0, alpha = 0, fiery = 0, grey = 0;
  };
  auto look = [](const std::vector<uint32_t>& t, int width, const ResourceManifest::SkinRow& s) {
    Look l;
    int fiery = 0, seen = 0;
    for (int y = s.top; y < s.top + s.height; ++y)
      for (int x = s.left; x < s.left + s.width; ++x) {
        const uint32_t p = t[size_t(y) * size_t(width) + size_t(x)];
        const double a = p >> 24, r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
        if (a < 24) continue;
        ++seen;
        l.alpha += a;
        if (r > b + 60) {
          ++fiery;
          l.greenPerRed += g / std::max(1.0, r);
        } else if (std::max({r, g, b}) - std::min({r, g, b}) < 40) {
          l.grey += 1;
        }
      }
    if (fiery) l.greenPerRed /= fiery;
    if (seen) {
      l.fiery = double(fiery) / seen;
      l.grey /= seen;
      l.alpha /= seen;
    }
    return l;
  };
  const ResourceManifest::SheetRow& row = sheetNamed(manifest, u"explosion");
  int width = 0;
  const std::vector<uint32_t> t = sheetTexels(row.file, width);
  const size_t n = row.skins.size();
  ASSERT_GE(n, 8u);
  const Rgba core = at(t, width, row.skins[0], 0.5, 0.5);
  EXPECT_GT(core.r, 240);
  EXPECT_GT(core.g, 230);
  EXPECT_GT(core.b, 170) << "white-hot";
  // A fireball a third of the way: hot inside, red at its edge (the
  // outermost texel along a radius that is more than a quarter opaque).
  const ResourceManifest::SkinRow& fireball = row.skins[n / 3];
  const Rgba inner = at(t, width, fireball, 0.5, 0.5);
  Rgba edge{0, 0, 0, 0};
  for (int dx = fireball.width / 2 - 1; dx >= 0 && edge.a == 0; --dx) {
    const Rgba p = at(t, width, fireball, 0.5 + double(dx) / fireball.width, 0.5);
    if (p.a > 64) edge = p;
  }
  EXPECT_GT(inner.g / inner.r, 0.8) << "yellow to white at the centre";
  ASSERT_GT(edge.a, 0);
  EXPECT_LT(edge.g / edge.r, 0.35) << "red at the edge";
  // Cooling: the centre goes from white through yellow to orange, its green
  // and blue falling frame by frame while the fire lasts (past the half, the
  // smoke behind it shows through).
  Rgba previous = core;
  for (size_t k = 1; k <= n / 2; ++k) {
    const Rgba c = at(t, width, row.skins[k], 0.5, 0.5);
    EXPECT_LE(c.g / c.r, previous.g / previous.r + 1e-9) << "frame " << k;
    EXPECT_LE(c.b, previous.b) << "frame " << k;
    previous = c;
  }
  EXPECT_LT(previous.g / previous.r, 0.75) << "orange by half way";
  EXPECT_LT(previous.b, 80);
  const Look late = look(t, width, row.skins[n - 2]), last = look(t, width, row.skins[n - 1]);
  EXPECT_GT(late.grey, 0.8) << "smoke";
  EXPECT_LT(last.alpha, late.alpha) << "fading";
  EXPECT_GT(last.alpha, 0.0);
  // The smoke sheet stays smoke: grey in every frame.
  const ResourceManifest::SheetRow& smoke = sheetNamed(manifest, u"smoke");
  const std::vector<uint32_t> st = sheetTexels(smoke.file, width);
  for (const ResourceManifest::SkinRow& s : smoke.skins) {
    const Look l = look(st, width, s);
    EXPECT_EQ(l.fiery, 0.0);
    EXPECT_GT(l.grey, 0.95);
  }
}

// The ring meshes wrap their band round a circle, a few copies end to end:
// every column of a band sheet is the same from its top to its bottom, clear
// at both edges and brightest in the middle.
TEST_F(GeneratedDataTest, RingBandsAreTheSameAlongTheBandAndClearAtItsEdges) {
  for (const char16_t* name : {u"ringA", u"ringB", u"ringC", u"ringD"}) {
    SCOPED_TRACE(toUtf8(name));
    const ResourceManifest::SheetRow& row = sheetNamed(manifest, name);
    int width = 0;
    const std::vector<uint32_t> t = sheetTexels(row.file, width);
    const ResourceManifest::SkinRow& r = row.skins[0];
    auto at = [&](int x, int y) { return t[size_t(r.top + y) * size_t(width) + size_t(r.left + x)]; };
    int differing = 0;
    for (int y = 0; y < r.height; ++y)
      for (int x = 1; x < r.width; ++x) differing += at(x, y) != at(0, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(at(0, 0) >> 24, 0u);
    EXPECT_EQ(at(0, r.height - 1) >> 24, 0u);
    EXPECT_GT(at(0, r.height / 2) >> 24, 0xF0u);
    EXPECT_GT(at(0, r.height / 2) >> 24, at(0, r.height / 4) >> 24);
  }
}

// The water tentacle's strip repeats its picture along the arm over the whole
// texture: the picture fills its texture's width as the game pads it (to 256
// texels at least), so that a repeat shows the arm and nothing else; it is
// opaque across in every column but for its outermost texels, and its last
// column meets its first.
TEST_F(GeneratedDataTest, TheTentaclesArmIsOpaqueAcrossAndRepeatsSeamlesslyAlongItsTexture) {
  const ResourceManifest::SheetRow& row = sheetNamed(manifest, u"tentacle");
  engine->pQelGraphics->bSimulate256x256TextureHW = true;
  int width = 0;
  const std::vector<uint32_t> t = sheetTexels(row.file, width);
  ASSERT_EQ(row.skins.size(), 1u);
  const ResourceManifest::SkinRow& r = row.skins[0];
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.width, width) << "a repeat would show the texture's empty rest";
  auto at = [&](int x, int y) { return t[size_t(r.top + y) * size_t(width) + size_t(r.left + x)]; };
  auto channel = [](uint32_t p, int shift) { return int(p >> shift & 0xFF); };
  int clearInside = 0, seam = 0;
  for (int x = 0; x < r.width; ++x)
    for (int y = 2; y < r.height - 2; ++y) clearInside += channel(at(x, y), 24) < 0xF0;
  for (int y = 0; y < r.height; ++y)
    for (int shift : {0, 8, 16, 24})
      seam = std::max(seam, std::abs(channel(at(0, y), shift) - channel(at(r.width - 1, y), shift)));
  EXPECT_EQ(clearInside, 0);
  EXPECT_LE(seam, 8) << "the last column meets the first";
}

// An air bubble, drawn up to about its skin's size and many at once: nearly
// clear inside, so that a cluster of them stays see-through, with a rim that
// fades out over a few texels instead of a hard edge.
TEST_F(GeneratedDataTest, AirBubblesAreClearInsideWithASoftRim) {
  const ResourceManifest::SheetRow& row = sheetNamed(manifest, u"airBubble");
  ASSERT_GE(row.skins.size(), 2u) << "bubbles of several sizes take their own skins";
  int width = 0;
  const std::vector<uint32_t> t = sheetTexels(row.file, width);
  for (const ResourceManifest::SkinRow& r : row.skins) {
    auto alpha = [&](int x) { return int(t[size_t(r.top + r.height / 2) * size_t(width) + size_t(r.left + x)] >> 24); };
    // Along the middle row from the centre outwards: faint, then the rim, then clear.
    const int centre = alpha(r.width / 2);
    int rim = 0, rimAt = 0;
    for (int x = r.width / 2; x < r.width; ++x)
      if (alpha(x) > rim) {
        rim = alpha(x);
        rimAt = x;
      }
    EXPECT_LT(centre, 0x40);
    EXPECT_GT(rim, 2 * centre);
    int fading = 0;
    for (int x = rimAt + 1; x < r.width && alpha(x) > 0; ++x) fading += alpha(x) < rim;
    EXPECT_GE(fading, 2) << "the rim's outer edge is soft";
    EXPECT_EQ(alpha(r.width - 1), 0);
  }
}

// The Henperor's pictures: the trunk solid in the middle and clear in its
// corners; the legs mirror images of each other in outline; the wing held at its root,
// the skin's left edge, where the bent strip keeps it, and clear past its
// tip; the collar's frames each another ripple of the same fan.
TEST_F(GeneratedDataTest, TheHenperorsPartsFormItsFigure) {
  int width = 0;
  const auto alphaIn = [&](const std::vector<uint32_t>& t, const ResourceManifest::SkinRow& r, int x, int y) {
    return int(t[size_t(r.top + y) * size_t(width) + size_t(r.left + x)] >> 24);
  };
  const ResourceManifest::SheetRow& body = sheetNamed(manifest, u"henperorBody");
  const std::vector<uint32_t> b = sheetTexels(body.file, width);
  const ResourceManifest::SkinRow& trunk = body.skins[0];
  EXPECT_EQ(alphaIn(b, trunk, trunk.width / 2, trunk.height / 2), 255);
  EXPECT_EQ(alphaIn(b, trunk, trunk.width / 2, trunk.height / 4), 255) << "the head";
  for (const int x : {0, trunk.width - 1})
    for (const int y : {0, trunk.height - 1}) EXPECT_EQ(alphaIn(b, trunk, x, y), 0);

  const ResourceManifest::SheetRow& limbs = sheetNamed(manifest, u"henperorLimbs");
  ASSERT_EQ(limbs.skins.size(), 3u);
  const std::vector<uint32_t> l = sheetTexels(limbs.file, width);
  const ResourceManifest::SkinRow &left = limbs.skins[0], &right = limbs.skins[1], &wing = limbs.skins[2];
  ASSERT_EQ(left.width, right.width);
  EXPECT_LT(left.originAdjustX, 0);
  EXPECT_EQ(right.originAdjustX, -left.originAdjustX);
  EXPECT_GT(left.originAdjustY, 0) << "the legs hang below the trunk";
  int mirrored = 0, shown = 0;
  for (int y = 0; y < left.height; ++y)
    for (int x = 0; x < left.width; ++x) {
      mirrored += alphaIn(l, left, x, y) == alphaIn(l, right, right.width - 1 - x, y);
      shown += alphaIn(l, left, x, y) > 0;
    }
  EXPECT_GE(mirrored, left.width * left.height * 99 / 100);
  EXPECT_GT(shown, left.width * left.height / 6);
  EXPECT_EQ(alphaIn(l, wing, 0, wing.height / 2), 255);
  for (int y = 0; y < wing.height; ++y) EXPECT_EQ(alphaIn(l, wing, wing.width - 1, y), 0) << y;

  const ResourceManifest::SheetRow& collar = sheetNamed(manifest, u"ironchefApron");
  ASSERT_EQ(collar.skins.size(), 4u);
  const std::vector<uint32_t> c = sheetTexels(collar.file, width);
  for (size_t i = 0; i < collar.skins.size(); ++i) {
    const ResourceManifest::SkinRow& r = collar.skins[i];
    EXPECT_EQ(alphaIn(c, r, r.width / 2, r.height * 3 / 4), 255);
    EXPECT_EQ(alphaIn(c, r, 0, 0), 0);
    const ResourceManifest::SkinRow& next = collar.skins[(i + 1) % collar.skins.size()];
    int same = 0;
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x)
        same += c[size_t(r.top + y) * size_t(width) + size_t(r.left + x)] ==
                c[size_t(next.top + y) * size_t(width) + size_t(next.left + x)];
    EXPECT_LT(same, r.width * r.height * 9 / 10) << "frame " << i;
  }
}

// The backdrops that lie behind the Earth's descent and the water level:
// the sky lightens towards the haze at the bottom, the sea darkens into the
// deep, row by row on the whole, without blotches of another colour.
TEST_F(GeneratedDataTest, TheSkyLightensAndTheSeaDarkensDownwards) {
  for (const auto& [name, bLighter] : {std::pair{u"gfx/earthBG.jpg", true}, std::pair{u"gfx/underwaterBG.jpg", false}}) {
    SCOPED_TRACE(toUtf8(name));
    MemoryImageFile picture(name, 0);
    const int w = picture.width, h = picture.height;
    auto rowLight = [&](int y0) {
      double sum = 0.0;
      for (int y = y0; y < y0 + h / 8; ++y)
        for (int x = 0; x < w; ++x) {
          const uint32_t p = picture.pImageData[size_t(y) * size_t(w) + size_t(x)];
          sum += double(p >> 16 & 0xFF) + double(p >> 8 & 0xFF) + double(p & 0xFF);
        }
      return sum / (double(w) * double(h / 8));
    };
    for (int band = 0; band + 1 < 8; ++band) {
      const double upper = rowLight(band * h / 8), lower = rowLight((band + 1) * h / 8);
      if (bLighter) EXPECT_GT(lower, upper) << band;
      else EXPECT_LT(lower, upper) << band;
    }
    int bluest = 0;
    for (int i = 0; i < w * h; ++i) {
      const uint32_t p = picture.pImageData[size_t(i)];
      bluest += (p & 0xFF) >= (p >> 16 & 0xFF);
    }
    EXPECT_EQ(bluest, w * h) << "blue throughout, no reddish blotch";
  }
}

// The strips laid along terrains: solid along the bottom row, which lies on
// the terrain, clear along the top; the rock and ice solid in each column
// from the bottom up to one edge, whose height varies along the strip and
// meets itself across the seam where the strip repeats.
TEST_F(GeneratedDataTest, TerrainStripsAreSolidAtTheirRootAndEdgedAtTheirTip) {
  for (const auto& [name, bGrass] : {std::pair{u"caveTrims", false}, std::pair{u"underwaterRockTrims", false},
                                     std::pair{u"iceTrims", false}, std::pair{u"grass", true}}) {
    SCOPED_TRACE(toUtf8(name));
    const ResourceManifest::SheetRow& row = sheetNamed(manifest, name);
    int width = 0;
    const std::vector<uint32_t> t = sheetTexels(row.file, width);
    const ResourceManifest::SkinRow& r = row.skins[0];
    auto alpha = [&](int x, int y) { return int(t[size_t(r.top + y) * size_t(width) + size_t(r.left + x)] >> 24); };
    int lowest = r.height, highest = 0;
    std::vector<int> edge(size_t(r.width));
    for (int x = 0; x < r.width; ++x) {
      EXPECT_EQ(alpha(x, r.height - 1), 255) << x;
      EXPECT_EQ(alpha(x, 0), 0) << x;
      for (int y = r.height * 3 / 4; y < r.height; ++y) EXPECT_EQ(alpha(x, y), 255) << x << "," << y;
      int y = r.height - 1;
      while (y > 0 && alpha(x, y - 1) == 255) --y;
      edge[size_t(x)] = y;
      lowest = std::min(lowest, y);
      highest = std::max(highest, y);
      if (bGrass) continue;
      for (int above = 0; above < y; ++above) EXPECT_EQ(alpha(x, above), 0) << x << "," << above;
    }
    EXPECT_GE(highest - lowest, r.height / 8) << "a rough edge, not a flat block";
    if (!bGrass) {
      EXPECT_LE(std::abs(edge.front() - edge.back()), 3) << "the edge continues across the seam";
    }
  }
}

// The fan: every frame round, with its hub in the middle and its corners
// clear; the blade frames each turned a little further, the first the same
// as itself turned a quarter, so that the frames loop; the last frame the
// blades' see-through blur round the hub.
TEST_F(GeneratedDataTest, TheFansBladesTurnFrameByFrameAndBlurInItsLastFrame) {
  const ResourceManifest::SheetRow& row = sheetNamed(manifest, u"fan");
  ASSERT_GE(row.skins.size(), 3u);
  int width = 0;
  const std::vector<uint32_t> t = sheetTexels(row.file, width);
  auto alpha = [&](const ResourceManifest::SkinRow& r, int x, int y) {
    return int(t[size_t(r.top + y) * size_t(width) + size_t(r.left + x)] >> 24);
  };
  const size_t blades = row.skins.size() - 1;
  for (const ResourceManifest::SkinRow& r : row.skins) {
    ASSERT_EQ(r.width, r.height);
    EXPECT_EQ(alpha(r, r.width / 2, r.height / 2), 255);
    for (const int x : {0, r.width - 1})
      for (const int y : {0, r.height - 1}) EXPECT_EQ(alpha(r, x, y), 0);
  }
  const ResourceManifest::SkinRow& first = row.skins[0];
  const int n = first.width;
  int same = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) same += alpha(first, x, y) == alpha(first, n - 1 - y, x);
  EXPECT_GE(same, n * n * 97 / 100) << "a quarter turn brings the blades back";
  for (size_t i = 0; i + 1 < blades; ++i) {
    int moved = 0;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) moved += alpha(row.skins[i], x, y) != alpha(row.skins[i + 1], x, y);
    EXPECT_GT(moved, n * n / 20) << "frame " << i;
  }
  const ResourceManifest::SkinRow& blur = row.skins[blades];
  for (const int x : {n * 2 / 3, n * 3 / 4}) {
    EXPECT_GT(alpha(blur, x, n / 2), 40) << x;
    EXPECT_LT(alpha(blur, x, n / 2), 200) << x;
  }
}

// The egg shell: an egg standing taller than it is wide, opaque in its
// middle and clear in its corners; each frame, a further stage of damage,
// shows more dark cracks than the one before.
TEST_F(GeneratedDataTest, TheEggShellIsAnEggThatCracksFurtherFrameByFrame) {
  const ResourceManifest::SheetRow& row = sheetNamed(manifest, u"eggShell");
  ASSERT_GE(row.skins.size(), 2u);
  int width = 0;
  const std::vector<uint32_t> t = sheetTexels(row.file, width);
  int cracked = -1;
  for (size_t i = 0; i < row.skins.size(); ++i) {
    SCOPED_TRACE(i);
    const ResourceManifest::SkinRow& r = row.skins[i];
    auto texel = [&](int x, int y) { return t[size_t(r.top + y) * size_t(width) + size_t(r.left + x)]; };
    int left = r.width, right = 0, top = r.height, bottom = 0, dark = 0;
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x) {
        const uint32_t p = texel(x, y);
        if ((p >> 24) < 128) continue;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        // Dark texels well inside the shell's outline are cracks.
        const bool bInside = std::abs(x - r.width / 2) < r.width / 4 + r.width / 16 && std::abs(y - r.height / 2) < r.height / 4;
        dark += bInside && (p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF) < 3 * 0x60;
      }
    EXPECT_EQ(texel(r.width / 2, r.height / 2) >> 24, 0xFFu);
    EXPECT_EQ(texel(0, 0) >> 24, 0u);
    EXPECT_EQ(texel(r.width - 1, r.height - 1) >> 24, 0u);
    EXPECT_GT(bottom - top, (right - left) * 5 / 4) << "taller than wide";
    EXPECT_GT(dark, cracked) << "more cracked than the frame before";
    cracked = dark;
  }
}

// The kind of sprite follows from the sheet's name and folder.
TEST(SpriteKinds, ChosenFromTheNameAndFolder) {
  const struct {
    const char* file;
    const char* name;
    SpriteKind kind;
  } cases[] = {
      {"gfx/spaceship-plain.tga", "spaceshipClassicPlain", SpriteKind::PlayerHull},
      {"gfx/spaceship-paintjob-pods-B.tga", "spaceshipClassicPaintjobPodsB", SpriteKind::PaintPods},
      {"gfx/morbling.tga", "morbling", SpriteKind::Creature},
      {"gfx/morbling-eyes.tga", "morblingEyes", SpriteKind::Eyes},
      {"gfx/morblet-face-zk5.tga", "morbletFace", SpriteKind::Face},
      {"gfx/morblet-face-costume.tga", "morbletFaceCostume", SpriteKind::Face},
      {"gfx/crab5-body.tga", "bossCrab5Body", SpriteKind::CrabShell},
      {"gfx/crab5-tentacle.tga", "bossCrab5Tentacle", SpriteKind::CrabLimb},
      {"gfx/crab5-attachments.tga", "bossCrab5Attachments", SpriteKind::CrabClaw},
      {"gfx/jellyfish.tga", "jellyfish", SpriteKind::Jellyfish},
      {"gfx/jellyfishBoss.tga", "bossJellyfish", SpriteKind::Jellyfish},
      {"gfx/caveBoss.tga", "bossCave", SpriteKind::Vase},
      {"gfx/jellyfishBoss-tentacle.tga", "bossJellyfishTentacle", SpriteKind::Tentacle},
      {"gfx/tentacle.tga", "tentacle", SpriteKind::TentacleArm},
      {"gfx/bullet-bolt3.tga", "bulletBolt3", SpriteKind::Bolt},
      {"gfx/bulletIon.tga", "bulletIon", SpriteKind::Dot},
      {"gfx/satellite-microgun-bullet.tga", "satelliteMicrogunBullet", SpriteKind::Bolt},
      {"gfx/satellite-microgun.tga", "satelliteMicrogun", SpriteKind::GunSatellite},
      {"gfx/satellite-flugun-ammo.tga", "satelliteFlugunAmmo", SpriteKind::AmmoGauge},
      {"gfx/satellite-dock.tga", "dock", SpriteKind::Satellite},
      {"gfx/fan.tga", "fan", SpriteKind::Fan},
      {"gfx/eggShell.tga", "eggShell", SpriteKind::EggShell},
      {"gfx/cave-trims.tga", "caveTrims", SpriteKind::RockTrim},
      {"gfx/underwaterRockTrims.tga", "underwaterRockTrims", SpriteKind::RockTrim},
      {"gfx/iceTrim.tga", "iceTrims", SpriteKind::IceTrim},
      {"gfx/grass.tga", "grass", SpriteKind::Grass},
      {"gfx/sphereship5.tga", "sphereship5", SpriteKind::SphereShip},
      {"gfx/astronaut5.tga", "astronaut5", SpriteKind::Astronaut},
      {"gfx/electroBeam1.tga", "electroBeam1", SpriteKind::Beam},
      {"gfx/coin.tga", "coin", SpriteKind::Coin},
      {"gfx/explosion5b.tga", "explosion", SpriteKind::Explosion},
      {"gfx/debris-glass2.tga", "debrisGlass2", SpriteKind::DebrisShard},
      {"gfx/starfield5-zk3.jpg", "starfieldZK3", SpriteKind::Starfield},
      {"gfx/system/worldmap_ZK5.jpg", "worldmap", SpriteKind::Worldmap},
      {"gfx/underwaterBG.jpg", "underwaterBG", SpriteKind::DeepWater},
      {"gfx/storm1.jpg", "storm1", SpriteKind::Nebula},
      {"gfx/earthBG.jpg", "earthBG", SpriteKind::Sky},
      {"gfx/ringA.tga", "ringA", SpriteKind::Band},
      {"gfx/airbubble.tga", "airBubble", SpriteKind::AirBubble},
      {"gfx/portal.tga", "portal", SpriteKind::Ring},
      {"gfx/iceBoss-LUT.tga", "bossIceLUT", SpriteKind::IceFigure},
      {"gfx/henperor-limbs.tga", "henperorLimbs", SpriteKind::HenperorLimbs},
      {"gfx/ironchef-apron.tga", "ironchefApron", SpriteKind::HenperorCollar},
      {"gfx/gui/game/mousepointer.tga", "mousePointer", SpriteKind::Pointer},
      {"gfx/gui/game/panel.tga", "gui-game-panel", SpriteKind::Frame},
      {"gfx/gui/game/speechbubble.tga", "gui-game-speechBubble", SpriteKind::Bubble},
      {"gfx/gui/game/button.tga", "gui-game-button", SpriteKind::Button},
      {"gfx/gui/game/scoreboard.tga", "gui-game-scoreboard", SpriteKind::Panel},
      {"gfx/gui/game/hud.tga", "hud", SpriteKind::Hud},
      {"gfx/gui/game/hud-heat.tga", "hudHeat", SpriteKind::HeatGauge},
      {"gfx/gui/game/hud-touchscreen.tga", "hud-touchscreen", SpriteKind::Panel},
      {"gfx/logo5.tga", "logo", SpriteKind::Title},
      {"gfx/exhaust5.tga", "exhaustSpaceship", SpriteKind::Flame},
      {"gfx/explosion5a.tga", "smoke", SpriteKind::Smoke},
      {"gfx/system/editor_icons.tga", "editor_icons", SpriteKind::Icon},
      {"gfx/unheard-of.tga", "unheardOf", SpriteKind::Creature},
  };
  for (const auto& c : cases) EXPECT_EQ(SpriteKindTable::kindOf(c.file, c.name), c.kind) << c.name;
}

// The debugging style: each coloured sheet in a colour of its own, each skin
// filled, outlined all round and labelled with its index, so that no two
// skins of a sheet look the same; transparent outside the skins.
TEST(OutlinedStyle, EachSkinFilledOutlinedAndNumbered) {
  const ResourceManifest manifest = sourceManifest();
  std::set<uint32_t> sheetColours;
  for (const ResourceManifest::SheetRow& row : manifest.sheets) {
    if (row.look != ResourceManifest::SheetLook::Outlined) continue;
    SCOPED_TRACE(toUtf8(row.name));
    MemoryImageFile image(row.width, row.height);
    SheetPainter::paint(row, image, SheetPainter::Style::Outlined);
    auto at = [&](int x, int y) { return image.pImageData[size_t(y) * size_t(image.width) + size_t(x)]; };
    const ResourceManifest::SkinRow& first = row.skins[0];
    const uint32_t fill = at(first.left + first.width - 2, first.top + first.height - 2);
    const uint32_t outline = at(first.left, first.top);
    EXPECT_EQ(fill >> 24, 0xFFu);
    EXPECT_NE(fill, outline);
    EXPECT_TRUE(sheetColours.insert(fill).second) << "a colour of its own";
    std::set<std::vector<uint32_t>> drawn;
    std::vector<bool> covered(size_t(row.width) * size_t(row.height));
    for (const ResourceManifest::SkinRow& r : row.skins) {
      int outlineWrong = 0, label = 0, other = 0;
      std::vector<uint32_t> pixels;
      for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x) {
          covered[size_t(y) * size_t(row.width) + size_t(x)] = true;
          const uint32_t texel = at(x, y);
          pixels.push_back(texel);
          if (x == r.left || y == r.top || x == r.left + r.width - 1 || y == r.top + r.height - 1)
            outlineWrong += texel != outline;
          else if (texel != fill)
            (texel >> 24 == 0xFF && texel != outline ? label : other) += 1;
        }
      EXPECT_EQ(outlineWrong, 0);
      EXPECT_GT(label, 0);
      EXPECT_EQ(other, 0);
      EXPECT_TRUE(drawn.insert(pixels).second) << "labels tell the skins apart";
    }
    int stray = 0;
    for (size_t i = 0; i < covered.size(); ++i) stray += !covered[i] && (image.pImageData[i] >> 24) != 0;
    EXPECT_EQ(stray, 0);
  }
}

} // namespace

}  // namespace GeneratedPicturesTest

// The language and level archives that the build generated, and the logo of
// the main archive, read back through the engine's file manager and picture
// decoder: the flags drawn as their languages' flags, plain and highlighted.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "file/FileManager.h"
#include "file/MemoryFile.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/SheetDescription.h"
#include "support/file/TestCore.h"

namespace GeneratedArchivesTest {

namespace {

class GeneratedArchivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main = getProgramFolder() + u"ZK5.dat";
    core.pFileManager->useWad(main);
    core.pFileManager->useWad(main + u".language");
    core.pFileManager->useWad(main + u".levels");
  }

  // The names of one archive, in name order (without the archive's own, which
  // the file manager records too).
  std::vector<std::string> namesIn(const UString& archive) const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : core.pFileManager->wadEntries)
      if (entry.wadName == archive && name != archive) names.push_back(toUtf8(name));
    std::sort(names.begin(), names.end());
    return names;
  }

  SheetDescription description(const UString& picture) {
    MemoryFile preload(picture + u".ini.preload", 0);
    SheetDescription d;
    UString problem;
    EXPECT_TRUE(d.fromBytes(preload.block.data, preload.block.size, problem)) << toUtf8(problem);
    return d;
  }

  TestCore core;
  UString main;
};

uint32_t rgb(const MemoryImageFile& image, int x, int y) {
  return image.pImageData[size_t(y) * size_t(image.width) + size_t(x)] & 0xFFFFFFu;
}

// The level generator's archive, written after the data generator's.
TEST_F(GeneratedArchivesTest, TheLevelArchiveHoldsTheFourLevels) {
  const std::vector<std::string> expected = {"./levels/cave.lev", "./levels/earth.lev", "./levels/storm.lev",
                                             "./levels/water.lev"};
  EXPECT_EQ(namesIn(main + u".levels"), expected);
  for (const std::string& level : expected) EXPECT_GT(core.pFileManager->wadEntries.at(fromUtf8(level)).uncompressedSize, 0u);
}

TEST_F(GeneratedArchivesTest, TheLanguageArchiveHoldsTheFlagSheetWithItsDescription) {
  const std::vector<std::string> expected = {"gfx/system/languageflags.tga", "gfx/system/languageflags.tga.ini.preload"};
  EXPECT_EQ(namesIn(main + u".language"), expected);
}

// Flag k at skin 2k in the order en fr de it es ru he el pl ro pt ja ko: a
// point or two of each, at fractions of the flag, in its colours.
TEST_F(GeneratedArchivesTest, EachFlagIsItsLanguagesFlagAndItsHighlightIsLighterAndFramed) {
  const UString file = u"gfx/system/languageflags.tga";
  const SheetDescription sheet = description(file);
  ASSERT_EQ(sheet.skins.size(), 26u);
  MemoryImageFile image(file, 0);
  ASSERT_EQ(image.width, sheet.width);

  const struct {
    int flag;
    double fx, fy;
    uint32_t colour;
  } points[] = {
      {0, 0.5, 0.5, 0xC8102E},  {0, 0.1, 0.3, 0x012169},                           // en: red cross on blue
      {1, 0.15, 0.5, 0x0055A4}, {1, 0.5, 0.5, 0xFFFFFF}, {1, 0.85, 0.5, 0xEF4135},  // fr
      {2, 0.5, 0.15, 0x000000}, {2, 0.5, 0.5, 0xDD0000}, {2, 0.5, 0.85, 0xFFCE00},  // de
      {3, 0.15, 0.5, 0x009246}, {3, 0.85, 0.5, 0xCE2B37},                           // it
      {4, 0.5, 0.1, 0xAA151B},  {4, 0.5, 0.5, 0xF1BF00},                            // es
      {5, 0.5, 0.15, 0xFFFFFF}, {5, 0.5, 0.5, 0x0039A6}, {5, 0.5, 0.85, 0xD52B1E},  // ru
      {6, 0.5, 0.15, 0x0038B8}, {6, 0.1, 0.5, 0xFFFFFF},                            // he
      {7, 0.9, 0.05, 0x0D5EAF}, {7, 0.9, 0.17, 0xFFFFFF},                           // el: stripes
      {8, 0.5, 0.25, 0xFFFFFF}, {8, 0.5, 0.75, 0xDC143C},                           // pl
      {9, 0.15, 0.5, 0x002B7F}, {9, 0.5, 0.5, 0xFCD116}, {9, 0.85, 0.5, 0xCE1126},  // ro
      {10, 0.15, 0.5, 0x006600}, {10, 0.85, 0.5, 0xFF0000},                         // pt
      {11, 0.5, 0.5, 0xBC002D}, {11, 0.1, 0.1, 0xFFFFFF},                           // ja
      {12, 0.5, 0.3, 0xCD2E3A}, {12, 0.5, 0.7, 0x0047A0}, {12, 0.5, 0.05, 0xFFFFFF}, // ko
  };
  for (const auto& p : points) {
    SCOPED_TRACE(p.flag);
    const SheetSkinRecord& r = sheet.skins[size_t(2 * p.flag)];
    EXPECT_EQ(rgb(image, r.left + int(p.fx * r.width), r.top + int(p.fy * r.height)), p.colour);
  }

  std::set<std::vector<uint32_t>> flags;
  for (int k = 0; k < 13; ++k) {
    SCOPED_TRACE(k);
    const SheetSkinRecord& plain = sheet.skins[size_t(2 * k)];
    const SheetSkinRecord& lit = sheet.skins[size_t(2 * k + 1)];
    std::vector<uint32_t> texels;
    int lighter = 0, darker = 0;
    for (int y = 2; y < plain.height - 2; ++y)
      for (int x = 2; x < plain.width - 2; ++x) {
        const uint32_t a = rgb(image, plain.left + x, plain.top + y), b = rgb(image, lit.left + x, lit.top + y);
        texels.push_back(a);
        for (int shift = 0; shift < 24; shift += 8) {
          lighter += (b >> shift & 0xFF) > (a >> shift & 0xFF);
          darker += (b >> shift & 0xFF) < (a >> shift & 0xFF);
        }
      }
    EXPECT_TRUE(flags.insert(texels).second) << "a flag of its own";
    EXPECT_GT(lighter, 0);
    EXPECT_EQ(darker, 0);
    // Framed all round, and opaque.
    EXPECT_EQ(rgb(image, lit.left, lit.top), rgb(image, lit.left + lit.width - 1, lit.top + lit.height - 1));
    EXPECT_NE(rgb(image, lit.left, lit.top), rgb(image, plain.left, plain.top));
    EXPECT_EQ(image.pImageData[size_t(plain.top) * size_t(image.width) + size_t(plain.left)] >> 24, 0xFFu);
  }
}

TEST_F(GeneratedArchivesTest, TheLogoIsAnEmblemBesideTheMakersName) {
  const UString file = u"gfx/system/kolvenorstudios.tga";
  const SheetDescription sheet = description(file);
  ASSERT_EQ(sheet.skins.size(), 1u);
  MemoryImageFile image(file, 0);
  // Transparent at the corners, and more than the two tones of an outlined sheet.
  EXPECT_EQ(image.pImageData[0] >> 24, 0u);
  EXPECT_EQ(image.pImageData[size_t(image.width) * size_t(image.height) - 1] >> 24, 0u);
  std::set<uint32_t> colours;
  int emblem = 0, name = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint32_t texel = image.pImageData[size_t(y) * size_t(image.width) + size_t(x)];
      if (texel >> 24 == 0) continue;
      colours.insert(texel);
      (x < image.height ? emblem : name) += 1;
    }
  EXPECT_GE(colours.size(), 3u);
  EXPECT_GT(emblem, image.height * image.height / 3) << "the emblem fills its square";
  EXPECT_GT(name, 200) << "the name is written beside it";
}

} // namespace

}  // namespace GeneratedArchivesTest

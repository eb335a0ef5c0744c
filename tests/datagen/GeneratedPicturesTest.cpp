// The data that the build generates beside the programs, read back through the
// engine's own readers: the static configuration, and every outlined sheet of
// the manifest as a picture sheet whose skins are drawn as described.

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
#include "gfx/Quad.h"
#include "gfx/SheetDescription.h"
#include "gfx/Texture.h"
#include "gfx/PictureTestKit.h"
#include "language/ResourceManifest.h"
#include "support/gfx/GfxEngineFixture.h"

namespace {

using gfxtest::GfxEngineTest;

class GeneratedDataTest : public GfxEngineTest {
 protected:
  void SetUp() override {
    GfxEngineTest::SetUp();
    archive = getProgramFolder() + u"ZK5.dat";
    engine->pFileManager->useWad(archive);
  }

  // The files of the manifest's outlined sheets, which all lie in the main archive.
  std::vector<UString> pictures() const {
    ResourceManifest manifest;
    UString error;
    const picturetest::Bytes text = picturetest::readFile(std::string(ZK5_SOURCE_DATA) + "/resources.manifest");
    EXPECT_TRUE(manifest.parse(std::string(text.begin(), text.end()), error)) << toUtf8(error);
    std::vector<UString> names;
    for (const ResourceManifest::SheetRow& sheet : manifest.sheets) {
      if (sheet.look != ResourceManifest::SheetLook::Outlined) continue;
      EXPECT_EQ(sheet.archive, ResourceManifest::Archive::Main);
      const auto entry = engine->pFileManager->wadEntries.find(sheet.file);
      EXPECT_TRUE(entry != engine->pFileManager->wadEntries.end() && entry->second.wadName == archive)
          << toUtf8(sheet.file);
      names.push_back(sheet.file);
    }
    return names;
  }

  UString archive;
};

TEST_F(GeneratedDataTest, TheStaticConfigurationIsTheSourceTablesOwn) {
  const picturetest::Bytes written = picturetest::readFile(toUtf8(getProgramFolder()) + "ZK5.cfg.static");
  EXPECT_FALSE(written.empty());
  EXPECT_EQ(written, picturetest::readFile(std::string(ZK5_SOURCE_DATA) + "/ZK5.cfg.static"));
}

TEST_F(GeneratedDataTest, EveryPictureIsASheetInItsOwnColourWithEachSkinOutlinedAndLabelled) {
  const std::vector<UString> names = pictures();
  for (const char16_t* required : {u"gfx/gui/game/mousepointer.tga", u"gfx/gui/game/progressbar.tga"})
    EXPECT_NE(std::find(names.begin(), names.end(), UString(required)), names.end()) << toUtf8(required);

  std::set<uint32_t> sheetColours;
  for (const UString& name : names) {
    SCOPED_TRACE(toUtf8(name));
    MemoryFile compiled(name + u".ini.preload", 0);
    SheetDescription description;
    UString problem;
    ASSERT_TRUE(description.fromBytes(compiled.block.data, compiled.block.size, problem)) << toUtf8(problem);
    ASSERT_FALSE(description.skins.empty());

    // The sheet as the loading screen makes it: skins from the compiled
    // description, the texture filled from the picture (whose size must match).
    Texture sheet(0, name);
    ASSERT_EQ(sheet.skins.size(), description.skins.size());
    // A JPEG sheet has no alpha and its outline is blurred by the compression:
    // it is a JPEG of the sheet's size in its colour, without transparency.
    if (MemoryImageFile::formatOf(name) == MemoryImageFile::Format::JPG) {
      EXPECT_FALSE(sheet.bHasAlpha);
      MemoryImageFile picture(name, 0);
      ASSERT_EQ(picture.width, description.width);
      ASSERT_EQ(picture.height, description.height);
      EXPECT_FALSE(picture.bHasAlpha);
      continue;
    }
    EXPECT_TRUE(sheet.bHasAlpha);
    sheet.ensureCreated();
    const std::vector<uint32_t> got = texels(sheet);
    ASSERT_EQ(got.size(), size_t(sheet.realWidth) * size_t(sheet.realHeight));
    auto at = [&](int x, int y) { return got[size_t(y) * size_t(sheet.realWidth) + size_t(x)]; };

    const SheetSkinRecord& first = description.skins[0];
    const uint32_t fill = at(first.left + first.width - 2, first.top + first.height - 2);
    const uint32_t outline = at(first.left, first.top);
    EXPECT_EQ(fill >> 24, 0xFFu);
    EXPECT_EQ(outline >> 24, 0xFFu);
    EXPECT_NE(fill, outline);
    EXPECT_TRUE(sheetColours.insert(fill).second) << "a colour of its own";

    std::vector<bool> covered(size_t(description.width) * size_t(description.height));
    for (size_t i = 0; i < description.skins.size(); ++i) {
      SCOPED_TRACE(i);
      const SheetSkinRecord& r = description.skins[i];
      const auto* quad = dynamic_cast<const Quad*>(sheet.skins[i]);
      ASSERT_TRUE(quad);
      EXPECT_EQ(quad->pixelRect, (IntRect{r.left, r.top, r.top + r.height, r.left + r.width}));
      int outlineWrong = 0, label = 0, other = 0;
      for (int y = r.top; y < r.top + r.height; ++y) {
        for (int x = r.left; x < r.left + r.width; ++x) {
          covered[size_t(y) * size_t(description.width) + size_t(x)] = true;
          const bool edge = x == r.left || y == r.top || x == r.left + r.width - 1 || y == r.top + r.height - 1;
          const uint32_t texel = at(x, y);
          if (edge) outlineWrong += texel != outline;
          else if (texel != fill) (texel >> 24 == 0xFF && texel != outline ? label : other) += 1;
        }
      }
      EXPECT_EQ(outlineWrong, 0) << "outlined all round";
      EXPECT_GT(label, 0) << "labelled";
      EXPECT_EQ(other, 0);
    }
    int strayTexels = 0;
    for (int y = 0; y < description.height; ++y)
      for (int x = 0; x < description.width; ++x)
        strayTexels += !covered[size_t(y) * size_t(description.width) + size_t(x)] && at(x, y) >> 24 != 0;
    EXPECT_EQ(strayTexels, 0) << "transparent outside the skins";
  }
}

// The labels tell the skins of a sheet apart: no two draw the same.
TEST_F(GeneratedDataTest, TheSkinsOfASheetCarryDifferentLabels) {
  for (const UString& name : pictures()) {
    SCOPED_TRACE(toUtf8(name));
    MemoryImageFile picture(name, 0);
    MemoryFile compiled(name + u".ini.preload", 0);
    SheetDescription description;
    UString problem;
    ASSERT_TRUE(description.fromBytes(compiled.block.data, compiled.block.size, problem));
    ASSERT_EQ(picture.width, description.width);
    ASSERT_EQ(picture.height, description.height);
    std::set<std::vector<uint32_t>> drawn;
    for (const SheetSkinRecord& r : description.skins) {
      std::vector<uint32_t> pixels;
      // The whole skin: a larger label reaches beyond its top-left corner.
      for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x)
          pixels.push_back(picture.pImageData[size_t(y) * size_t(picture.width) + size_t(x)]);
      EXPECT_TRUE(drawn.insert(pixels).second);
    }
  }
}

} // namespace

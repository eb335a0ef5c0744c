// The glyph pages that the build generated, read back through the engine's
// file manager and picture decoder: the capitals' and small letters' tops on
// each font's lines, the page sizes, the empty positions and the symbols.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Format.h"
#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "file/FileManager.h"
#include "file/MemoryFile.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/SheetDescription.h"
#include "language/ResourceManifest.h"
#include "support/file/TestCore.h"

namespace GeneratedFontsTest {

namespace {

class GeneratedFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main = getProgramFolder() + u"ZK5.dat";
    core.pFileManager->useWad(main);
    core.pFileManager->useWad(main + u".1252");
    MemoryFile text(ResourceManifest::kArchiveFileName, 0);
    UString error;
    ASSERT_TRUE(manifest.parse(std::string_view(reinterpret_cast<const char*>(text.block.data), text.block.size), error))
        << toUtf8(error);
  }

  // One decoded page and its skins.
  struct Page {
    std::unique_ptr<MemoryImageFile> image;
    SheetDescription description;
  };
  Page page(const UString& file) {
    Page p;
    MemoryFile preload(file + u".ini.preload", 0);
    UString problem;
    EXPECT_TRUE(p.description.fromBytes(preload.block.data, preload.block.size, problem)) << toUtf8(problem);
    p.image = std::make_unique<MemoryImageFile>(file, 0);
    return p;
  }
  // Every page of the stem, in order.
  std::vector<Page> pages(const UString& stem) {
    std::vector<Page> all;
    for (int i = 1;; ++i) {
      const UString file = formatString(u"gfx/font/1252/%s-%d.tga", stem, i);
      if (!core.pFileManager->exists(file)) break;
      all.push_back(page(file));
    }
    return all;
  }
  // The first row of the glyph with ink, or -1.
  static int firstInkRow(const Page& p, const SheetSkinRecord& s) {
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x)
        if (p.image->pImageData[size_t(s.top + y) * size_t(p.image->width) + size_t(s.left + x)] >> 24) return y;
    return -1;
  }

  TestCore core;
  UString main;
  ResourceManifest manifest;
};

TEST_F(GeneratedFontsTest, TheLettersSitOnTheirFontsLinesOnPagesOfAtMost512) {
  ASSERT_EQ(manifest.fonts.size(), 5u);
  for (size_t row = 0; row < manifest.fonts.size(); ++row) {
    const ResourceManifest::FontRow& font = manifest.fonts[row];
    SCOPED_TRACE(toUtf8(font.name));
    const std::vector<Page> all = pages(font.fileStem);
    ASSERT_FALSE(all.empty());
    // The glyphs of the positions in order, over the pages.
    std::vector<std::pair<const Page*, SheetSkinRecord>> glyphs;
    for (const Page& p : all) {
      EXPECT_LE(p.description.width, 512);
      EXPECT_LE(p.description.height, 512);
      for (const SheetSkinRecord& s : p.description.skins) glyphs.emplace_back(&p, s);
    }
    const int first = row == 0 ? 33 : 0;
    ASSERT_EQ(glyphs.size(), size_t(row == 0 ? 95 : 256));
    if (row == 0) {
      EXPECT_EQ(all.size(), 1u) << "the tiny font has one page";
    }
    const auto inkTop = [&](int position) {
      const auto& [p, s] = glyphs[size_t(position - first)];
      return firstInkRow(*p, s);
    };
    EXPECT_EQ(inkTop('H'), font.capitalTop);
    // The tiny font keeps both lines at the cell's top.
    if (row != 0) {
      EXPECT_NEAR(inkTop('x'), font.smallTop, 1);
    }
    EXPECT_GE(inkTop(0x7F), 0) << "the dotless i";
    if (row == 0) continue;
    for (int empty : {0, 0x1E, 32}) EXPECT_EQ(inkTop(empty), -1) << empty;
    for (int symbol : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15}) EXPECT_GE(inkTop(symbol), 0) << symbol;
    for (int accent : {0x60, 0xB4, 0x88, 0x98, 0xA8, 0xB0, 0xB8}) EXPECT_GE(inkTop(accent), 0) << accent;
  }
  const Page gui = page(u"gfx/font/font-tiny-GUIsymbols.tga");
  const Page editor = page(u"gfx/font/font-tiny-editorsymbols.tga");
  EXPECT_LE(gui.description.skins.size(), 32u);
  EXPECT_GE(firstInkRow(gui, gui.description.skins[2]), 0) << "the cross";
  EXPECT_EQ(firstInkRow(gui, gui.description.skins[0]), -1);
  EXPECT_FALSE(editor.description.skins.empty());
}

} // namespace

}  // namespace GeneratedFontsTest

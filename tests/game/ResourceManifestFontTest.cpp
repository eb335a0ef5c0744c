// The manifest's font and symbol-sheet rows: their fields, and each fault
// reported with its line.
#include <gtest/gtest.h>

#include <string>

#include "base/StringUtils.h"
#include "language/ResourceManifest.h"

namespace ResourceManifestFontTest {

namespace {

TEST(ResourceManifestFonts, ReadsFontAndSymbolRowsInOrder) {
  ResourceManifest m;
  UString error;
  // Font and symbol rows alternate here, yet parse sorts them into two lists that each keep the
  // text's order: "large", on the third line, is fonts[1].
  ASSERT_TRUE(m.parse("font tiny font-tiny tinyTex 3 1 0 0 1 1 0\n"
                      "symbols tinyGui gfx/font/gui.tga 0\n"
                      "font large font-large largeTex 12 -2 9 19 0 0 1\n"
                      "symbols tinyEditor gfx/font/editor.tga 128\n",
                      error))
      << toUtf8(error);
  ASSERT_EQ(m.fonts.size(), 2u);
  const ResourceManifest::FontRow& large = m.fonts[1];
  EXPECT_EQ(large.name, u"large");
  EXPECT_EQ(large.fileStem, u"font-large");
  EXPECT_EQ(large.pageName, u"largeTex");
  EXPECT_EQ(large.missingGlyphWidth, 12);
  // Spacing may be negative, unlike the missing glyph's width, whose -1 is a fault in the cases
  // below.
  EXPECT_EQ(large.glyphSpacing, -2);
  EXPECT_EQ(large.capitalTop, 9);
  EXPECT_EQ(large.smallTop, 19);
  EXPECT_FALSE(large.bUseCache);
  EXPECT_FALSE(large.bCacheClearWhite);
  EXPECT_TRUE(large.bComposites);
  // Lines count from 1 over rows of both kinds, so this is 3 and not the font's place among the
  // fonts.
  EXPECT_EQ(large.line, 3);
  // The flags of "tiny" are 1 1 0 against 0 0 1 for "large", so each flag is read once set and
  // once clear.
  EXPECT_TRUE(m.fonts[0].bUseCache && m.fonts[0].bCacheClearWhite && !m.fonts[0].bComposites);
  ASSERT_EQ(m.symbolSheets.size(), 2u);
  EXPECT_EQ(m.symbolSheets[0].name, u"tinyGui");
  EXPECT_EQ(m.symbolSheets[0].file, u"gfx/font/gui.tga");
  EXPECT_EQ(m.symbolSheets[0].firstCodePoint, 0);
  EXPECT_EQ(m.symbolSheets[1].firstCodePoint, 128);
  EXPECT_EQ(m.symbolSheets[1].line, 4);
}

TEST(ResourceManifestFonts, FaultsNameTheirLine) {
  // Where a case has two rows, the first is valid and the fault lies in its clash with the second.
  // Fonts clash when they share either the stem (s) or the page name (p), even if the other
  // differs. Names are shared by all the kinds of row shown: a sound and a font, or a font and a
  // symbol sheet, cannot both be "f" or "s". For the sizes, 256 is one past the limit, and "1x"
  // fails although it starts with a digit.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"font f s p 3 1 0 0 1 1", "line 1: expected font NAME STEM PAGES MISSING SPACING CAPITALTOP SMALLTOP CACHE WHITE COMPOSITES"},
      {"font f s p -1 1 0 0 1 1 1", "line 1: the font's sizes must be whole numbers up to 255 pixels"},
      {"font f s p 3 1 0 256 1 1 1", "line 1: the font's sizes must be whole numbers up to 255 pixels"},
      {"font f s p 3 1x 0 0 1 1 1", "line 1: the font's sizes must be whole numbers up to 255 pixels"},
      {"font f s p 3 1 0 0 2 1 1", "line 1: the cache flag '2' is not 0 or 1"},
      {"font f s p 3 1 0 0 1 yes 1", "line 1: the white flag 'yes' is not 0 or 1"},
      {"font f s p 3 1 0 0 1 1 -1", "line 1: the composites flag '-1' is not 0 or 1"},
      {"font f s p 3 1 0 0 1 1 1\nfont g s q 3 1 0 0 1 1 1", "line 2: the font's pages are already the font 'f' on line 1"},
      {"font f s p 3 1 0 0 1 1 1\nfont g t p 3 1 0 0 1 1 1", "line 2: the font's pages are already the font 'f' on line 1"},
      {"sound f sfx/f.ogg 0 2 - pop\nfont f s p 3 1 0 0 1 1 1", "line 2: the name 'f' is already used on line 1"},
      {"symbols s gfx/s.tga", "line 1: expected symbols NAME FILE FIRST"},
      {"symbols s gfx/s.png 0", "line 1: the file 'gfx/s.png' is not a .tga file"},
      {"symbols s gfx/s.tga 256", "line 1: the first code point '256' is not 0 to 255"},
      {"font s t p 3 1 0 0 1 1 1\nsymbols s gfx/s.tga 0", "line 2: the name 's' is already used on line 1"},
  };
  for (const auto& c : cases) {
    // A new manifest for each case, so the emptiness checked at the end is the work of this parse
    // alone.
    ResourceManifest m;
    UString error;
    EXPECT_FALSE(m.parse(c.text, error)) << c.text;
    EXPECT_EQ(toUtf8(error), c.error) << c.text;
    EXPECT_TRUE(m.fonts.empty() && m.symbolSheets.empty()) << c.text;
  }
}

} // namespace

}  // namespace ResourceManifestFontTest

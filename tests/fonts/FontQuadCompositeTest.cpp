// Composed letters: a base glyph with an accent glyph centred above or below
// it, for the code pages 1250 and 1252 when the language asks for them.

#include <gtest/gtest.h>

#include "FontFixture.h"

namespace FontQuadCompositeTest {

namespace {

using fonttest::FontTest;
using fonttest::glyphHeight;
using fonttest::glyphWidth;
using fonttest::kLowercaseLine;

using FontComposite = FontTest;

TEST_F(FontComposite, AccentsSitAboveTheLetterInCodePage1252) {
  FontQuad* f = font();
  const Skin* pageGlyphOfEacute = f->getSymbol(0x00E9)->pBaseQuad;
  ASSERT_NE(pageGlyphOfEacute, nullptr);
  f->addCompositeChars();

  struct Case {
    char16_t target, base, accent;
    int32_t offsetX, offsetY;
  };
  const int32_t autoSmall = glyphHeight(0xB4) - kLowercaseLine + 1;  // 0: the accent ends a pixel above row 3
  const Case cases[] = {
      // trunc((4 + 1 - 3) x 0.5) = 1.
      {0x00E9, u'e', 0x00B4, (glyphWidth('e') + 1 - glyphWidth(0xB4)) / 2, autoSmall},
      // Capitals: the uppercase line (0), so the accent stands above the cell.
      {0x00C9, u'E', 0x00B4, (glyphWidth('E') + 1 - glyphWidth(0xB4)) / 2, glyphHeight(0xB4) + 1},
      // (3 + 1 - 6) x 0.5 = -1.
      {0x00C4, u'A', 0x00A8, -1, glyphHeight(0xA8) + 1},
      // (5 + 1 - 7) x 0.5 = -0.5, truncated towards zero; cedillas have offset 0.
      {0x00C7, u'C', 0x00B8, 0, 0},
      {0x00E7, u'c', 0x00B8, (glyphWidth('c') + 1 - glyphWidth(0xB8)) / 2, 0},
      // The accented small i is built on the glyph at U+007F.
      {0x00ED, 0x007F, 0x00B4, (glyphWidth(0x7F) + 1 - glyphWidth(0xB4)) / 2, autoSmall},
      {0x00FF, u'y', 0x00A8, (glyphWidth('y') + 1 - glyphWidth(0xA8)) / 2, glyphHeight(0xA8) - kLowercaseLine + 1},
      {0x0178, u'Y', 0x00A8, (glyphWidth('Y') + 1 - glyphWidth(0xA8)) / 2, glyphHeight(0xA8) + 1},
      {0x00F1, u'n', 0x02DC, (glyphWidth('n') + 1 - glyphWidth(0x98)) / 2, glyphHeight(0x98) - kLowercaseLine + 1},
  };
  EXPECT_EQ(autoSmall, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(c.target));
    const FontSymbol& s = *f->getSymbol(c.target);
    EXPECT_EQ(s.pBaseQuad, f->getSymbol(c.base)->pBaseQuad);
    EXPECT_EQ(s.pAccentQuad, f->getSymbol(c.accent)->pBaseQuad);
    EXPECT_NE(s.pAccentQuad, nullptr);
    EXPECT_EQ(s.accentOffsetX, c.offsetX);
    EXPECT_EQ(s.accentOffsetY, c.offsetY);
    EXPECT_EQ(s.spacing, f->getSymbol(c.base)->spacing);
  }
  EXPECT_NE(f->getSymbol(0x00E9)->pBaseQuad, pageGlyphOfEacute) << "the page's own glyph gives way";
  // A composed letter measures as its base.
  EXPECT_EQ(f->measureTextRaw(true, nullptr, 0, u"\u00E9"), f->measureTextRaw(true, nullptr, 0, u"e"));
}

TEST_F(FontComposite, CodePage1250ComposesItsOwnTable) {
  language.setText(u"LANGUAGECODEPAGE", u"1250");
  FontQuad* f = font();
  const Skin* zDotPage = f->getSymbol(0x017C)->pBaseQuad;
  f->addCompositeChars();
  // Ogonek below with offset 0, acute and dot above computed.
  EXPECT_EQ(f->getSymbol(0x0105)->pBaseQuad, f->getSymbol(u'a')->pBaseQuad);
  EXPECT_EQ(f->getSymbol(0x0105)->pAccentQuad, f->getSymbol(0x02DB)->pBaseQuad);
  EXPECT_EQ(f->getSymbol(0x0105)->accentOffsetY, 0);
  EXPECT_EQ(f->getSymbol(0x0118)->pBaseQuad, f->getSymbol(u'E')->pBaseQuad);
  EXPECT_EQ(f->getSymbol(0x015B)->pAccentQuad, f->getSymbol(0x00B4)->pBaseQuad);
  EXPECT_EQ(f->getSymbol(0x015B)->accentOffsetY, glyphHeight(0xB4) - kLowercaseLine + 1);
  EXPECT_EQ(f->getSymbol(0x017B)->pAccentQuad, f->getSymbol(0x02D9)->pBaseQuad);
  EXPECT_EQ(f->getSymbol(0x00D3)->pBaseQuad, f->getSymbol(u'O')->pBaseQuad);
  // The small z with dot above keeps its page glyph.
  EXPECT_EQ(f->getSymbol(0x017C)->pBaseQuad, zDotPage);
  EXPECT_EQ(f->getSymbol(0x017C)->pAccentQuad, nullptr);
  // 1252's letters are not composed here.
  EXPECT_EQ(f->getSymbol(0x00E8)->pAccentQuad, nullptr);
}

TEST_F(FontComposite, NothingIsComposedUnlessTheLanguageAsks) {
  struct Case {
    const char16_t* codePage;
    const char16_t* composite;
  };
  for (const Case c : {Case{u"1252", u"No"}, Case{u"1252", u"yes"}, Case{u"1252", u""}, Case{u"1251", u"Yes"},
                       Case{u"1253", u"Yes"}}) {
    language.setText(u"LANGUAGECODEPAGE", c.codePage);
    language.setText(u"LANGUAGECOMPOSITECHARS", c.composite);
    FontQuad* f = font();
    f->addCompositeChars();
    for (int cp = 0; cp < 0x10000; ++cp) ASSERT_EQ(f->getSymbol(uint16_t(cp))->pAccentQuad, nullptr);
  }
}

TEST_F(FontComposite, ExplicitOffsetsAndMissingBases) {
  FontQuad* f = font();
  f->setCompositeChar(0x4E00, 'o', 0xB0, -4);
  EXPECT_EQ(f->getSymbol(0x4E00)->accentOffsetY, -4);
  EXPECT_EQ(f->getSymbol(0x4E00)->pBaseQuad, f->getSymbol(u'o')->pBaseQuad);
  // A base without a glyph: only the accent, centred over nothing.
  f->setCompositeChar(0x4E01, 0x4E02, 0xB4, FontQuad::AUTO_OFFSET);
  EXPECT_EQ(f->getSymbol(0x4E01)->pBaseQuad, nullptr);
  EXPECT_EQ(f->getSymbol(0x4E01)->accentOffsetX, (1 - glyphWidth(0xB4)) / 2);
  EXPECT_EQ(f->getSymbol(0x4E01)->accentOffsetY, glyphHeight(0xB4) + 1);
}

using FontCompositeDeathTest = FontTest;

// Glyph pages are the program's data: a first page that lacks an accent that
// the composed letters need is the damaged-file error naming the page's
// description.
TEST_F(FontCompositeDeathTest, APageWithoutTheAccentsIsADamagedFile) {
  FontQuad* f = font(1, false);
  Texture* shortPage = page(0, 0xA8);  // ends before the acute and the diaeresis
  shortPage->descriptionFile = u"fontA1.tga.ini.preload";
  f->addSourceTexture(shortPage, 0, false);
  EXPECT_EXIT(f->addCompositeChars(), testing::ExitedWithCode(255),
              "Error: Damaged file fontA1.tga.ini.preload \\(no glyph for the accent U\\+00b4\\)\\.");
}

} // namespace

}  // namespace FontQuadCompositeTest

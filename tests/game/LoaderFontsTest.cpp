// The font block of the loading screen: the glyph pages of the language's
// code page with the fallback to code page 1252, the code-point table, the
// symbol sheets and the five fonts built from their pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/Format.h"
#include "engine/ResourceManager.h"
#include "file/FileManager.h"
#include "file/MemoryFile.h"
#include "fonts/FontCache.h"
#include "fonts/FontQuad.h"
#include "fonts/FontSymbol.h"
#include "fonts/TextBlock.h"
#include "fonts/TextLabel.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "language/Language.h"
#include "game/LoaderFixture.h"

namespace LoaderFontsTest {

namespace {

using loadertest::ArchiveFile;
using loadertest::LoaderFixture;

// The tests read a null result as proof that nothing was registered under the name, as for a
// second page or a table file that a code page does not have.
QelBase* resource(const UString& name) { return qel->pResourceManager->find(false, name); }
// Null both when the name is unknown and when the resource is no texture, so check the result
// before use.
Texture* texture(const UString& name) { return dynamic_cast<Texture*>(resource(name)); }

class LoaderFonts : public LoaderFixture {
 protected:
  // The steps up to the language of the run, then that code page.
  void toCodePage(const char16_t* codePage) {
    // Must come first: stepTo drives the loader that it finds as the first child of the root's
    // context manager.
    root->initPreLoader();
    // Stops short of the font steps, so the code page written below is in place before they run.
    stepTo(428);
    Language& language = *qel->pLanguage;
    // Only the loaded text is replaced, not a language file. The index comes from the key map, and
    // at() throws if the key is missing.
    language.texts[0][size_t(language.keyMap.at(u"LANGUAGECODEPAGE"))] = codePage;
  }
};

TEST_F(LoaderFonts, EnglishBuildsTheFiveFontsFromTheArchiveOfCodePage1252) {
  toCodePage(u"1252");
  stepTo(440);
  FileManager& files = *FileManager::current();
  // Mounted and current are separate states: the code page's archive stays mounted although
  // lookups go back to the main archive.
  EXPECT_TRUE(files.existsWad(root->dataFilePath + u".1252"));
  EXPECT_EQ(files.currentWad, root->dataFilePath) << "the main archive is current again";

  // A page's resource name is the texture name of the font row plus the page number, here
  // fontSmallTex and 1.
  Texture* small1 = texture(u"fontSmallTex1");
  ASSERT_NE(small1, nullptr);
  EXPECT_EQ(small1->fileName, u"gfx/font/1252/font-small-1.tga");
  EXPECT_EQ(small1->textureFlags, 14);
  // The fixture packs page 1 only, and the end of the pages is no error once page 1 was found.
  EXPECT_EQ(resource(u"fontSmallTex2"), nullptr);
  EXPECT_EQ(resource(u"1252.codepointLUT"), nullptr) << "no table file for a built-in code page";
  Texture* gui = texture(u"fontTinyGUIsymbolsTex");
  Texture* editor = texture(u"fontTinyEditorSymbolsTex");
  ASSERT_TRUE(gui && editor);
  EXPECT_EQ(gui->textureFlags, 10);
  EXPECT_EQ(editor->fileName, u"gfx/font/font-tiny-editorsymbols.tga");

  // The numbers repeat the font rows of the fixture's manifest, column by column, so a change to
  // those rows must be made here too.
  const struct {
    FontQuad* member;
    const char16_t* name;
    int32_t spaceWidth, glyphSpacing, capitalTop, smallTop;
    bool bCache, bWhite;
    // A pattern filled with the raw font height: at 14 the small font's cache is named
    // fontSmallTex14px.
    const char16_t* cacheName;
  } fonts[] = {
      {root->fontTiny, u"fontTiny", 3, 1, 0, 0, true, true, u"<unknown>%dpx"},
      {root->fontSmall, u"fontSmall", 3, 1, 2, 4, true, true, u"fontSmallTex%dpx"},
      {root->fontSmallOutline, u"fontSmallOutline", 3, -1, 3, 5, true, false, u"fontSmallOutlineTex%dpx"},
      {root->fontMedium, u"fontMedium", 6, 1, 4, 9, true, true, u"fontMediumTex%dpx"},
      {root->fontLarge, u"fontLarge", 12, -2, 9, 19, false, false, u"fontLargeTex%dpx"},
  };
  for (const auto& f : fonts) {
    SCOPED_TRACE(toUtf8(f.name));
    ASSERT_NE(f.member, nullptr);
    EXPECT_EQ(resource(f.name), f.member);
    // The root's member and the named resource are one object, which hangs under the resource
    // holder.
    EXPECT_EQ(f.member->getParent(), root->resourceHolder);
    EXPECT_EQ(f.member->spaceWidth, f.spaceWidth);
    EXPECT_EQ(f.member->glyphSpacing, f.glyphSpacing);
    EXPECT_EQ(f.member->fontUppercaseLineRaw, f.capitalTop);
    EXPECT_EQ(f.member->fontLowercaseLineRaw, f.smallTop);
    EXPECT_EQ(f.member->bUseFontCache, f.bCache);
    EXPECT_EQ(f.member->bWhiteCacheBackground, f.bWhite);
    ASSERT_NE(f.member->pFontCache.get(), nullptr);
    EXPECT_EQ(f.member->pFontCache->cacheName, formatString(f.cacheName, f.member->fontHeightRaw));
    EXPECT_EQ(f.member->pFontCache->bWhiteBackground, f.bWhite);
    // Holds for the 256-glyph pages too, although they have a skin at position 32.
    EXPECT_EQ(f.member->getSymbol(u' ')->pBaseQuad, nullptr) << "the space is no glyph";
    // Glyph n is 8 + (n mod 7) high, so a page with at least seven glyphs reaches 14.
    EXPECT_EQ(f.member->fontHeightRaw, 14) << "the tallest glyph of the fixture's pages";
  }

  // The tiny font: its page from '!', the GUI symbols from U+0000 and the
  // editor symbols from U+0080, and no composed letters.
  FontQuad& tiny = *root->fontTiny;
  Texture* tiny1 = texture(u"fontTinyTex1");
  ASSERT_NE(tiny1, nullptr);
  // The tiny page starts at position 33, so a skin's index is the position less 33: '!' is skin 0
  // and 0x7F, position 127, is skin 94.
  EXPECT_EQ(tiny.getSymbol(u'!')->pBaseQuad, tiny1->skins[0]);
  EXPECT_EQ(tiny.getSymbol(0x7F)->pBaseQuad, tiny1->skins[94]);
  EXPECT_EQ(tiny.getSymbol(0x00)->pBaseQuad, gui->skins[0]);
  // Control codes are ordinary symbol positions in this font: a carriage return has the GUI symbol
  // 13.
  EXPECT_EQ(tiny.getSymbol(0x0D)->pBaseQuad, gui->skins[13]);
  EXPECT_EQ(tiny.getSymbol(0x1F)->pBaseQuad, gui->skins[31]);
  // The last number of a symbols row is its first position. The editor sheet starts at 128 and has
  // 16 glyphs, so it ends at 0x8F.
  EXPECT_EQ(tiny.getSymbol(0x80)->pBaseQuad, editor->skins[0]);
  EXPECT_EQ(tiny.getSymbol(0x8F)->pBaseQuad, editor->skins[15]);
  EXPECT_EQ(tiny.getSymbol(0xE9)->pBaseQuad, nullptr);
  EXPECT_EQ(tiny.getSymbol(0xE9)->pAccentQuad, nullptr);

  // The small font: page 1 from position 0 through code page 1252.
  FontQuad& small = *root->fontSmall;
  // The font carries the texture name of its row, not the name it is registered under.
  EXPECT_EQ(small.fontName, u"fontSmallTex");
  EXPECT_EQ(small.getSymbol(u'A')->pBaseQuad, small1->skins['A']);
  // Code page 1252 has the euro sign at 0x80. The page starts at position 0, so position and skin
  // index agree.
  EXPECT_EQ(small.getSymbol(0x20AC)->pBaseQuad, small1->skins[0x80]) << "the euro sign";
  EXPECT_EQ(small.getSymbol(u'!')->spacing, 1);
  EXPECT_EQ(root->fontLarge->getSymbol(u'!')->spacing, -2);
}

TEST_F(LoaderFonts, AccentedLettersAreTheirBaseWithTheAccentCentredOverOrUnderIt) {
  toCodePage(u"1252");
  stepTo(440);
  FontQuad& small = *root->fontSmall;
  Texture* page = texture(u"fontSmallTex1");
  ASSERT_NE(page, nullptr);
  // The index is the code page position, as this page starts at 0 and holds 256 glyphs.
  const auto width = [&](int n) { return int32_t(page->skins[size_t(n)]->width); };
  const auto height = [&](int n) { return int32_t(page->skins[size_t(n)]->height); };
  const struct {
    char16_t letter;
    int base, accent;
    int32_t offsetY;  // expected
  } cases[] = {
      {0x00E9, 'e', 0xB4, int32_t(height(0xB4) - 4 + 1)},   // é: a small letter
      {0x00C9, 'E', 0xB4, int32_t(height(0xB4) - 2 + 1)},   // É: a capital
      {0x00E7, 'c', 0xB8, 0},                              // ç: the cedilla at offset 0
      {0x00ED, 0x7F, 0xB4, int32_t(height(0xB4) - 4 + 1)},  // í: over the dotless i
      {0x00C5, 'A', 0xB0, int32_t(height(0xB0) - 2 + 1)},   // Å: the degree sign as the ring
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.letter));
    const FontSymbol& sym = *small.getSymbol(c.letter);
    EXPECT_EQ(sym.pBaseQuad, page->skins[size_t(c.base)]);
    EXPECT_EQ(sym.pAccentQuad, page->skins[size_t(c.accent)]);
    // Centring counts one extra pixel for the base, and the cast cuts toward zero. For É, 9 + 1 -
    // 3 halves to 3.5 and gives 3. For Å the ring is wider than the letter: 8 + 1 - 11 gives -1,
    // so it starts left of the base.
    EXPECT_EQ(sym.accentOffsetX, int32_t((width(c.base) + 1 - width(c.accent)) * 0.5));
    EXPECT_EQ(sym.accentOffsetY, c.offsetY);
  }
  // The other fonts compose as well.
  EXPECT_NE(root->fontLarge->getSymbol(0x00E9)->pAccentQuad, nullptr);
}

TEST_F(LoaderFonts, TheBarsOfTheMenuTextsEndLinesOfAWrappedTextBlock) {
  toCodePage(u"1252");
  stepTo(440);
  const struct {
    const char16_t* key;
    std::vector<UString> lines;
  } cases[] = {
      {u"CHANGELANGUAGETEXT", {u"Please restart the game", u"and select your new language."}},
      {u"NETGAMESUNAVAILABLE", {u"Internet games are not available.", u"Please run the Network Wizard", u"for a status update."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toUtf8(c.key));
    TextLabel label(V3(0.0f, 0.0f, 0.0f), qel->pLanguage->getText(c.key), root->fontSmall, 0xffffffff);
    // The width is far beyond the longest line: 33 characters of at most 12 pixels each stay under
    // 400. Line ends therefore come from the bars alone and not from wrapping.
    TextBlock block(label, 2000);
    std::vector<UString> lines;
    // The lines are the block's child labels in list order, and children of another type are
    // skipped.
    for (BasicLink* l = block.pFirstChild; l; l = l->pNext)
      if (auto* line = dynamic_cast<TextLabel*>(static_cast<QelBase*>(l))) lines.push_back(line->text);
    EXPECT_EQ(lines, c.lines);
  }
}

// Code page 1250 lacks the large font's pages: that font comes from 1252.
class LoaderFontsFallback : public LoaderFonts {
  // The base call writes the 1252 archive, which the large font needs because it is left out of
  // the 1250 pages below.
  void writeFontArchives() override {
    LoaderFonts::writeFontArchives();
    std::vector<ArchiveFile> pages;
    addGlyphPage(pages, "1250", "font-tiny", 1, 95);
    // Two pages of 128 glyphs in place of one of 256, so that page 2 has to start at position 128.
    addGlyphPage(pages, "1250", "font-small", 1, 128);
    addGlyphPage(pages, "1250", "font-small", 2, 128);
    addGlyphPage(pages, "1250", "font-small-outline", 1, 256);
    addGlyphPage(pages, "1250", "font-medium", 1, 256);
    writeArchive(mainArchive() + ".1250", pages);
  }
};

TEST_F(LoaderFontsFallback, AFontMissingFromTheCodePageComesFrom1252AndBothArchivesStayMounted) {
  toCodePage(u"1250");
  stepTo(440);
  FileManager& files = *FileManager::current();
  EXPECT_TRUE(files.existsWad(root->dataFilePath + u".1250"));
  EXPECT_TRUE(files.existsWad(root->dataFilePath + u".1252"));
  EXPECT_EQ(files.currentWad, root->dataFilePath);
  ASSERT_NE(texture(u"fontLargeTex1"), nullptr);
  EXPECT_EQ(texture(u"fontLargeTex1")->fileName, u"gfx/font/1252/font-large-1.tga");
  EXPECT_EQ(texture(u"fontSmallTex1")->fileName, u"gfx/font/1250/font-small-1.tga");
  EXPECT_EQ(texture(u"fontMediumTex1")->fileName, u"gfx/font/1250/font-medium-1.tga");
  EXPECT_EQ(texture(u"fontTinyTex1")->fileName, u"gfx/font/1250/font-tiny-1.tga");
  // Page 2 continues after page 1; the 1252 page maps through the 1250 table.
  Texture* small2 = texture(u"fontSmallTex2");
  ASSERT_NE(small2, nullptr);
  EXPECT_EQ(small2->textureFlags, 14);
  // 128 glyphs from each of the two pages.
  EXPECT_EQ(root->fontSmall->nextSymbolToLoad, 256);
  // Position 0xE0 is 224, and less the 128 glyphs of page 1 that is skin 96 of page 2.
  EXPECT_EQ(root->fontSmall->getSymbol(0x0155)->pBaseQuad, small2->skins[0xE0 - 128]) << "ŕ at 1250's 0xE0";
  Texture* large1 = texture(u"fontLargeTex1");
  // In code page 1252 this position is à. The glyph's meaning follows the language's table, not
  // the archive that the page came from.
  EXPECT_EQ(root->fontLarge->getSymbol(0x0155)->pBaseQuad, large1->skins[0xE0]) << "ŕ at 1250's 0xE0";
  // Code page 1250 has Ą as a glyph of its own at 0xA5, yet the composed form is expected here.
  const FontSymbol& aOgonek = *root->fontLarge->getSymbol(0x0104);
  EXPECT_EQ(aOgonek.pBaseQuad, large1->skins['A']) << "Ą is composed in 1250";
  EXPECT_EQ(aOgonek.pAccentQuad, large1->skins[0xB2]) << "the ogonek at 1250's 0xB2";
  EXPECT_EQ(aOgonek.accentOffsetY, 0);
}

// Neither the language's code page nor 1252 has the small font.
class LoaderFontsMissing : public LoaderFonts {
  // Does not call the base, whose 1252 archive would supply the small font and hide the failure.
  void writeFontArchives() override {
    for (const char* codePage : {"1250", "1252"}) {
      std::vector<ArchiveFile> pages;
      for (const char* stem : loadertest::kFontStems)
        if (std::string(stem) != "font-small") addGlyphPage(pages, codePage, stem, 1, 95);
      writeArchive(mainArchive() + "." + codePage, pages);
    }
  }
};

TEST_F(LoaderFontsMissing, AFontWithoutPageOneAnywhereIsFatal) {
  toCodePage(u"1250");
  // The tiny font's page exists and loads. The next step asks for the small font, the second row
  // of the manifest.
  stepTo(429);
  // The statement runs in a child process, so the exit does not end the test and this process's
  // loader stays at step 429.
  EXPECT_EXIT(loader()->loadStuff(false), testing::ExitedWithCode(255),
              "Could not find any 8-bit glyphs for font 'font-small'");
  EXPECT_EXIT(Loader::fontRes(u"fontSmallTex", u"", u"font-small", u"1252"), testing::ExitedWithCode(255),
              "Could not find any 8-bit glyphs for font 'font-small'");
}

// Code page "Korean": its pages and its code-point table file.
class LoaderFontsKorean : public LoaderFonts {
 protected:
  void writeFontArchives() override {
    LoaderFonts::writeFontArchives();
    std::vector<ArchiveFile> pages;
    for (const char* stem : loadertest::kFontStems)
      addGlyphPage(pages, "Korean", stem, 1, firstPageGlyphs(stem));
    // Entry n is n below 128 and a syllable from 128 on.
    std::vector<uint8_t> table(8 + 4 * 256);
    // The table has 1032 bytes, an 8-byte head and 256 entries of 4. A count of 257 would need
    // 1036, which makes the file damaged.
    const uint32_t count = bCutShort ? 257 : 256;
    std::memcpy(table.data() + 4, &count, 4);
    for (uint32_t n = 0; n < 256; ++n) {
      // The upper half of the entry is filled with noise: only the low 16 bits may count as the
      // code point, or the lookups of the test below would miss.
      const uint32_t entry = (n < 128 ? n : 0xAC00 + n) | 0xABCD0000u;
      std::memcpy(table.data() + 8 + 4 * n, &entry, 4);
    }
    pages.push_back({"gfx/font/Korean/Korean.codepointLUT.bin", table});
    writeArchive(mainArchive() + ".Korean", pages);
  }
  // Read while SetUp writes the archives, so setting it in a test body comes too late. A derived
  // fixture sets it in its override.
  bool bCutShort = false;
};

TEST_F(LoaderFontsKorean, TheTableIsReadOnceForAllFiveFonts) {
  toCodePage(u"Korean");
  stepTo(433);
  auto* table = dynamic_cast<MemoryFile*>(resource(u"Korean.codepointLUT"));
  ASSERT_NE(table, nullptr);
  int registered = 0;
  for (BasicLink* c = root->resourceHolder->pFirstChild; c; c = c->pNext)
    registered += c == static_cast<BasicLink*>(table);
  EXPECT_EQ(registered, 1);
  // The resource keeps the whole file, head included.
  ASSERT_EQ(table->block.size, 8u + 4u * 256u);
  // The count is at bytes 4 to 7, low byte first: 256 is 0x100, so byte 5 holds the 1.
  EXPECT_EQ(table->block.data[5], 1) << "256 entries";
  stepTo(440);
  Texture* small1 = texture(u"fontSmallTex1");
  EXPECT_EQ(small1->fileName, u"gfx/font/Korean/font-small-1.tga");
  // Entry 200 of the table names this syllable, so it gets skin 200 of the page.
  EXPECT_EQ(root->fontSmall->getSymbol(char16_t(0xAC00 + 200))->pBaseQuad, small1->skins[200]);
  EXPECT_EQ(root->fontSmall->getSymbol(u'A')->pBaseQuad, small1->skins['A']);
  EXPECT_EQ(root->fontSmall->getSymbol(0x00E9)->pAccentQuad, nullptr) << "no composed letters in Korean";
}

class LoaderFontsKoreanCutShort : public LoaderFontsKorean {
  void writeFontArchives() override {
    // Must be set before the base call, which builds the table from it.
    bCutShort = true;
    LoaderFontsKorean::writeFontArchives();
  }
};

TEST_F(LoaderFontsKoreanCutShort, ATableWhoseCountExceedsItsSizeIsADamagedFile) {
  toCodePage(u"Korean");
  // These steps run in the test's own process and must pass: loading the table does not fail yet,
  // the step after 435 does.
  stepTo(435);
  // The text is matched as a regular expression, hence the escaped dots.
  EXPECT_EXIT(loader()->loadStuff(false), testing::ExitedWithCode(255),
              "Damaged file gfx/font/Korean/Korean\\.codepointLUT\\.bin");
}

} // namespace

}  // namespace LoaderFontsTest

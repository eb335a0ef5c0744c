// Glyph pages: the code-page tables (checked against the C library's own
// conversion), the identity table of symbol pages, pages found by name,
// code-point tables of the code pages without a byte mapping, and the fatal
// checks of loading.

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "file/LittleEndian.h"
#include "file/MemoryFile.h"
#include "FontFixture.h"

namespace FontQuadPagesTest {

namespace {

using fonttest::FontTest;

// The code point of the byte in the code page as iconv converts it; -1 when
// the code page leaves the byte undefined.
int iconvCodePoint(const char* codePage, unsigned char byte) {
  iconv_t cd = iconv_open("UTF-16LE", codePage);
  if (cd == iconv_t(-1)) return -2;
  char in[1] = {char(byte)};
  char out[8] = {};
  char* pin = in;
  char* pout = out;
  size_t inLeft = 1, outLeft = sizeof out;
  const size_t r = iconv(cd, &pin, &inLeft, &pout, &outLeft);
  // Flush a character that the converter held back for a combining mark.
  const size_t flushed = r == size_t(-1) ? r : iconv(cd, nullptr, nullptr, &pout, &outLeft);
  iconv_close(cd);
  if (r == size_t(-1) || flushed == size_t(-1) || sizeof out - outLeft != 2) return -1;
  return int(uint8_t(out[0])) | int(uint8_t(out[1])) << 8;
}

// The byte's code point the fonts must use where iconv has none.
const std::map<std::string, std::map<int, int>> kUndefinedExceptions = {
    {"1253", {{0xAA, 0xF8F9}, {0xD2, 0xF8FA}, {0xFF, 0xF8FB}}},
    {"1255",
     {{0xCA, 0x05BA}, {0xD9, 0xF88D}, {0xDA, 0xF88E}, {0xDB, 0xF88F}, {0xDC, 0xF890}, {0xDD, 0xF891},
      {0xDE, 0xF892}, {0xDF, 0xF893}, {0xFB, 0xF894}, {0xFC, 0xF895}, {0xFF, 0xF896}}},
};

// A regular expression that matches the text literally.
std::string literally(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::strchr("\\^$.|?*+()[]{}", c)) out += '\\';
    out += c;
  }
  return out;
}

class FontPages : public FontTest {
 protected:
  // A code-point table resource: a word, the count, then the entries (high
  // halves set to show that they are not read).
  MemoryFile* codePointTable(const std::string& name, const std::vector<uint32_t>& entries, uint32_t count) {
    auto file = std::make_unique<MemoryFile>(u"", 0);
    file->block.allocate(uint32_t(8 + 4 * entries.size()));
    writeU32LE(file->block.data, 0xDEADBEEF);
    writeU32LE(file->block.data + 4, count);
    for (size_t k = 0; k < entries.size(); ++k) writeU32LE(file->block.data + 8 + 4 * k, entries[k] | 0xABCD0000u);
    residentMemoryFileBytes += int32_t(file->block.size);
    files.push_back(std::move(file));
    addResource(name, files.back().get());
    return files.back().get();
  }
  std::vector<std::unique_ptr<MemoryFile>> files;
};

TEST_F(FontPages, CodePagesMapBytesAsTheCLibraryDoes) {
  for (const std::string codePage : {"1250", "1251", "1252", "1253", "1255"}) {
    language.setText(u"LANGUAGECODEPAGE", UString(codePage.begin(), codePage.end()));
    FontQuad* f = font();
    Texture* p = pages.back().get();
    const auto exceptions = kUndefinedExceptions.find(codePage);
    int defined = 0;
    for (int b = 0; b < 256; ++b) {
      if (b == 32) continue;
      const int fromIconv = iconvCodePoint(("CP" + codePage).c_str(), uint8_t(b));
      ASSERT_NE(fromIconv, -2) << "iconv has no CP" << codePage;
      int expected = fromIconv;
      if (fromIconv < 0) {
        expected = b;
        if (exceptions != kUndefinedExceptions.end() && exceptions->second.count(b)) expected = exceptions->second.at(b);
      } else {
        ++defined;
      }
      EXPECT_EQ(f->getSymbol(uint16_t(expected))->pBaseQuad, p->skins[size_t(b)])
          << "code page " << codePage << ", byte 0x" << std::hex << b << " as U+" << expected;
    }
    EXPECT_GT(defined, 230) << codePage;
  }
}

TEST_F(FontPages, CodePageExamples) {
  struct Case {
    const char16_t* codePage;
    int byte, codePoint;
  };
  const Case cases[] = {
      {u"1252", 0x80, 0x20AC}, {u"1252", 0x81, 0x0081}, {u"1253", 0xAA, 0xF8F9},
      {u"1255", 0xCA, 0x05BA}, {u"1255", 0xFF, 0xF896}, {u"1251", 0xC0, 0x0410},
  };
  for (const Case& c : cases) {
    language.setText(u"LANGUAGECODEPAGE", c.codePage);
    FontQuad* f = font();
    EXPECT_EQ(f->getSymbol(uint16_t(c.codePoint))->pBaseQuad, pages.back()->skins[size_t(c.byte)])
        << "byte 0x" << std::hex << c.byte;
  }
}

TEST_F(FontPages, SymbolPagesUseTheIdentityWhateverTheLanguage) {
  language.setText(u"LANGUAGECODEPAGE", u"1251");
  FontQuad* f = font(1, false);
  // The tiny font's symbols: control code points and U+0080 upwards.
  Texture* gui = page(0, 32);
  Texture* editor = page(128, 128);
  f->addSourceTexture(gui, 0, true);
  f->addSourceTexture(editor, 128, true);
  EXPECT_EQ(f->getSymbol(0x0001)->pBaseQuad, gui->skins[1]);
  EXPECT_EQ(f->getSymbol(0x0080)->pBaseQuad, editor->skins[0]);
  EXPECT_EQ(f->getSymbol(0x00C0)->pBaseQuad, editor->skins[0x40]);
  EXPECT_EQ(f->getSymbol(0x0410)->pBaseQuad, nullptr);
  // Every loaded glyph hangs from its top-left corner.
  const Skin* s = editor->skins[5];
  EXPECT_EQ(s->origin.x, s->centre.x - s->width / 2);
  EXPECT_EQ(s->origin.y, s->centre.y + s->height / 2);
}

TEST_F(FontPages, PagesByNameContinueTheirNumbering) {
  FontQuad* f = font(1, false);
  Texture* first = page(0, 100);
  Texture* second = page(100, 156);
  addResource("fontTestTex1", first);
  addResource("fontTestTex2", second);
  // A third page under a name that breaks the row is never looked at.
  addResource("fontTestTex4", page(0, 10));
  f->addSourceTextures(u"fontTestTex");
  EXPECT_EQ(f->fontName, u"fontTestTex");
  EXPECT_EQ(f->getSymbol(u'A')->pBaseQuad, first->skins['A']);
  EXPECT_EQ(f->getSymbol(u'z')->pBaseQuad, second->skins['z' - 100]);
  EXPECT_EQ(f->getSymbol(0x20AC)->pBaseQuad, second->skins[0x80 - 100]);
  EXPECT_EQ(f->nextSymbolToLoad, 256);
  EXPECT_EQ(f->fontHeightRaw, 10);
  EXPECT_EQ(f->fontBaselineRaw, 8);

  // Without pages the name is still taken and nothing else changes.
  FontQuad* none = font(1, false);
  none->addSourceTextures(u"missing");
  EXPECT_EQ(none->fontName, u"missing");
  EXPECT_EQ(none->fontHeightRaw, 0);
}

TEST_F(FontPages, CodePointTablesNumberTheGlyphsOfTheirCodePage) {
  language.setText(u"LANGUAGECODEPAGE", u"Korean");
  std::vector<uint32_t> entries(300);
  for (size_t n = 0; n < entries.size(); ++n) entries[n] = uint32_t(0xAC00 + n);
  entries[65] = 'A';
  codePointTable("Korean.codepointLUT", entries, 300);
  FontQuad* f = font(1, false);
  Texture* main = page(0, 256);
  Texture* extra = page(256, 44, 8);
  addResource("fontKoTex1", main);
  addResource("fontKoTexExtra1", extra);
  f->addSourceTextures(u"fontKoTex");
  EXPECT_EQ(f->getSymbol(0xAC00)->pBaseQuad, main->skins[0]);
  EXPECT_EQ(f->getSymbol(u'A')->pBaseQuad, main->skins[65]);
  EXPECT_EQ(f->getSymbol(0xAC00 + 299)->pBaseQuad, extra->skins[43]);
  EXPECT_EQ(f->getSymbol(0xAC00 + 32)->pBaseQuad, nullptr) << "glyph number 32 is skipped here too";
  // Of the code points 0 to 255 only 'A' has a glyph here.
  EXPECT_EQ(f->fontBaselineRaw, 8);
  EXPECT_EQ(f->fontHeightRaw, 8);
}

using FontPagesDeathTest = FontPages;

TEST_F(FontPagesDeathTest, LoadingFaultsEndTheProgram) {
  const std::string function = "\n Function: FontQuad::addSourceTexture()\n File: FontQuad.cpp";
  auto assertion = [&](const std::string& statement, const std::string& fn) {
    return literally("Error: Assertion failed.\n Statement: " + statement + "\n Function: " + fn + "()\n File: FontQuad.cpp");
  };

  language.setText(u"LANGUAGECODEPAGE", u"1254");
  EXPECT_EXIT(font(), testing::ExitedWithCode(255), literally("Error: No LUT for codepage '1254'." + function));
  language.setText(u"LANGUAGECODEPAGE", u"1252");

  // A second glyph for a code point.
  EXPECT_EXIT(font()->addSourceTexture(page(0, 10), 0, false), testing::ExitedWithCode(255),
              assertion("sym->pBaseQuad==NULL", "FontQuad::addSourceTexture"));
  // More skins than the table has entries.
  EXPECT_EXIT(font(1, false)->addSourceTexture(page(1, 256), 1, false), testing::ExitedWithCode(255),
              assertion("nextSymbolToLoad+_pTexture->skins.size()<=codepage2unicodeEntries",
                        "FontQuad::addSourceTexture"));
  // A composition whose accent has no glyph.
  EXPECT_EXIT(font(1, false)->setCompositeChar(0xE9, 'e', 0xB4, FontQuad::AUTO_OFFSET), testing::ExitedWithCode(255),
              assertion("sym->pAccentQuad!=NULL", "FontQuad::setCompositeChar"));
}

TEST_F(FontPagesDeathTest, CodePointTableFaultsEndTheProgram) {
  language.setText(u"LANGUAGECODEPAGE", u"Japanese");
  auto addPages = [&] {
    FontQuad* f = font(1, false);
    addResource("fontJaTex1", page(0, 256));
    addResource("fontJaTexExtra1", page(256, 4, 11));
    f->addSourceTextures(u"fontJaTex");
  };
  std::vector<uint32_t> entries(260);
  for (size_t n = 0; n < entries.size(); ++n) entries[n] = uint32_t(0x3000 + n);
  entries[65] = 'A';  // a cell 8 pixels tall

  // An extra glyph taller than the cell.
  codePointTable("Japanese.codepointLUT", entries, 260);
  EXPECT_EXIT(addPages(), testing::ExitedWithCode(255),
              literally("Error: Assertion failed.\n Statement: sym->pBaseQuad->height<=fontHeightRaw\n"
                        " Function: FontQuad::addSourceTexture()"));
  // A table that claims more entries than it holds.
  codePointTable("Japanese.codepointLUT", entries, 261);
  EXPECT_EXIT(addPages(), testing::ExitedWithCode(255), "the code-point table is cut short");
  // No table at all.
  resources.erase(u"Japanese.codepointLUT");
  EXPECT_EXIT(addPages(), testing::ExitedWithCode(255),
              literally("Error: Could not find resource 'Japanese.codepointLUT'."));
}

} // namespace

}  // namespace FontQuadPagesTest

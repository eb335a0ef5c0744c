/*
 * Turns texture pages into a bitmap font and measures and draws texts with it. Loading maps each
 * page's skins through a code-page table to symbols and works out the font's metrics, composed
 * letters then borrow the glyphs of a base and an accent, and createCache comes last because it
 * needs the final height. Measuring and drawing both step through a text by getAdvance, which
 * keeps them in agreement. Drawing places accents one by one, then the letters from cache rows or
 * singly. Texts flagged for the system font go to a FontGDI made on first use.
 */
#include "fonts/FontQuad.h"

#include <algorithm>
#include <vector>

#include "base/ErrorManager.h"
#include "base/Format.h"
#include "file/LittleEndian.h"
#include "file/MemoryFile.h"
#include "fonts/CodePageTable.h"
#include "fonts/ColourMarkup.h"
#include "fonts/FontCache.h"
#include "fonts/FontCacheEntry.h"
#include "fonts/FontGDI.h"
#include "fonts/TextDrawListener.h"
#include "fonts/TextPlacement.h"
#include "gfx/QelGraphics.h"
#include "gfx/Quad.h"
#include "gfx/Renderable.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "object/EngineHooks.h"
#include "object/QelCore.h"

QEL_REGISTER_CLASS(FontQuad, QelBase, QEL_NO_FACTORY);

// A check whose failure shows the statement as written here.
#define FONT_CHECK(condition, text)                                            \
  do {                                                                         \
    if (!(condition)) [[unlikely]]                                             \
      ::ErrorManager::failedStatement(text, QEL_FUNCTION, __FILE__, __LINE__); \
  } while (0)

namespace {

// Glyph numbers are 16 bits wide: a code-point table has no use for more entries.
constexpr size_t kMostGlyphNumbers = 0x10000;
// The glyph number whose skin no character gets: the space is never a glyph.
constexpr uint16_t kSkippedGlyph = 32;
// Every glyph hangs down and to the right from its pen position.
constexpr int kGlyphAlignment = 7;

UString languageText(const UString& key) {
  return EngineHooks::languageText ? EngineHooks::languageText(key) : UString();
}

const QelGraphics* graphics() { return qelCore ? qelCore->pQelGraphics.get() : nullptr; }

// A resource of another type counts as missing, which ends the page search in addSourceTextures.
Texture* findTexture(const UString& name) {
  if (!EngineHooks::findResource) return nullptr;
  return dynamic_cast<Texture*>(EngineHooks::findResource(name));
}

// The code points of the glyph numbers from the code page's code-point table
// resource: a word the font does not read, the number of entries, then one
// word per entry whose low 16 bits are the code point (little-endian).
std::vector<char16_t> readCodePointTable(const UString& codePage) {
  const UString name = formatString(u"%s.codepointLUT", codePage);
  MemoryFile* file = EngineHooks::findResource ? dynamic_cast<MemoryFile*>(EngineHooks::findResource(name)) : nullptr;
  if (!file) QEL_FATAL(u"Could not find resource '%s'.", name);
  file->load();
  const DataBuffer& bytes = file->block;
  if (bytes.size < 8) QEL_FATAL(u"Damaged file %s (%s).", file->fileName, u"the code-point table has no entry count");
  const uint32_t count = readU32LE(bytes.data + 4);
  // Compared in 64 bits: a damaged count of 0x40000000 times 4 would wrap to 0 in 32 bits and
  // pass.
  if (uint64_t(count) * 4 > uint64_t(bytes.size - 8))
    QEL_FATAL(u"Damaged file %s (%s).", file->fileName, u"the code-point table is cut short");
  std::vector<char16_t> table(std::min<size_t>(count, kMostGlyphNumbers));
  for (size_t n = 0; n < table.size(); ++n) table[n] = char16_t(readU32LE(bytes.data + 8 + 4 * n) & 0xFFFF);
  return table;
}

// A composed letter: the target drawn as the base with the accent over it.
struct Composition {
  // The offset is the accent's height above the letter's pen position, or AUTO_OFFSET to have
  // setCompositeChar work it out from the metrics.
  char16_t target, base, accent;
  int32_t offset;
};

constexpr char16_t kAcute = 0x00B4, kOgonek = 0x02DB, kDotAbove = 0x02D9;

// The ogonek hangs below its letter and its glyph is drawn at the letter's own pen height, hence
// offset 0; the accents above a letter get a computed offset.
constexpr Composition kComposed1250[] = {
    {0x0104, u'A', kOgonek, 0},
    {0x0118, u'E', kOgonek, 0},
    {0x0106, u'C', kAcute, FontQuad::AUTO_OFFSET},
    {0x0143, u'N', kAcute, FontQuad::AUTO_OFFSET},
    {0x00D3, u'O', kAcute, FontQuad::AUTO_OFFSET},
    {0x015A, u'S', kAcute, FontQuad::AUTO_OFFSET},
    {0x0179, u'Z', kAcute, FontQuad::AUTO_OFFSET},
    {0x017B, u'Z', kDotAbove, FontQuad::AUTO_OFFSET},
    {0x0105, u'a', kOgonek, 0},
    {0x0119, u'e', kOgonek, 0},
    {0x0107, u'c', kAcute, FontQuad::AUTO_OFFSET},
    {0x0144, u'n', kAcute, FontQuad::AUTO_OFFSET},
    {0x00F3, u'o', kAcute, FontQuad::AUTO_OFFSET},
    {0x015B, u's', kAcute, FontQuad::AUTO_OFFSET},
    {0x017A, u'z', kAcute, FontQuad::AUTO_OFFSET},
};

// Code page 1252: per base letter the targets with grave, acute, circumflex,
// small tilde, diaeresis, ring and cedilla (0: none). U+007F is the glyph that
// the pages carry as the base of the accented small i.
constexpr char16_t kAccents1252[7] = {0x0060, 0x00B4, 0x02C6, 0x02DC, 0x00A8, 0x00B0, 0x00B8};
// Index of the cedilla in kAccents1252. Like the ogonek it belongs below the letter and takes
// offset 0.
constexpr int kCedilla = 6;
constexpr struct {
  char16_t base;
  char16_t targets[7];
} kComposed1252[] = {
    {u'A', {0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0}},
    {u'C', {0, 0, 0, 0, 0, 0, 0x00C7}},
    {u'E', {0x00C8, 0x00C9, 0x00CA, 0, 0x00CB, 0, 0}},
    {u'I', {0x00CC, 0x00CD, 0x00CE, 0, 0x00CF, 0, 0}},
    {u'N', {0, 0, 0, 0x00D1, 0, 0, 0}},
    {u'O', {0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0, 0}},
    {u'U', {0x00D9, 0x00DA, 0x00DB, 0, 0x00DC, 0, 0}},
    {u'Y', {0, 0x00DD, 0, 0, 0x0178, 0, 0}},
    {u'a', {0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0}},
    {u'c', {0, 0, 0, 0, 0, 0, 0x00E7}},
    {u'e', {0x00E8, 0x00E9, 0x00EA, 0, 0x00EB, 0, 0}},
    {0x007F, {0x00EC, 0x00ED, 0x00EE, 0, 0x00EF, 0, 0}},
    {u'n', {0, 0, 0, 0x00F1, 0, 0, 0}},
    {u'o', {0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0, 0}},
    {u'u', {0x00F9, 0x00FA, 0x00FB, 0, 0x00FC, 0, 0}},
    {u'y', {0, 0x00FD, 0, 0, 0x00FF, 0, 0}},
};

} // namespace

FontQuad::FontQuad() = default;

FontQuad::~FontQuad() = default;

// Sets the working metrics back to the raw ones. Loading pages changes just the raw values, so
// createCache calls this to bring the others up to date.
void FontQuad::onPresentationRestored() {
  fontHeight = fontHeightRaw;
  fontBaseline = fontBaselineRaw;
  fontUppercaseLine = fontUppercaseLineRaw;
  fontLowercaseLine = fontLowercaseLineRaw;
}

// ---- Glyph pages ---------------------------------------------------------------------

void FontQuad::addSourceTexture(Texture* texture, uint16_t firstGlyph, bool bIdentityTable) {
  QEL_ASSERT(texture);
  // With CONTINUE the numbering goes on from the page added before, so the order in which pages
  // are added decides which characters their glyphs stand for.
  if (firstGlyph != CONTINUE) nextSymbolToLoad = firstGlyph;

  // Declared out here because codepage2unicode may point into it until the loop over the skins is
  // done.
  std::vector<char16_t> codePointTable;
  const char16_t* codepage2unicode = nullptr;
  size_t codepage2unicodeEntries = CodePageTable::ENTRIES;
  if (bIdentityTable) {
    codepage2unicode = CodePageTable::identity();
  } else {
    const UString codePage = languageText(u"LANGUAGECODEPAGE");
    if (codePage == u"Korean" || codePage == u"Japanese") {
      codePointTable = readCodePointTable(codePage);
      codepage2unicode = codePointTable.data();
      codepage2unicodeEntries = codePointTable.size();
    } else {
      codepage2unicode = CodePageTable::find(codePage);
      if (!codepage2unicode) QEL_FATAL(u"No LUT for codepage '%s'.", codePage);
    }
  }
  // Checked for the whole page beforehand, since the loop reads the table without a check of its
  // own.
  FONT_CHECK(size_t(nextSymbolToLoad) + texture->skins.size() <= codepage2unicodeEntries,
             "nextSymbolToLoad+_pTexture->skins.size()<=codepage2unicodeEntries");
  // Kept so that setCompositeChar can name this page when an accent has no glyph.
  if (nextSymbolToLoad == 0) firstGlyphPage = texture;

  for (Skin* skin : texture->skins) {
    if (nextSymbolToLoad != kSkippedGlyph) {
      FontSymbol* sym = getSymbol(codepage2unicode[nextSymbolToLoad]);
      // Fails when two glyphs map to the same character, for example when a page is added twice.
      FONT_CHECK(sym->pBaseQuad == nullptr, "sym->pBaseQuad==NULL");
      sym->pBaseQuad = skin;
      skin->setAlignment(kGlyphAlignment);
      // The spacing is copied into the symbol here, so glyphSpacing must be set before the pages
      // are added; a later change does not reach loaded glyphs.
      sym->spacing = glyphSpacing;
      // Extra glyphs must fit into the cell of the code-page glyphs.
      if (nextSymbolToLoad >= 256)
        FONT_CHECK(sym->pBaseQuad->height <= float(fontHeightRaw), "sym->pBaseQuad->height<=fontHeightRaw");
    }
    // Counts for the skipped glyph as well, so the skins after it keep their places in the table.
    ++nextSymbolToLoad;
  }
  // Done once the page is complete, so the height check in the loop compares with the metrics from
  // before this page.
  recomputeMetrics();
}

// Takes the height from the tallest glyph among code points 0 to 255. Letters that a code page
// maps higher, such as U+0104, do not count. The baseline is the height of "A", else of "a", else
// of "0", and stays as it was when the font has none of them.
void FontQuad::recomputeMetrics() {
  int32_t tallest = 0;
  for (int codePoint = 0; codePoint < 256; ++codePoint) {
    const FontSymbol* sym = getSymbol(uint16_t(codePoint));
    if (sym->pBaseQuad) tallest = std::max(tallest, int32_t(sym->pBaseQuad->height));
  }
  fontHeightRaw = tallest;
  for (const char16_t c : {u'A', u'a', u'0'}) {
    if (const Skin* glyph = getSymbol(c)->pBaseQuad) {
      fontBaselineRaw = int32_t(glyph->height);
      break;
    }
  }
}

// Pages are numbered from 1 without gaps: with pages 1, 2 and 4 present, page 4 is not loaded. The
// extra pages restart the glyph numbers at 256, however many glyphs the main pages had.
void FontQuad::addSourceTextures(const UString& textureName) {
  fontName = textureName;
  for (int n = 1;; ++n) {
    Texture* page = findTexture(formatString(u"%s%d", textureName, n));
    if (!page) break;
    addSourceTexture(page, n == 1 ? 0 : CONTINUE, false);
  }
  for (int n = 1;; ++n) {
    Texture* page = findTexture(formatString(u"%sExtra%d", textureName, n));
    if (!page) break;
    addSourceTexture(page, n == 1 ? 256 : CONTINUE, false);
  }
}

// Needs the glyph pages loaded first, because composing reads the glyphs and metrics of the base
// letters. Code pages other than 1250 and 1252 get no composed letters.
void FontQuad::addCompositeChars() {
  if (languageText(u"LANGUAGECOMPOSITECHARS") != u"Yes") return;
  const UString codePage = languageText(u"LANGUAGECODEPAGE");
  if (codePage == u"1250") {
    for (const Composition& c : kComposed1250) setCompositeChar(c.target, c.base, c.accent, c.offset);
  } else if (codePage == u"1252") {
    for (const auto& row : kComposed1252)
      for (int k = 0; k < 7; ++k)
        if (row.targets[k]) setCompositeChar(row.targets[k], row.base, kAccents1252[k], k == kCedilla ? 0 : AUTO_OFFSET);
  }
}

// Replaces whatever glyph the target had. Sharing the base's skin and spacing gives the composed
// letter the same advance as its base, so the accent does not affect measuring.
void FontQuad::setCompositeChar(uint16_t target, uint16_t base, uint16_t accent, int32_t offset) {
  FontSymbol* sym = getSymbol(target);
  const FontSymbol* baseSym = getSymbol(base);
  sym->pBaseQuad = baseSym->pBaseQuad;
  sym->pAccentQuad = getSymbol(accent)->pBaseQuad;
  // The glyph pages are the program's data: a first page without the accent
  // is a damaged description, named as such.
  if (!sym->pAccentQuad && firstGlyphPage)
    firstGlyphPage->damagedDescription(formatString(u"no glyph for the accent U+%04x", uint32_t(accent)));
  FONT_CHECK(sym->pAccentQuad != nullptr, "sym->pAccentQuad!=NULL");
  const float baseWidth = sym->pBaseQuad ? sym->pBaseQuad->width : 0.0f;
  // Centres the accent over the base: widths of 10 and 5 give (10 + 1 - 5) / 2 = 3. An accent
  // wider than its letter gives a negative offset, 4 and 8 for instance -1.
  sym->accentOffsetX = int32_t((baseWidth + 1.0f - sym->pAccentQuad->width) * 0.5f);
  if (offset == AUTO_OFFSET) {
    // U+007F stands in for the small i and so is measured against the lowercase line too.
    const bool bSmall = (base >= u'a' && base <= u'z') || base == 0x007F;
    const int32_t line = bSmall ? fontLowercaseLineRaw : fontUppercaseLineRaw;
    offset = int32_t(sym->pAccentQuad->height - float(line) + 1.0f);
  }
  sym->accentOffsetY = offset;
  sym->spacing = baseSym->spacing;
}

void FontQuad::postLoad() {}

void FontQuad::setScreenMapped() {}

void FontQuad::createCache() {
  // The row height is fixed here from fontHeightRaw, so pages that could raise it must have been
  // added before.
  pFontCache = new FontCache(fontHeightRaw * Texture::getHQ2XFactor() + 1, bWhiteCacheBackground,
                             formatString(u"%s%dpx", fontName, fontHeightRaw));
  onPresentationRestored();
}

// Symbols live in blocks of 256 made on first use: U+0104 is entry 4 of block 1. The result is
// never null, and a character without a glyph gets an empty symbol. Blocks do not move once made,
// so callers may hold one symbol while asking for another.
FontSymbol* FontQuad::getSymbol(uint16_t codePoint) {
  std::unique_ptr<FontSymbol[]>& block = symbolBlocks[codePoint >> 8];
  if (!block) block = std::make_unique<FontSymbol[]>(256);
  return &block[codePoint & 0xFF];
}

int32_t FontQuad::getAdvance(const FontSymbol& symbol, bool bWithSpacing) const {
  // Widths are cut to whole pixels. A character without a glyph takes spaceWidth, whether it is a
  // space or just not in the font.
  const int32_t advance = symbol.pBaseQuad ? int32_t(symbol.pBaseQuad->width) : spaceWidth;
  return bWithSpacing ? advance + symbol.spacing : advance;
}

// ---- Measuring -----------------------------------------------------------------------

TextSizeRaw FontQuad::measureTextRaw(bool bTrailingSpacing, int32_t* limit, uint32_t textFlags, const UString& text) {
  if (textFlags & FLAG_SYSTEM_FONT) {
    if (limit) *limit = int32_t(text.size());
    return getGDIFont()->measureTextRaw(nullptr, nullptr, text);
  }
  TextSizeRaw size{0, fontHeightRaw};
  // For an empty text this wraps to a huge value, but the loop that uses it does not run.
  const size_t last = text.size() - 1;
  for (size_t i = 0; i < text.size(); ++i) {
    // The gap after the last letter can be left out: three letters 10 wide with spacing 2 measure
    // 36 with it and 34 without.
    const int32_t advance = getAdvance(*getSymbol(text[i]), bTrailingSpacing || i != last);
    // limit goes in as a width in pixels and comes out as a number of characters. With advances of
    // 12 and a limit of 25, two characters fit: limit becomes 2 and the width returned is 24.
    if (limit && size.width + advance > *limit) {
      *limit = int32_t(i);
      return size;
    }
    size.width += advance;
  }
  if (limit) *limit = int32_t(text.size());
  return size;
}

TextSize FontQuad::measureText(bool bTrailingSpacing, int32_t* limit, uint32_t textFlags, const UString& text) {
  if (textFlags & FLAG_SYSTEM_FONT) {
    if (limit) *limit = int32_t(text.size());
    return getGDIFont()->measureText(text);
  }
  const TextSizeRaw raw = measureTextRaw(bTrailingSpacing, limit, textFlags, text);
  return TextSize{float(raw.width), float(raw.height)};
}

// Pieces are measured with their trailing spacing, because the next piece follows after that gap.
// A text of nothing but marks has empty pieces, which add no width but give the font's height,
// while an empty text returns before anything is measured.
TextSizeRaw FontQuad::measureMarkedTextRaw(const UString& text) {
  TextSizeRaw size;
  if (text.empty()) return size;
  ColourMarkup::forEachPiece(text, ColourMarkup::DEFAULT_COLOUR, [&](const UString& piece, UColor) {
    const TextSizeRaw s = measureTextRaw(true, nullptr, 0, piece);
    size.width += s.width;
    size.height = std::max(size.height, s.height);
  });
  return size;
}

TextSize FontQuad::measureMarkedText(const UString& text) {
  const TextSizeRaw raw = measureMarkedTextRaw(text);
  return TextSize{float(raw.width), float(raw.height)};
}

// ---- Drawing -------------------------------------------------------------------------

V3 FontQuad::placementOffset(uint32_t textFlags, int32_t textWidth) const {
  return TextPlacement::offset(textFlags, textWidth, fontHeightRaw, fontUppercaseLineRaw, fontBaselineRaw);
}

// Texts of fewer than 4 characters are drawn glyph by glyph, as a cache row would save little and
// take up a row.
bool FontQuad::isCacheAllowed(uint32_t textFlags, const UString& text) const {
  const QelGraphics* g = graphics();
  return bUseFontCache && g && g->bEnableFontCache && !(textFlags & FLAG_NO_CACHE) && text.size() >= 4;
}

void FontQuad::drawText(Renderable* placer, uint32_t textFlags, const UString& text) {
  if (text.empty()) return;
  if (textFlags & FLAG_SYSTEM_FONT) {
    getGDIFont()->drawText(placer, textFlags, text);
    return;
  }
  // Measured without the gap after the last letter, so that centred and right-aligned texts line
  // up with their visible end.
  const int32_t width = measureTextRaw(false, nullptr, textFlags, text).width;

  // The pen: at the placement offset in the placer's space, in its colour.
  Renderable pen;
  pen.color = placer->color;
  pen.bDecoration = true;
  pen.position = placementOffset(textFlags, width);
  pen.postXform = placer->xform;
  pen.updateXform();
  TextDrawListener::report(*placer, pen, this, text, float(width), float(fontUppercaseLineRaw),
                           float(fontHeightRaw));

  // The accents first, each at its letter's pen position plus its offset.
  Renderable accentPen;
  // Accents are drawn separately even for cached texts, because the cache rows are filled from the
  // base glyphs alone. Their positions are relative to the pen's starting transform, so this must
  // come before the pen is moved along the text below.
  accentPen.color = pen.color;
  accentPen.bDecoration = true;
  accentPen.postXform = pen.xform;
  int32_t x = 0;
  for (const char16_t c : text) {
    const FontSymbol& sym = *getSymbol(c);
    if (sym.pAccentQuad) {
      accentPen.pSkin = sym.pAccentQuad;
      accentPen.position = V3(float(x + sym.accentOffsetX), float(sym.accentOffsetY), 0.0f);
      accentPen.updateXform();
      accentPen.render();
    }
    x += getAdvance(sym, true);
  }

  // Then the letters: a longer text from its cache rows, each drawn at the pen
  // and moving it on by the row's width; otherwise glyph by glyph.
  if (pFontCache && isCacheAllowed(textFlags, text)) {
    // The lookup is by the whole text, and drawing every row of the chain renews its stamps; a
    // text that is drawn each frame is therefore filled once and keeps its rows.
    FontCacheEntry* entry = pFontCache->findText(text);
    if (!entry) entry = pFontCache->addTextFromFontQuad(this, text);
    for (; entry; entry = entry->pNextLine) {
      entry->draw(&pen);
      // A row is as wide as the advances of its characters, spacing included, so the next one
      // continues where the next letter belongs.
      pen.position.x += entry->pQuad->width;
      pen.updateXform();
    }
    return;
  }
  const float startX = pen.position.x;
  x = 0;
  for (const char16_t c : text) {
    const FontSymbol& sym = *getSymbol(c);
    if (sym.pBaseQuad) {
      pen.pSkin = sym.pBaseQuad;
      // Worked out from the start each time, so characters without a glyph need no step of their
      // own: they only add to x.
      pen.position.x = startX + float(x);
      pen.updateXform();
      pen.render();
    }
    x += getAdvance(sym, true);
  }
}

void FontQuad::drawTextAt(float x, float y, float z, UColor colour, uint32_t textFlags, const UString& text) {
  Renderable placer;
  placer.color = colour;
  placer.setPosition(x, y, z);
  drawText(&placer, textFlags, text);
}

void FontQuad::drawTextWithShadow(Renderable* placer, uint32_t textFlags, const V3& shadowOffset,
                                  UColor shadowColour, const UString& text) {
  const QelGraphics* g = graphics();
  if (g && g->bTextShadows) {
    // The caller's placer is moved and recoloured in place for the shadow, then put back before
    // the text is drawn over it. The transform is updated after each move because drawText places
    // by it and not by the position.
    const V3 position = placer->position;
    const UColor colour = placer->color;
    placer->position = position + shadowOffset;
    placer->updateXform();
    placer->color = shadowColour;
    drawText(placer, textFlags, text);
    placer->position = position;
    placer->updateXform();
    placer->color = colour;
  }
  drawText(placer, textFlags, text);
}

void FontQuad::drawTextWithShadowAt(float x, float y, float z, UColor colour, const V3& shadowOffset,
                                    UColor shadowColour, const UString& text) {
  Renderable placer;
  placer.color = colour;
  placer.setPosition(x, y, z);
  drawTextWithShadow(&placer, FLAG_CENTRED | FLAG_BOTTOM_OF_CELL, shadowOffset, shadowColour, text);
}

void FontQuad::drawTextEllipsis(Renderable* placer, uint32_t textFlags, int32_t maxWidth, const UString& text) {
  // A text exactly maxWidth wide still fits and is drawn whole.
  if (measureText(false, nullptr, textFlags, text).width <= float(maxWidth)) {
    drawText(placer, textFlags, text);
    return;
  }
  const UString dots = u"...";
  const float dotsWidth = measureText(false, nullptr, textFlags, dots).width;
  // count is first the room left in pixels, then the number of characters that fit. With maxWidth
  // 100, dots 15 wide and letters of 10 without spacing, 85 pixels hold 8 letters. When the dots
  // alone are too wide, the room is negative, no letter of the bitmap font fits and just the dots
  // are drawn.
  int32_t count = int32_t(float(maxWidth) - dotsWidth);
  measureText(false, &count, textFlags, text);
  drawText(placer, textFlags, text.substr(0, size_t(count)) + dots);
}

FontGDI* FontQuad::getGDIFont() {
  // Made from the working height at the first request and then kept, so fontHeight must be set by
  // then and later changes do not reach it. The scale narrows the letters to three quarters and
  // leaves their height alone.
  if (!pGDIFont) pGDIFont = new FontGDI(fontHeight, V3(0.75f, 1.0f, 1.0f), u"Impact");
  return pGDIFont;
}

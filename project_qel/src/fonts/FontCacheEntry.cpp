/*
 * Fills one row of a cache texture and draws it. Both fill methods work on the texture's saved
 * picture in memory, then showAndUpload points the quad at the used part and copies the row to the
 * texture. They also stamp the row with the current frame, as draw does, and FontCache compares
 * that stamp with its time to live before it gives a row to another text. A row should be cleared
 * before it takes a new text, since clearing also undoes the chain of the old one.
 */
#include "fonts/FontCacheEntry.h"

#include <algorithm>

#include "base/ErrorManager.h"
#include "fonts/FontQuad.h"
#include "fonts/FontSymbol.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/Quad.h"
#include "gfx/Renderable.h"
#include "gfx/Texture.h"
#include "object/QelCore.h"

QEL_REGISTER_CLASS(FontCacheEntry, QelBase, QEL_NO_FACTORY);

namespace {

// A row's quad hangs down and to the right from its position.
constexpr int kRowAlignment = 7;

int32_t entryCurrentFrame() { return qelCore ? qelCore->frameNumber : 0; }

} // namespace

FontCacheEntry::FontCacheEntry(Texture* texture, int32_t rowMargin, const IntRect& bounds)
    : cacheBounds(bounds), margin(rowMargin) {
  Quad* quad = new Quad();
  pQuad = quad;
  quad->pTexture = texture;
  quad->setTextureRect(bounds);
}

FontCacheEntry::~FontCacheEntry() = default;

Texture* FontCacheEntry::texture() const { return pQuad->pTexture; }

void FontCacheEntry::clear() {
  FontCacheEntry* row = this;
  while (row) {
    row->texture()->getSavedSourceData()->clear(&row->cacheBounds, true);
    row->text.clear();
    row->bPrimaryLine = true;
    row->lastUsedFrame = FREE_FRAME;
    // The link is read before it is cut; otherwise the rest of the chain would be lost and its
    // rows would stay marked as continuations, which FontCache::allocateEntry passes over.
    FontCacheEntry* next = row->pNextLine;
    row->pNextLine = nullptr;
    row = next;
  }
}

int32_t FontCacheEntry::fillCacheFromFontQuad(FontQuad* font, const UString& characters) {
  const int32_t f = Texture::getHQ2XFactor();
  lastUsedFrame = entryCurrentFrame();
  int32_t pen = cacheBounds.left + margin;
  const int32_t top = cacheBounds.top;
  const int32_t limit = cacheBounds.right - margin;
  MemoryImageFile* image = texture()->getSavedSourceData();
  image->clear(&cacheBounds, font->bWhiteCacheBackground);

  int32_t numCharsBlitted = 0;
  for (const char16_t c : characters) {
    const FontSymbol& sym = *font->getSymbol(c);
    // The picture is f times the font's size, so advances are scaled. A negative spacing larger
    // than the glyph is wide counts as 0, so the pen never runs backwards.
    const int32_t advance = std::max(0, f * font->getAdvance(sym, true));
    // The pen must stay below the limit: in a row 256 wide with margin 1 it starts at 1 and the
    // limit is 255, so advances of 253 in total fit and 254 do not.
    if (pen + advance >= limit) break;
    if (sym.pBaseQuad) {
      const Quad* glyph = dynamic_cast<const Quad*>(sym.pBaseQuad);
      QEL_ASSERT(glyph!=NULL && glyph->pTexture!=NULL);
      MemoryImageFile* page = glyph->pTexture->getSavedSourceData();
      // A plain copy: a later glyph overwrites what an earlier one left under
      // it. Ink that would reach past the row is cut off.
      IntRect source = glyph->pixelRect;
      source.left = std::max(source.left, 0);
      source.top = std::max(source.top, 0);
      // Cut to the page and to the room left in the row: with the pen at 250 and the row ending at
      // 256, at most 6 columns are copied.
      source.right = std::min({source.right, page->width, source.left + cacheBounds.right - pen});
      source.bottom = std::min({source.bottom, page->height, source.top + cacheBounds.bottom - top});
      if (source.width() > 0 && source.height() > 0) {
        const IntPoint at{pen, top};
        image->blit(page, &source, &at);
      }
    }
    pen += advance;
    ++numCharsBlitted;
  }
  // FontCache::addTextFromFontQuad removes this many characters per round and would never end with
  // 0.
  QEL_ASSERT(numCharsBlitted>0);

  showAndUpload(image, IntRect{cacheBounds.left + margin, top, top + f * font->fontHeightRaw, pen});
  return numCharsBlitted;
}

// Writes just the alpha of the copied pixels, so the colour and the rest of the row come from the
// clearing done before the row was handed out.
void FontCacheEntry::fillCacheFromGDI(const uint32_t* pixels, int32_t width, int32_t height, const IntRect& source) {
  lastUsedFrame = entryCurrentFrame();
  int32_t destX = cacheBounds.left + margin;
  const int32_t destY = cacheBounds.top;
  // The neighbouring columns of the pieces of the same text, for the filtering at their seam.
  IntRect copied = source;
  if (margin > 0) {
    if (source.left > 0) {
      // A text 600 wide in pieces of 254 has its second piece at 254 to 508. Columns 253 to 509
      // are copied, which fills a row of 256 exactly, and the extra left column lands in the
      // margin.
      --copied.left;
      --destX;
    }
    if (source.right < width) ++copied.right;
  }
  const int32_t loopWidth = copied.width();
  const int32_t loopHeight = copied.height();
  QEL_ASSERT(loopWidth<=cacheBounds.width());
  QEL_ASSERT(loopHeight<=cacheBounds.height());
  MemoryImageFile* pDestMIF = texture()->getSavedSourceData();
  QEL_ASSERT(pDestMIF!=NULL);
  // Both rectangles must lie in their pictures: the copy reads and writes them directly.
  QEL_ASSERT(copied.left>=0 && copied.top>=0 && copied.right<=width && copied.bottom<=height && destX>=cacheBounds.left && destX+loopWidth<=cacheBounds.right);

  for (int32_t y = 0; y < loopHeight; ++y) {
    const uint32_t* from = pixels + size_t(copied.top + y) * size_t(width) + size_t(copied.left);
    UColor* to = pDestMIF->pImageData + size_t(destY + y) * size_t(pDestMIF->width) + size_t(destX);
    // A source value of 0x80 over a white background pixel gives 0x80FFFFFF: white at half
    // opacity, which the drawing colour can then tint.
    for (int32_t x = 0; x < loopWidth; ++x) to[x] = (to[x] & 0x00FFFFFFu) | ((from[x] & 0xFFu) << 24);
  }

  // The quad leaves out the extra neighbouring columns, so pieces drawn side by side repeat
  // nothing.
  const int32_t left = cacheBounds.left + margin;
  showAndUpload(pDestMIF, IntRect{left, destY, destY + source.height(), left + source.width()});
}

void FontCacheEntry::showAndUpload(MemoryImageFile* image, const IntRect& shown) {
  pQuad->setTextureRect(shown);
  pQuad->setAlignment(kRowAlignment);
  const IntPoint at{cacheBounds.left, cacheBounds.top};
  // The whole row is uploaded, not just the shown part, so that the margins in the texture lose
  // what an earlier text left there.
  texture()->copyImageData(image, &cacheBounds, &at);
}

void FontCacheEntry::draw(Renderable* placer) {
  Renderable row;
  row.color = placer->color;
  row.bDecoration = true;
  row.postXform = placer->xform;
  row.pSkin = pQuad;
  row.updateXform();
  row.render();
  // With a time to live of 2, a row drawn in frame 10 can be reused from frame 12 on. For a chain,
  // the stamp of its primary row decides.
  lastUsedFrame = entryCurrentFrame();
}

#pragma once
// One row of a font cache texture: it holds one pre-rendered text, or one
// piece of a text too long for a row. A text in the cache is a chain: its
// primary row, which holds the whole text, and the continuation rows linked
// from it through pNextLine. A free row is primary and holds no text.
//
// The row keeps margin pixels free at its left and right ends for the
// filtering at its edges; its quad shows the used part of the row and hangs
// down and to the right from its position (alignment 7).

#include <cstdint>

#include "base/IntRect.h"
#include "base/Owned.h"
#include "base/UString.h"
#include "object/QelBase.h"

class FontQuad;
class MemoryImageFile;
class Quad;
class Renderable;
class Texture;

class FontCacheEntry : public QelBase {
  QEL_DECLARE_CLASS(FontCacheEntry)

 public:
  static constexpr int32_t FREE_FRAME = -999;

  // A free row of the texture over the rectangle (in the texture's pixels).
  FontCacheEntry(Texture* texture, int32_t margin, const IntRect& bounds);
  ~FontCacheEntry() override;
  FontCacheEntry(const FontCacheEntry&) = delete;
  FontCacheEntry& operator=(const FontCacheEntry&) = delete;

  // Frees the row and the rows chained after it: their rectangles in the
  // texture's image become transparent white (the texture follows when a row
  // is filled again) and they are unlinked.
  void clear();
  // Copies as many leading characters of the text as fit into the row from
  // the font's glyph pages; their count (at least 1).
  int32_t fillCacheFromFontQuad(FontQuad* font, const UString& text);
  // Copies the source rectangle of a 32-bit top-down bitmap of white text on
  // black into the row: the blue byte becomes the alpha. With a margin, one
  // more column on each side where the bitmap has one.
  void fillCacheFromGDI(const uint32_t* pixels, int32_t width, int32_t height, const IntRect& source);
  // Draws the row at the placer, in its transform and colour, and marks the
  // row as used in this frame.
  void draw(Renderable* placer);

  bool bPrimaryLine = true;
  FontCacheEntry* pNextLine = nullptr;
  int32_t lastUsedFrame = FREE_FRAME;
  UString text;
  Owned<Quad> pQuad;
  // The row's rectangle in its texture's pixels.
  IntRect cacheBounds;
  int32_t margin = 0;

 private:
  Texture* texture() const;
  // Shows the rectangle through the quad and uploads the row to the texture.
  void showAndUpload(MemoryImageFile* image, const IntRect& shown);
};

#pragma once
// Pre-rendered texts of one font in textures, so that a text shown frame after
// frame is drawn as one quad per row instead of one quad per letter (bitmap
// fonts) or rasterised only once (system fonts).
//
// The cache is a growing set of square textures (256 pixels times the HQ2X
// factor), each cut into rows of the owner's row height; the pixel lines left
// below the last row belong to none. A row holds one text, or one piece of a
// text too long for a row. A row not drawn for cacheTTLframes frames may take
// a new text; textures are only added, and all of them go with their rows on
// a device loss or a purge.
//
// Rows are found by a linear search over every row, for texts and for free
// rows alike.

#include <cstdint>

#include "base/UString.h"
#include "object/QelBase.h"

class FontCacheEntry;
class FontQuad;

class FontCache : public QelBase {
  QEL_DECLARE_CLASS(FontCache)

 public:
  // Reads "cacheTTLframes" of [FontCache] from the user configuration (written
  // with 2 when missing); a value below 1 is taken as 1, one above 60 as 60.
  // Makes no texture yet.
  FontCache(int32_t rowHeight, bool bWhite, const UString& name);
  ~FontCache() override;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // On the step from MODE_PAUSED to MODE_FROZEN (the device is lost): every
  // row, then every texture is deleted.
  void onQELmodeChange(QelMode oldMode, QelMode newMode) override;
  // The same, at any time.
  void purge() override;

  // The primary row that holds exactly this text, or null (also for an empty
  // text). Finding is no use: it stamps nothing.
  FontCacheEntry* findText(const UString& text);
  // The first primary row in row order that went undrawn for cacheTTLframes
  // frames, cleared with its chain; else the first row of a new texture.
  FontCacheEntry* allocateEntry();
  // A new texture, cleared to the background, with its rows; its first row.
  FontCacheEntry* createCacheTexture();
  // The text from the font's glyph pages, in as many rows as it takes; its primary row.
  FontCacheEntry* addTextFromFontQuad(FontQuad* font, const UString& text);
  // A rasterised text (32-bit top-down bitmap, white on black) in pieces of at
  // most maxLineWidth pixels, one row each; its primary row.
  FontCacheEntry* addTextFromBitmap(const uint32_t* pixels, const UString& text, int32_t width, int32_t height);

  int32_t cacheTextureSize = 256;
  int32_t cacheMargin = 1;
  int32_t maxLineWidth = 254;
  UString cacheName;
  int32_t lineHeight = 0;
  bool bWhiteBackground = false;
  int32_t cacheTTLframes = 2;
  // The textures, in creation order.
  QelBase cacheTextures;
  // Every row of every texture, in creation order.
  QelBase entries;

 private:
  // Links the row after the previous one of the chain (null: it is the
  // primary row and takes the text).
  void chain(FontCacheEntry* row, FontCacheEntry* previous, const UString& text);
  void deleteAll();
};

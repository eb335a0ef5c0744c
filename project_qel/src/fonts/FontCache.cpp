#include "fonts/FontCache.h"

#include <algorithm>

#include "base/ErrorManager.h"
#include "base/Format.h"
#include "base/Logger.h"
#include "file/MemoryIniFile.h"
#include "fonts/FontCacheEntry.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/Texture.h"
#include "object/QelCore.h"

QEL_REGISTER_CLASS(FontCache, QelBase, QEL_NO_FACTORY);

namespace {

constexpr int32_t kDefaultTTLframes = 2;
// Beyond about a second of frames a row that keeps its text no longer saves
// work, and every text that changes meanwhile takes a row of its own: the
// cache, and each search over its rows, would grow without end.
constexpr int32_t kMaxTTLframes = 60;

int32_t currentFrame() { return qelCore ? qelCore->frameNumber : 0; }

} // namespace

FontCache::FontCache(int32_t rowHeight, bool bWhite, const UString& name) {
  const int32_t f = Texture::getHQ2XFactor();
  cacheTextureSize = 256 * f;
  cacheMargin = f;
  maxLineWidth = 254 * f;
  cacheName = name;
  lineHeight = rowHeight;
  bWhiteBackground = bWhite;
  if (qelCore && qelCore->pUserConfig)
    cacheTTLframes = qelCore->pUserConfig->readInt(getClass()->getName(), u"cacheTTLframes", kDefaultTTLframes);
  // A row must stay with its text at least for the frame in which it was
  // filled: with less, the rows of a text being added could be handed out
  // again for the same text.
  if (cacheTTLframes < 1) {
    QEL_LOG(u"cacheTTLframes=%d is below 1; rows are kept for 1 frame.", cacheTTLframes);
    cacheTTLframes = 1;
  } else if (cacheTTLframes > kMaxTTLframes) {
    QEL_LOG(u"cacheTTLframes=%d is above %d; rows are kept for %d frames.", cacheTTLframes, kMaxTTLframes,
            kMaxTTLframes);
    cacheTTLframes = kMaxTTLframes;
  }
}

FontCache::~FontCache() { deleteAll(); }

void FontCache::onQELmodeChange(QelMode oldMode, QelMode newMode) {
  if (oldMode == MODE_PAUSED && newMode == MODE_FROZEN) deleteAll();
}

void FontCache::purge() { deleteAll(); }

void FontCache::deleteAll() {
  entries.releaseChildren();
  cacheTextures.releaseChildren();
}

FontCacheEntry* FontCache::findText(const UString& text) {
  if (text.empty()) return nullptr;
  for (BasicLink* child = entries.pFirstChild; child; child = child->pNext) {
    FontCacheEntry* _o = static_cast<FontCacheEntry*>(child);
    if (_o->text == text) {
      QEL_ASSERT(_o->bPrimaryLine);
      return _o;
    }
  }
  return nullptr;
}

FontCacheEntry* FontCache::allocateEntry() {
  const int32_t frame = currentFrame();
  for (BasicLink* child = entries.pFirstChild; child; child = child->pNext) {
    FontCacheEntry* row = static_cast<FontCacheEntry*>(child);
    // In 64 bits: a frame number near the top of its range plus the time to
    // live must not wrap round.
    if (row->bPrimaryLine && int64_t(frame) >= int64_t(row->lastUsedFrame) + cacheTTLframes) {
      row->clear();
      return row;
    }
  }
  return createCacheTexture();
}

FontCacheEntry* FontCache::createCacheTexture() {
  const int32_t rows = cacheTextureSize / lineHeight;
  int flags = Texture::FLAG_KEEP_PICTURE;
  if (cacheTextureSize > 256) flags |= Texture::FLAG_LIMIT_512;
  Texture* texture = new Texture(cacheTextureSize, cacheTextureSize, flags);
  texture->textureName = formatString(u"FontCacheTex%s[%d]", cacheName, cacheTextures.getChildCount());
  cacheTextures.addChild(texture);
  MemoryImageFile* image = texture->getSavedSourceData();
  image->clear(nullptr, bWhiteBackground);
  texture->copyImageData(image, nullptr, nullptr);

  FontCacheEntry* result = nullptr;
  for (int32_t r = 0; r < rows; ++r) {
    FontCacheEntry* row =
        new FontCacheEntry(texture, cacheMargin, IntRect{0, r * lineHeight, (r + 1) * lineHeight, cacheTextureSize});
    entries.addChild(row);
    if (!result) result = row;
  }
  QEL_ASSERT(result!=NULL);
  return result;
}

void FontCache::chain(FontCacheEntry* row, FontCacheEntry* previous, const UString& text) {
  if (previous) {
    previous->pNextLine = row;
    row->bPrimaryLine = false;
  } else {
    row->text = text;
  }
}

FontCacheEntry* FontCache::addTextFromFontQuad(FontQuad* font, const UString& text) {
  FontCacheEntry* first = nullptr;
  FontCacheEntry* previous = nullptr;
  UString remaining = text;
  while (!remaining.empty()) {
    FontCacheEntry* row = allocateEntry();
    chain(row, previous, text);
    if (!first) first = row;
    const int32_t taken = row->fillCacheFromFontQuad(font, remaining);
    remaining.erase(0, size_t(taken));
    previous = row;
  }
  return first;
}

FontCacheEntry* FontCache::addTextFromBitmap(const uint32_t* pixels, const UString& text, int32_t width,
                                             int32_t height) {
  FontCacheEntry* first = nullptr;
  FontCacheEntry* previous = nullptr;
  for (int32_t left = 0; left < width; left += maxLineWidth) {
    const int32_t right = std::min(left + maxLineWidth, width);
    FontCacheEntry* row = allocateEntry();
    chain(row, previous, text);
    if (!first) first = row;
    row->fillCacheFromGDI(pixels, width, height, IntRect{left, 0, height, right});
    previous = row;
  }
  return first;
}

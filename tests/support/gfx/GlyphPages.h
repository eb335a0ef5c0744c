#pragma once
// Glyph pages drawn for tests, with a geometry the tests can count on: glyph
// number g is (3 + g % 5) pixels wide and 8 tall (10 for the descenders g, j,
// p, q and y); the small letters leave their top 3 rows empty; the seven
// accents of code page 1252 are 2 pixels tall. Each glyph is an outline with
// the bits of its number inside.

#include <algorithm>
#include <memory>

#include "base/IntRect.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/Quad.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"

namespace testglyphs {

inline bool isDescender(int g) { return g == 'g' || g == 'j' || g == 'p' || g == 'q' || g == 'y'; }
inline bool isSmallLetter(int g) { return g >= 'a' && g <= 'z'; }
inline bool isAccent(int g) {
  // Grave, circumflex, tilde, diaeresis, ring, acute and cedilla in code page 1252.
  return g == 0x60 || g == 0x88 || g == 0x98 || g == 0xA8 || g == 0xB0 || g == 0xB4 || g == 0xB8;
}
inline int glyphWidth(int g) { return 3 + g % 5; }
inline int glyphHeight(int g) { return isAccent(g) ? 2 : isDescender(g) ? 10 : 8; }
constexpr int kLowercaseLine = 3;

// A page of count skins for the glyph numbers first .. first + count - 1,
// drawn by the rule above (tall: every glyph that many pixels tall).
inline std::unique_ptr<Texture> glyphPage(int first, int count, int tall = 0) {
  constexpr int kCellW = 8, kCellH = 12, kPerRow = 32;
  const int rows = (count + kPerRow - 1) / kPerRow;
  int texW = 256, texH = 1;
  while (texH < rows * kCellH) texH *= 2;
  MemoryImageFile image{texW, texH};
  std::fill(image.pImageData, image.pImageData + size_t(texW) * size_t(texH), 0u);
  // Pages keep their picture in memory, as the game's do: font caches copy glyphs from it.
  auto texture = std::make_unique<Texture>(texW, texH, Texture::FLAG_KEEP_PICTURE);
  for (Skin* s : texture->skins) s->release();
  texture->skins.clear();
  for (int k = 0; k < count; ++k) {
    const int g = first + k, left = (k % kPerRow) * kCellW, top = (k / kPerRow) * kCellH;
    const int w = glyphWidth(g), h = tall ? tall : glyphHeight(g);
    const int inkTop = isSmallLetter(g) ? kLowercaseLine : 0;
    for (int y = inkTop; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // An outline, and inside the bits of the glyph number.
        const bool edge = x == 0 || x == w - 1 || y == inkTop || y == h - 1;
        const bool bit = ((g >> ((x + y) % 8)) & 1) != 0;
        if (edge || isAccent(g) || bit)
          image.pImageData[size_t(top + y) * size_t(texW) + size_t(left + x)] = edge ? 0xFFFFFFFF : 0xFFA0A0A0;
      }
    Quad* quad = new Quad();
    quad->pTexture = texture.get();
    quad->setTextureRect(IntRect{left, top, top + h, left + w});
    texture->skins.push_back(quad);
  }
  texture->getSavedSourceData()->blit(&image, nullptr, nullptr);
  texture->copyImageData(&image, nullptr, nullptr);
  texture->bHasAlpha = true;
  return texture;
}

} // namespace testglyphs

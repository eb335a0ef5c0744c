#pragma once
// What a bitmap font knows of one code point: the glyph skin (none: the code
// point has no glyph and advances by the font's space width), the accent skin
// drawn over it for a composed letter, the extra advance after the glyph, and
// where the accent sits relative to the glyph's pen position. All zero until set.
//
// The skins belong to their textures; a symbol only points at them. They are
// Skins rather than Quads because a page too large for the texture limit is cut
// into pieces whose skins are tiled skins.

#include <cstdint>

class Skin;

struct FontSymbol {
  Skin* pBaseQuad = nullptr;
  Skin* pAccentQuad = nullptr;
  int32_t spacing = 0;
  int32_t accentOffsetX = 0;
  int32_t accentOffsetY = 0;
};

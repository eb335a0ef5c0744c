#include "TitlePainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SkinShader.h"
#include "plat/GdiFont.h"

namespace {

using S = SkinShader;

// One line of lettering: its coverage (0-1) on a w x h grid.
struct Lettering {
  int width = 0, height = 0;
  std::vector<double> cover;
  double at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.0 : cover[size_t(y) * size_t(width) + size_t(x)];
  }
};

// The text in the face at the largest cell height up to `cell` whose width
// fits `room`, drawn at the pen position 0.
Lettering letter(const std::u16string& text, int cell, int room) {
  Lettering out;
  for (; cell >= 8; cell -= 2) {
    std::unique_ptr<plat::GdiFont> font = plat::createGdiFont(u"Impact", cell);
    if (!font || font->cellHeight() <= 0) return out;
    const plat::GdiTextExtent extent = font->textExtent(text);
    if (extent.width > room && cell > 8) continue;
    out.width = extent.width + 2;
    out.height = font->cellHeight();
    std::vector<uint32_t> pixels(size_t(out.width) * size_t(out.height), 0);
    font->drawText(pixels.data(), out.width, out.height, 1, text);
    out.cover.resize(pixels.size());
    for (size_t k = 0; k < pixels.size(); ++k) out.cover[k] = double(pixels[k] & 0xFF) / 255.0;
    return out;
  }
  return out;
}

// The strongest coverage within the radius: the letters grown by it.
double grown(const Lettering& l, int x, int y, int radius) {
  double most = 0.0;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (dx * dx + dy * dy <= radius * radius + radius) most = std::max(most, l.at(x + dx, y + dy));
  return most;
}

// Lays the lettering into the skin with its top-left at (left, top): the
// shadow, the outline, the face shaded from `top` to `bottom` colour with a
// bright top edge.
void lay(SkinShader& skin, const Lettering& l, int left, int top, uint32_t faceTop, uint32_t faceBottom, uint32_t edge,
         int outline) {
  const auto& r = skin.rect;
  for (int y = 0; y < l.height; ++y) {
    for (int x = 0; x < l.width; ++x) {
      const int px = r.left + left + x, py = r.top + top + y;
      if (px < r.left || py < r.top || px >= r.left + r.width || py >= r.top + r.height) continue;
      const double shadow = grown(l, x - 3, y - 4, outline + 1);
      if (shadow > 0.0) skin.canvas.blend(px, py, S::argb(0x000000u, 0.55 * shadow));
      const double rim = grown(l, x, y, outline);
      if (rim > 0.0) skin.canvas.blend(px, py, S::argb(0x1A1208u, rim));
      const double face = l.at(x, y);
      if (face <= 0.0) continue;
      // Lit from above: the face's colour by height, and a bright line where
      // the letter's top edge is.
      const double down = double(y) / double(std::max(1, l.height - 1));
      uint32_t colour = S::mix(faceTop, faceBottom, down);
      if (l.at(x, y - 2) < 0.5) colour = S::mix(colour, edge, 0.7);
      skin.canvas.blend(px, py, S::argb(colour, face));
    }
  }
}

} // namespace

void TitlePainter::paint(SkinShader& skin) {
  const int w = skin.rect.width, h = skin.rect.height;
  const int titleCell = std::max(8, h * 11 / 16), subCell = std::max(8, h / 4);
  const Lettering title = letter(u"ZARNOK", titleCell, w - 16);
  const Lettering sub = letter(u"Q V L T R", subCell, w - 16);
  if (title.width == 0) return;
  const int gap = -h / 16;
  const int total = title.height + gap + sub.height, top = std::max(0, (h - total) / 2);
  lay(skin, title, (w - title.width) / 2, top, 0xFFF4A0u, 0xD07010u, 0xFFFFF0u, std::max(2, h / 40));
  lay(skin, sub, (w - sub.width) / 2, top + title.height + gap, 0xE0F0FFu, 0x6890C8u, 0xFFFFFFu, std::max(1, h / 64));
}

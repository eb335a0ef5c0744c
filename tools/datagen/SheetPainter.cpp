#include "SheetPainter.h"

#include <algorithm>
#include <string>

#include "Canvas.h"
#include "FlagPainter.h"
#include "LogoPainter.h"
#include "gfx/MemoryImageFile.h"

namespace {

uint32_t opaque(uint32_t rgb) { return 0xFF000000u | rgb; }
// Each channel moved halfway to white.
uint32_t lighter(uint32_t rgb) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) out |= (((rgb >> shift & 0xFF) + 0x100) / 2) << shift;
  return out;
}
// Each channel at a quarter.
uint32_t darker(uint32_t rgb) { return (rgb >> 2) & 0x3F3F3Fu; }

} // namespace

void SheetPainter::paint(const ResourceManifest::SheetRow& sheet, MemoryImageFile& image) {
  image.clear(nullptr, false);
  switch (sheet.look) {
    case ResourceManifest::SheetLook::Outlined: paintOutlined(sheet, image); break;
    case ResourceManifest::SheetLook::LanguageFlags: FlagPainter::paint(sheet, image); break;
    case ResourceManifest::SheetLook::Logo: LogoPainter::paint(sheet, image); break;
  }
}

void SheetPainter::paintOutlined(const ResourceManifest::SheetRow& sheet, MemoryImageFile& image) {
  Canvas canvas(image);
  for (size_t i = 0; i < sheet.skins.size(); ++i) {
    const ResourceManifest::SkinRow& r = sheet.skins[i];
    canvas.fill(r.left, r.top, r.width, r.height, opaque(sheet.colour));
    canvas.outline(r.left, r.top, r.width, r.height, opaque(lighter(sheet.colour)));
    // The label inside the outline with a gap of one cell, as large as a
    // tenth of the skin's shorter side allows; a skin too small for it has none.
    const std::string label = std::to_string(i);
    int scale = std::max(1, std::min(r.width, r.height) / 10);
    while (scale > 0 && (2 + Canvas::textWidth(label, scale) + scale > r.width || 2 + 5 * scale + scale > r.height)) --scale;
    if (scale > 0) canvas.text(r.left + 1 + scale, r.top + 1 + scale, label, scale, opaque(darker(sheet.colour)));
  }
}

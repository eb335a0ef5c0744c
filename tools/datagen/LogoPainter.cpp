/*
 * Draws back to front within a clip on the first skin's rectangle, which all positions and sizes
 * follow from: discs, star and strokes, then the text at the largest whole scale that fits.
 */
#include "LogoPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Canvas.h"
#include "gfx/MemoryImageFile.h"

namespace {

constexpr uint32_t kGold = 0xFFE8B030u;
constexpr uint32_t kDeep = 0xFF182848u;
constexpr uint32_t kLight = 0xFFF0F0F0u;
constexpr double kLogoPi = 3.14159265358979323846;

} // namespace

void LogoPainter::paint(const ResourceManifest::SheetRow& sheet, MemoryImageFile& image) {
  if (sheet.skins.empty()) return;
  const ResourceManifest::SkinRow& r = sheet.skins[0];
  Canvas canvas(image);
  canvas.clip(r.left, r.top, r.width, r.height);

  // The emblem fills the left square of the skin.
  const double side = std::min(r.width, r.height);
  // A side of 100 gives a radius of 42, leaving 8 pixels free around the disc.
  const double cx = r.left + side / 2, cy = r.top + r.height / 2.0, radius = side * 0.42;
  canvas.disc(cx, cy, radius, kGold);
  // Covers all but the outer 18% of the gold disc's radius, which stays visible as the ring.
  canvas.disc(cx, cy, radius * 0.82, kDeep);
  // A five-pointed star behind the initial.
  double px[10], py[10];
  // Even points are tips, odd ones notches; -90 degrees puts the first tip straight above the
  // centre.
  for (int k = 0; k < 10; ++k) {
    const double angle = (-90.0 + k * 36.0) * kLogoPi / 180.0, at = k % 2 == 0 ? radius * 0.7 : radius * 0.3;
    px[k] = cx + at * std::cos(angle);
    py[k] = cy + at * std::sin(angle);
  }
  // The modulo closes the fan, joining point 9 to point 0.
  for (int k = 0; k < 10; ++k) canvas.triangle(cx, cy, px[k], py[k], px[(k + 1) % 10], py[(k + 1) % 10], kGold);
  // The initial K in strokes over the star.
  const double stroke = radius * 0.07, top = cy - radius * 0.4, bottom = cy + radius * 0.4;
  canvas.line(cx - radius * 0.2, top, cx - radius * 0.2, bottom, stroke, kLight);
  canvas.line(cx - radius * 0.2, cy, cx + radius * 0.25, top, stroke, kLight);
  canvas.line(cx - radius * 0.1, cy - radius * 0.05, cx + radius * 0.25, bottom, stroke, kLight);

  // The name in two lines to the right of the emblem, as large as fits.
  const std::string lines[2] = {"KOLVENOR", "STUDIOS"};
  const int textLeft = r.left + int(side) + 4, room = r.left + r.width - textLeft - 4;
  // Scale 1 is used even where it doesn't fit. Two rows and their gap take 13 pixels per step, so
  // a height of 64 allows at most 4.
  int scale = 1;
  while (Canvas::textWidth(lines[0], scale + 1) <= room && 5 * (scale + 1) * 2 + (scale + 1) * 3 <= r.height) ++scale;
  const int blockHeight = 5 * scale * 2 + 3 * scale;
  int y = r.top + (r.height - blockHeight) / 2;
  for (const std::string& line : lines) {
    canvas.text(textLeft, y, line, scale, line == lines[0] ? kGold : kLight);
    y += 5 * scale + 3 * scale;
  }
  canvas.unclip();
}

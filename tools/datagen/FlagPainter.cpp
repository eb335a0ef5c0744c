/*
 * Draws each flag twice, plain and highlighted, straight into the sheet's picture. The loop over
 * skin pairs clips the canvas to one skin, describes that skin as an Area and lets the language
 * code at the same index choose the drawing. The drawings derive their measures from the Area's
 * size, so a flag follows whatever skin size the manifest gives. They paint back to front, which
 * makes the order of the calls part of each design.
 */
#include "FlagPainter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "Canvas.h"
#include "gfx/MemoryImageFile.h"

// The position in this list decides both the skin pair and the flag drawn there, so a reordering
// moves flags within the sheet. A code that drawFlag does not know would leave its skins without a
// flag.
const char* const FlagPainter::kCodes[kFlagCount] = {"en", "fr", "de", "it", "es", "ru", "he",
                                                     "el", "pl", "ro", "pt", "ja", "ko"};

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kFrame = 0xFFFFE060u;

// The flag's area on the canvas, in pixels.
struct Area {
  int x, y, w, h;
  // A point at fractions of the width and height.
  double px(double f) const { return x + f * w; }
  double py(double f) const { return y + f * h; }
};

// Equal bands, left to right or top to bottom. Repeating a colour widens its band, as the Spanish
// flag does to give yellow the middle half.
void bands(Canvas& c, const Area& a, bool bVertical, std::initializer_list<uint32_t> colours) {
  const int n = int(colours.size());
  int i = 0;
  for (uint32_t colour : colours) {
    if (bVertical) {
      // Both edges come from the running index, not from a fixed band width, so the bands meet
      // without gaps and fill the area. Three bands over 20 pixels start at 0, 6 and 13 and end at
      // 20.
      const int x0 = a.x + a.w * i / n, x1 = a.x + a.w * (i + 1) / n;
      c.fill(x0, a.y, x1 - x0, a.h, colour);
    } else {
      const int y0 = a.y + a.h * i / n, y1 = a.y + a.h * (i + 1) / n;
      c.fill(a.x, y0, a.w, y1 - y0, colour);
    }
    ++i;
  }
}

void unitedKingdom(Canvas& c, const Area& a) {
  const uint32_t blue = 0xFF012169u, red = 0xFFC8102Eu;
  c.fill(a.x, a.y, a.w, a.h, blue);
  const double h = a.h;
  // The thin red diagonals go over the wide white ones, and the upright cross then covers both
  // where they meet.
  c.line(a.px(0), a.py(0), a.px(1), a.py(1), h * 0.1, kWhite);
  c.line(a.px(0), a.py(1), a.px(1), a.py(0), h * 0.1, kWhite);
  c.line(a.px(0), a.py(0), a.px(1), a.py(1), h * 0.035, red);
  c.line(a.px(0), a.py(1), a.px(1), a.py(0), h * 0.035, red);
  // The minimum sizes keep a white edge on small flags: at a height of 6 the white bar is 3 pixels
  // and the red one 1, leaving one on each side.
  const int white = std::max(3, a.h / 3), cross = std::max(1, a.h / 5);
  c.fill(a.x + (a.w - white) / 2, a.y, white, a.h, kWhite);
  c.fill(a.x, a.y + (a.h - white) / 2, a.w, white, kWhite);
  c.fill(a.x + (a.w - cross) / 2, a.y, cross, a.h, red);
  c.fill(a.x, a.y + (a.h - cross) / 2, a.w, cross, red);
}

void israel(Canvas& c, const Area& a) {
  const uint32_t blue = 0xFF0038B8u;
  c.fill(a.x, a.y, a.w, a.h, kWhite);
  // The stripes cover 10 to 25 and 75 to 90 percent of the height, so they mirror each other about
  // the middle.
  c.fill(a.x, int(a.py(0.1)), a.w, std::max(1, a.h * 3 / 20), blue);
  c.fill(a.x, int(a.py(0.75)), a.w, std::max(1, a.h * 3 / 20), blue);
  const double cx = a.px(0.5), cy = a.py(0.5), r = a.h * 0.19;
  for (int t = 0; t < 2; ++t) {
    double px[3], py[3];
    for (int k = 0; k < 3; ++k) {
      // The second triangle is turned by 60 degrees against the first. As y grows downwards, -90
      // degrees puts the first corner at the top.
      const double angle = (t * 60.0 + k * 120.0 - 90.0) * 3.14159265358979323846 / 180.0;
      px[k] = cx + r * std::cos(angle);
      py[k] = cy + r * std::sin(angle);
    }
    for (int k = 0; k < 3; ++k) c.line(px[k], py[k], px[(k + 1) % 3], py[(k + 1) % 3], 0.8, blue);
  }
}

void greece(Canvas& c, const Area& a) {
  const uint32_t blue = 0xFF0D5EAFu;
  for (int i = 0; i < 9; ++i) {
    // Stripe edges are computed from the index so that rounding leaves no gap. Even stripes are
    // blue, hence the first and the last.
    const int y0 = a.y + a.h * i / 9, y1 = a.y + a.h * (i + 1) / 9;
    c.fill(a.x, y0, a.w, y1 - y0, i % 2 == 0 ? blue : kWhite);
  }
  // The square spans the top five stripes. At a height of 18 it is 10 pixels with a cross 2 wide,
  // whose bar at rows 4 and 5 falls on the third stripe.
  const int side = a.h * 5 / 9, band = std::max(1, a.h / 9);
  c.fill(a.x, a.y, side, side, blue);
  c.fill(a.x + (side - band) / 2, a.y, band, side, kWhite);
  c.fill(a.x, a.y + (side - band) / 2, side, band, kWhite);
}

void portugal(Canvas& c, const Area& a) {
  const int green = a.w * 2 / 5;
  c.fill(a.x, a.y, green, a.h, 0xFF006600u);
  c.fill(a.x + green, a.y, a.w - green, a.h, 0xFFFF0000u);
  // The discs are centred on the border between the two fields and drawn from largest to smallest,
  // so each leaves a ring of the one before.
  const double cx = a.x + green, cy = a.py(0.5), r = a.h * 0.26;
  c.disc(cx, cy, r, 0xFFFFE000u);
  c.disc(cx, cy, r * 0.55, 0xFFFF0000u);
  c.disc(cx, cy, r * 0.32, kWhite);
}

void japan(Canvas& c, const Area& a) {
  c.fill(a.x, a.y, a.w, a.h, kWhite);
  c.disc(a.px(0.5), a.py(0.5), a.h * 0.3, 0xFFBC002Du);
}

void korea(Canvas& c, const Area& a) {
  const uint32_t red = 0xFFCD2E3Au, blue = 0xFF0047A0u;
  c.fill(a.x, a.y, a.w, a.h, kWhite);
  const double cx = a.px(0.5), cy = a.py(0.5), r = a.h * 0.25;
  c.disc(cx, cy, r, blue);
  // The upper half red, then the two small circles of the curve between them.
  const int top = int(std::floor(cy - r)), rows = int(std::lround(cy)) - top;
  for (int y = top; y < top + rows; ++y)
    for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
      // Measured from the pixel's centre, hence the half.
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) c.put(x, y, red);
    }
  // These two go on last: the red one bulges into the blue half on the left and the blue one into
  // the red half on the right, which forms the curve.
  c.disc(cx - r / 2, cy, r / 2, red);
  c.disc(cx + r / 2, cy, r / 2, blue);
  // The four trigrams: three short bars across each diagonal, near the corners.
  const double dist = std::hypot(a.w * 0.5, a.h * 0.5) * 0.68;
  const double length = a.h * 0.09, gap = a.h * 0.055;
  for (int corner = 0; corner < 4; ++corner) {
    // Corners 0 to 3 are top left, top right, bottom left and bottom right.
    const double sx = corner % 2 ? 1.0 : -1.0, sy = corner / 2 ? 1.0 : -1.0;
    const double norm = std::hypot(a.w * 0.5, a.h * 0.5);
    const double ux = sx * a.w * 0.5 / norm, uy = sy * a.h * 0.5 / norm;  // along the diagonal
    const double vx = -uy, vy = ux;                                       // across it
    for (int bar = -1; bar <= 1; ++bar) {
      const double bx = cx + ux * (dist + bar * gap), by = cy + uy * (dist + bar * gap);
      c.line(bx - vx * length, by - vy * length, bx + vx * length, by + vy * length, 0.7, kBlack);
    }
  }
}

void drawFlag(Canvas& c, int index, const Area& a) {
  // A string_view makes the comparisons below test the text and not the pointer.
  const std::string_view code = FlagPainter::kCodes[index];
  if (code == "en") unitedKingdom(c, a);
  else if (code == "fr") bands(c, a, true, {0xFF0055A4u, kWhite, 0xFFEF4135u});
  else if (code == "de") bands(c, a, false, {kBlack, 0xFFDD0000u, 0xFFFFCE00u});
  else if (code == "it") bands(c, a, true, {0xFF009246u, kWhite, 0xFFCE2B37u});
  else if (code == "es") bands(c, a, false, {0xFFAA151Bu, 0xFFF1BF00u, 0xFFF1BF00u, 0xFFAA151Bu});
  else if (code == "ru") bands(c, a, false, {kWhite, 0xFF0039A6u, 0xFFD52B1Eu});
  else if (code == "he") israel(c, a);
  else if (code == "el") greece(c, a);
  else if (code == "pl") bands(c, a, false, {kWhite, 0xFFDC143Cu});
  else if (code == "ro") bands(c, a, true, {0xFF002B7Fu, 0xFFFCD116u, 0xFFCE1126u});
  else if (code == "pt") portugal(c, a);
  else if (code == "ja") japan(c, a);
  else if (code == "ko") korea(c, a);
}

} // namespace

void FlagPainter::paint(const ResourceManifest::SheetRow& sheet, MemoryImageFile& image) {
  Canvas canvas(image);
  // Skins are used in pairs, so an odd last one is left alone: 5 skins give 2 flags.
  const int count = std::min(kFlagCount, int(sheet.skins.size() / 2));
  for (int k = 0; k < count; ++k) {
    const ResourceManifest::SkinRow& plain = sheet.skins[size_t(2 * k)];
    const ResourceManifest::SkinRow& lit = sheet.skins[size_t(2 * k + 1)];
    // Clipping stops thick lines and discs from spilling into neighbouring skins.
    canvas.clip(plain.left, plain.top, plain.width, plain.height);
    drawFlag(canvas, k, Area{plain.left, plain.top, plain.width, plain.height});
    canvas.clip(lit.left, lit.top, lit.width, lit.height);
    drawFlag(canvas, k, Area{lit.left, lit.top, lit.width, lit.height});
    // Lightened before the frame is drawn, so the frame keeps its full colour. The two outlines
    // together make it two pixels wide.
    canvas.lighten(lit.left, lit.top, lit.width, lit.height, 0.35);
    canvas.outline(lit.left, lit.top, lit.width, lit.height, kFrame);
    canvas.outline(lit.left + 1, lit.top + 1, lit.width - 2, lit.height - 2, kFrame);
  }
  canvas.unclip();
}

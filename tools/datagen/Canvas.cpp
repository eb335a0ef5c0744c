/*
 * Shapes scan a whole-pixel bounding box and test each pixel's centre, at x + 0.5 and y + 0.5,
 * against the exact outline. Writes end in put, which drops whatever falls outside the clip
 * rectangle, so shapes may run past the picture. Except in blend and lighten, the new colour
 * replaces the old one, alpha included.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include "gfx/MemoryImageFile.h"

namespace {

// Block glyphs, 3 x 5 cells, one row of three bits per entry (top row first).
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
// Bit 4 is the left cell and bit 1 the right: the A's 2, 5, 7 reads as middle, both sides, full
// row.
constexpr uint8_t kLetters[26][5] = {
    {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
    {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2}, {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7},
    {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2}, {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5},
    {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5},
    {5, 5, 2, 2, 2}, {7, 1, 2, 4, 7},
};

// Null for whatever has no glyph, lower case and the space included.
const uint8_t* glyphOf(char c) {
  if (c >= '0' && c <= '9') return kDigits[c - '0'];
  if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
  return nullptr;
}

// Twice the signed area of the triangle a, b, p: its sign tells on which side of the line from a
// to b the point lies, and zero means on it.
double cross(double ax, double ay, double bx, double by, double px, double py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

} // namespace

// The canvas keeps only a reference, so the image must outlive it. Without unclip the limits would
// stay at zero and nothing could be drawn.
Canvas::Canvas(MemoryImageFile& image) : image_(image) { unclip(); }

// Replaces the former clip instead of narrowing it. A left of -5 with width 20 leaves columns 0 to
// 14; a rectangle wholly outside the picture leaves nothing to draw on.
void Canvas::clip(int left, int top, int width, int height) {
  clipLeft_ = std::max(left, 0);
  clipTop_ = std::max(top, 0);
  clipRight_ = std::min(left + width, int(image_.width));
  clipBottom_ = std::min(top + height, int(image_.height));
}

void Canvas::unclip() { clip(0, 0, image_.width, image_.height); }

int Canvas::width() const { return image_.width; }
int Canvas::height() const { return image_.height; }

// Checks neither picture nor clip, so x and y must already lie inside the picture.
uint32_t Canvas::at(int x, int y) const { return image_.pImageData[size_t(y) * size_t(image_.width) + size_t(x)]; }

void Canvas::put(int x, int y, uint32_t argb) {
  if (x < clipLeft_ || y < clipTop_ || x >= clipRight_ || y >= clipBottom_) return;
  image_.pImageData[size_t(y) * size_t(image_.width) + size_t(x)] = argb;
}

void Canvas::blend(int x, int y, uint32_t argb) {
  if (x < clipLeft_ || y < clipTop_ || x >= clipRight_ || y >= clipBottom_) return;
  const uint32_t sa = argb >> 24;
  if (sa == 0xFF) return put(x, y, argb);
  const uint32_t dst = at(x, y), da = dst >> 24;
  // Straight alpha: out = src * sa + dst * da * (1 - sa), over the combined alpha.
  const uint32_t oa = sa * 255 + da * (255 - sa);  // alpha times 255
  // Both pixels are fully transparent; leaving here also avoids dividing by zero below.
  if (oa == 0) return put(x, y, 0);
  uint32_t out = ((oa + 127) / 255) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t s = argb >> shift & 0xFF, d = dst >> shift & 0xFF;
    // Adding oa / 2 rounds to nearest. Red 255 at alpha 128 over opaque black: oa is 65025, giving
    // red 128 and alpha 255. The sums stay within 32 bits.
    out |= ((s * sa * 255 + d * da * (255 - sa) + oa / 2) / oa) << shift;
  }
  put(x, y, out);
}

void Canvas::fill(int left, int top, int width, int height, uint32_t argb) {
  for (int y = std::max(top, clipTop_); y < std::min(top + height, clipBottom_); ++y)
    for (int x = std::max(left, clipLeft_); x < std::min(left + width, clipRight_); ++x) put(x, y, argb);
}

void Canvas::outline(int left, int top, int width, int height, uint32_t argb) {
  // The border lies inside the rectangle, one pixel thick.
  fill(left, top, width, 1, argb);
  fill(left, top + height - 1, width, 1, argb);
  fill(left, top, 1, height, argb);
  fill(left + width - 1, top, 1, height, argb);
}

void Canvas::disc(double cx, double cy, double radius, uint32_t argb) {
  const int x0 = int(std::floor(cx - radius)), x1 = int(std::ceil(cx + radius));
  const int y0 = int(std::floor(cy - radius)), y1 = int(std::ceil(cy + radius));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      // A radius of 1 round (2, 2) sets four pixels, those with centres at 1.5 and 2.5 each way.
      if (dx * dx + dy * dy <= radius * radius) put(x, y, argb);
    }
}

void Canvas::triangle(double x0, double y0, double x1, double y1, double x2, double y2, uint32_t argb) {
  const int left = int(std::floor(std::min({x0, x1, x2}))), right = int(std::ceil(std::max({x0, x1, x2})));
  const int top = int(std::floor(std::min({y0, y1, y2}))), bottom = int(std::ceil(std::max({y0, y1, y2})));
  const double area = cross(x0, y0, x1, y1, x2, y2);
  if (area == 0.0) return;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // Multiplying by the area makes the signs positive inside for either winding of the corners.
      const double a = cross(x0, y0, x1, y1, px, py) * area, b = cross(x1, y1, x2, y2, px, py) * area,
                   c = cross(x2, y2, x0, y0, px, py) * area;
      if (a >= 0 && b >= 0 && c >= 0) put(x, y, argb);
    }
}

void Canvas::line(double x0, double y0, double x1, double y1, double halfWidth, uint32_t argb) {
  const int left = int(std::floor(std::min(x0, x1) - halfWidth)), right = int(std::ceil(std::max(x0, x1) + halfWidth));
  const int top = int(std::floor(std::min(y0, y1) - halfWidth)), bottom = int(std::ceil(std::max(y0, y1) + halfWidth));
  const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const double px = x + 0.5 - x0, py = y + 0.5 - y0;
      // The nearest point of the segment, as a fraction of its length. Clamping gives round ends,
      // and a segment of no length becomes a disc.
      const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
      const double ex = px - t * dx, ey = py - t * dy;
      if (ex * ex + ey * ey <= halfWidth * halfWidth) put(x, y, argb);
    }
}

void Canvas::lighten(int left, int top, int width, int height, double amount) {
  for (int y = std::max(top, clipTop_); y < std::min(top + height, clipBottom_); ++y)
    for (int x = std::max(left, clipLeft_); x < std::min(left + width, clipRight_); ++x) {
      const uint32_t c = at(x, y);
      uint32_t out = c & 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        const double v = double(c >> shift & 0xFF);
        // Alpha is kept. With amount 0.5 a channel of 100 becomes 177.5, rounded to 178; an amount
        // above 1 could spill into the next channel.
        out |= uint32_t(std::lround(v + (255.0 - v) * amount)) << shift;
      }
      put(x, y, out);
    }
}

void Canvas::text(int x, int y, const std::string& text, int scale, uint32_t argb) {
  for (char c : text) {
    if (const uint8_t* rows = glyphOf(c)) {
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (rows[row] & (4 >> col)) fill(x + col * scale, y + row * scale, scale, scale, argb);
    }
    // Three cells of glyph and one of space, also for characters without a glyph.
    x += 4 * scale;
  }
}

// The space after the last character is not counted: three characters at scale 2 take (12 - 1) * 2
// = 22 pixels.
int Canvas::textWidth(const std::string& text, int scale) { return text.empty() ? 0 : (4 * int(text.size()) - 1) * scale; }

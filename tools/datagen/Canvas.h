#pragma once
// Drawing into a picture in memory for the data generator: filled rectangles,
// outlines, discs, triangles, thick lines and block lettering, each clipped to
// the picture. Colours are 0xAARRGGBB.

#include <cstdint>
#include <string>

class MemoryImageFile;

class Canvas {
 public:
  explicit Canvas(MemoryImageFile& image);

  int width() const;
  int height() const;
  uint32_t at(int x, int y) const;
  void put(int x, int y, uint32_t argb);
  // The colour laid over the pixel by its alpha (source over).
  void blend(int x, int y, uint32_t argb);
  void fill(int left, int top, int width, int height, uint32_t argb);
  void outline(int left, int top, int width, int height, uint32_t argb);
  // Every pixel whose centre lies within radius of the point (cx, cy).
  void disc(double cx, double cy, double radius, uint32_t argb);
  // Every pixel whose centre lies inside the triangle.
  void triangle(double x0, double y0, double x1, double y1, double x2, double y2, uint32_t argb);
  // Every pixel whose centre lies within halfWidth of the segment.
  void line(double x0, double y0, double x1, double y1, double halfWidth, uint32_t argb);
  // Every pixel of the rectangle made lighter (towards white by the amount, 0-1).
  void lighten(int left, int top, int width, int height, double amount);
  // Limits every later drawing to the rectangle (and the picture); unclip
  // lifts the limit.
  void clip(int left, int top, int width, int height);
  void unclip();

  // Block lettering, 3 x 5 cells a character, one cell of space between
  // characters; cells of size scale, top-left at (x, y). Digits, the capital
  // letters and the space are drawn; other characters leave a gap.
  void text(int x, int y, const std::string& text, int scale, uint32_t argb);
  static int textWidth(const std::string& text, int scale);

 private:
  MemoryImageFile& image_;
  int clipLeft_ = 0, clipTop_ = 0, clipRight_ = 0, clipBottom_ = 0;  // right and bottom exclusive
};

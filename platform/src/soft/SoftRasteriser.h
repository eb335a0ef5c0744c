#pragma once
// The software rasteriser: clips primitives in clip space (the near plane, and a
// guard band far outside the viewport so that screen coordinates stay within the
// fixed-point range), projects them with the viewport transform and fills them
// into a 32-bit target inside a clip rectangle.
//
// Triangles are filled with exact integer edge functions at 1/256 pixel and the
// top-left rule, so an edge shared by two triangles draws each of its pixels
// once; two strip triangles that make a convex quad on one attribute plane
// are filled as that quad, which covers the same pixels. Lines take the pixels whose diamond they leave (the last pixel of a
// line is not drawn, so strips draw their joints once); a point takes the pixel
// that contains it.
//
// The clip rectangle is all a draw writes inside of, so a frame could later be
// split into bands drawn on several cores, each band its own clip rectangle.

#include <cstdint>
#include <vector>

#include "plat/Gfx.h"
#include "soft/SoftPixel.h"

namespace plat {

// A vertex after the transforms, in clip space, with its attributes.
struct SoftClipVertex {
  float x, y, z, w;
  float u, v;
  float c[4];  // blue, green, red, alpha in 0..255
};

struct SoftTarget {
  uint32_t* pixels = nullptr;
  uint32_t pitch = 0;  // in pixels
  // Pixels written: clipLeft <= x < clipRight, clipTop <= y < clipBottom.
  int32_t clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
  // The viewport transform.
  double vpX = 0, vpY = 0, vpWidth = 0, vpHeight = 0;
};

// How a draw colours its pixels; constant for the whole draw.
struct SoftDrawState {
  enum class Source { Constant, VertexColour, Texture };
  Source source = Source::VertexColour;
  uint32_t constant = 0;           // Source::Constant: the colour, stage already applied
  const SoftImage* texture = nullptr;  // Source::Texture
  bool bilinear = false;
  bool modulate = false;           // Source::Texture: multiply by write.factor
  bool blend = false;
  SoftWriteParams write;
};

class SoftRasteriser {
 public:
  // Draws count vertices of v as primitives of the type.
  void draw(GfxPrimitiveType type, const SoftClipVertex* v, uint32_t count, const SoftDrawState& state,
            const SoftTarget& target);

  // A vertex in screen space: position in 1/256 pixel, its reciprocal w and
  // its attributes.
  struct ScreenVertex {
    int32_t X, Y;
    double rhw;
    double u, v;
    double c[4];
  };

  // Fills a convex polygon of three or four points (positive area) whose
  // attributes follow the planes through the last three vertices.
  using PolygonFn = void (*)(const ScreenVertex* const* points, int count, const ScreenVertex&,
                             const ScreenVertex&, const ScreenVertex&, const SoftDrawState&, const SoftTarget&);
  using LineFn = void (*)(const ScreenVertex&, const ScreenVertex&, const SoftDrawState&,
                          const SoftTarget&);
  using PointFn = void (*)(const ScreenVertex&, const SoftDrawState&, const SoftTarget&);

 private:
  void triangle(uint32_t i0, uint32_t i1, uint32_t i2);
  // Two triangles of a strip, i0 i1 i2 and i1 i2 i3, filled as one quad when
  // they make a convex one on a single attribute plane; false otherwise.
  bool quad(uint32_t i0, uint32_t i1, uint32_t i2, uint32_t i3);
  void line(uint32_t i0, uint32_t i1);
  void clipTriangle(const SoftClipVertex& a, const SoftClipVertex& b, const SoftClipVertex& c);
  ScreenVertex project(const SoftClipVertex& v) const;

  const SoftClipVertex* vertices_ = nullptr;
  const SoftDrawState* state_ = nullptr;
  const SoftTarget* target_ = nullptr;
  PolygonFn polygonFn_ = nullptr;
  LineFn lineFn_ = nullptr;
  PointFn pointFn_ = nullptr;
  std::vector<uint32_t> codes_;
  std::vector<ScreenVertex> screen_;
};

} // namespace plat

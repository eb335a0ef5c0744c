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
// The clip rectangle is all a draw writes inside of: a frame recorded for
// drawing in horizontal bands fills each primitive once per band it reaches,
// the band its clip rectangle, and gets the same pixels.

#include <cstdint>
#include <memory>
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
  // Source::Texture: the texture's transposed copy, for draws that walk down
  // its columns; null without one.
  const SoftImage* transposed = nullptr;
  bool bilinear = false;
  bool modulate = false;           // Source::Texture: multiply by write.factor
  bool blend = false;
  SoftWriteParams write;
  // Source::Texture, for a draw whose clear texels leave the target as it
  // was (clearLeavesTarget): where the texture's texels are not clear, so
  // that pixels sampling clear texels alone are left out. Null to draw every
  // pixel.
  const SoftAlphaCover* cover = nullptr;

  // Every pixel the draw covers is written over, whatever was there: it does
  // not blend, and every pixel passes the alpha test.
  bool overwrites() const;
  // A texel of alpha 0 changes no pixel: its alpha reaches the write (the
  // stage does not put the factor's in its place), and the write blends or
  // the alpha test drops it.
  bool clearLeavesTarget() const;
};

// Tests: textured draws leave out the pixels that sample clear texels alone
// where those change nothing (SoftDrawState::cover); turned off, every pixel
// is drawn. On from the start.
void softSkipClearTexels(bool on);
// The polygons drawn smaller, or not at all, for their clear texels since the
// last call.
uint64_t softTakeClearTexelSkips();

class SoftFrame;

class SoftRasteriser {
 public:
  // Draws count vertices of v as primitives of the type. The clears held by
  // the frame are drawn before the first primitive, or dropped where it
  // paints over them.
  void draw(GfxPrimitiveType type, const SoftClipVertex* v, uint32_t count, const SoftDrawState& state,
            const SoftTarget& target, SoftFrame& held);
  // Records the same primitives into the frame, to be filled later band by
  // band; texture keeps the draw's texture alive until then.
  void record(GfxPrimitiveType type, const SoftClipVertex* v, uint32_t count, const SoftDrawState& state,
              const SoftTarget& target, const std::shared_ptr<SoftImage>& texture, SoftFrame& frame);

  // A vertex in screen space: position in 1/256 pixel, its reciprocal w and
  // its attributes, which are the clip vertex's own floats (arithmetic on
  // them is done in double). Kept small: a recorded frame holds thousands.
  struct ScreenVertex {
    int32_t X, Y;
    double rhw;
    float u, v;
    float c[4];
  };

  // Fills a convex polygon of three or four points (positive area) whose
  // attributes follow the planes through the last three vertices.
  using PolygonFn = void (*)(const ScreenVertex* const* points, int count, const ScreenVertex&,
                             const ScreenVertex&, const ScreenVertex&, const SoftDrawState&, const SoftTarget&);
  using LineFn = void (*)(const ScreenVertex&, const ScreenVertex&, const SoftDrawState&,
                          const SoftTarget&);
  using PointFn = void (*)(const ScreenVertex&, const SoftDrawState&, const SoftTarget&);

  // The fill functions specialised for a draw's states.
  struct Kernels {
    PolygonFn polygon = nullptr;
    LineFn line = nullptr;
    PointFn point = nullptr;
  };
  static Kernels kernelsFor(const SoftDrawState& state);

  // Whether a polygon as PolygonFn takes it fills every pixel of left <= x <
  // right, top <= y < bottom: the rectangle's corner pixels lie strictly
  // inside every edge, and so do all pixels between them.
  static bool covers(const ScreenVertex* const* points, int count, int32_t left, int32_t top, int32_t right,
                     int32_t bottom);

 private:
  // Projects the vertices and hands every primitive of the type to the fill
  // functions (kernels_, chosen for the draw) or to the frame.
  void assemble(GfxPrimitiveType type, const SoftClipVertex* v, uint32_t count, const SoftDrawState& state,
                const SoftTarget& target);
  void triangle(uint32_t i0, uint32_t i1, uint32_t i2);
  // Two triangles of a strip, i0 i1 i2 and i1 i2 i3, filled as one quad when
  // they make a convex one on a single attribute plane; false otherwise.
  bool quad(uint32_t i0, uint32_t i1, uint32_t i2, uint32_t i3);
  void line(uint32_t i0, uint32_t i1);
  void clipTriangle(const SoftClipVertex& a, const SoftClipVertex& b, const SoftClipVertex& c);
  void fillTriangle(uint32_t a, uint32_t b, uint32_t c);
  ScreenVertex project(const SoftClipVertex& v) const;
  void project(const SoftClipVertex& v, ScreenVertex& out) const;
  // Screen vertices by their index in this draw; push appends one.
  const ScreenVertex& sv(uint32_t i) const { return (*screen_)[base_ + i]; }
  uint32_t push(const ScreenVertex& s);
  void emitPolygon(const uint32_t* points, int count, uint32_t p0, uint32_t p1, uint32_t p2);
  void emitLine(uint32_t a, uint32_t b);
  void emitPoint(uint32_t p);

  const SoftClipVertex* vertices_ = nullptr;
  const SoftDrawState* state_ = nullptr;
  const SoftTarget* target_ = nullptr;
  Kernels kernels_;
  std::vector<uint32_t> codes_;
  // The projected vertices: this rasteriser's own, or the frame's when recording.
  std::vector<ScreenVertex> own_;
  std::vector<ScreenVertex>* screen_ = &own_;
  size_t base_ = 0;
  SoftFrame* frame_ = nullptr;
  uint32_t draw_ = 0;
  // Drawing at once: the frame whose held clears come first.
  SoftFrame* held_ = nullptr;
};

} // namespace plat

#pragma once
// The skin that almost everything draws: a rectangle cut from a Texture, centred
// on the skin-space zero point and drawn as one triangle strip tinted by the
// object's colour. Every skin of a picture sheet is a Quad made and owned by its
// texture; private quads belong to whoever made them.
//
// Three further uses of the same class:
// - a segmented quad (built with a number of vertex pairs): a strip along x
//   whose thickness can taper from one end to the other (copyTextureFrom, then
//   setThickness);
// - a ring quad (a segmented quad of N + 1 pairs): the strip bent into a ring
//   of N segments centred on the skin's zero point, the last pair closing it
//   on the first, with a picture repeated around it (setRingTexture, then
//   layoutRing);
// - a clip quad: shows its reference quad with pixels cut away at the edges
//   (clipSpanX, clipSpanY), the picture keeping its place and scale.
//
// Vertices of the four-vertex form, in strip order: 0 top left, 1 top right,
// 2 bottom left, 3 bottom right (y upward; v runs downward in the texture).

#include <cstdint>

#include "base/IntRect.h"
#include "gfx/Skin.h"

class Texture;

// A rectangle in texture coordinates: u0, v0 top left, u1, v1 bottom right.
struct TexRect {
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

class Quad : public Skin {
  QEL_DECLARE_CLASS(Quad)

 public:
  // Four vertices with their device buffer.
  Quad();
  // A segmented quad of n vertex pairs (2n vertices; n at least 2): pair i is
  // vertices 2i and 2i + 1.
  explicit Quad(int segments);
  ~Quad() override;

  // The first vertex's colour becomes the object's colour (the draw's tint),
  // then all vertices are drawn as one strip with the texture.
  void draw(Renderable* r) override;
  // setSize with texRect's share of the texture's logical size (the height
  // positive even for a flipped rectangle). The texture must be set.
  virtual void setSizeFromTexture();

  // Stores the size and lays the four vertices out (z 0, white), then uploads
  // them. Texture coordinates come from texRect, or with bTile from the size so
  // that the texture repeats once per its logical size, shifted by tileOffset.
  void setSize(float w, float h);
  // Stores the pixel rectangle, turns it into texRect by the texture's size in
  // picture pixels and takes the size from the texture.
  void setTextureRect(IntRect rect);

  // Segmented quads: the source quad's texture and texture rectangle; every
  // pair gets the rectangle's top and bottom v and the colour white.
  void copyTextureFrom(Skin* source);
  // Segmented quads: lays the pairs from +length/2 (pair 0) to -length/2, each
  // as thick as the taper from thicknessRight to thicknessLeft gives there; u
  // stretches the texture rectangle over the length, or with bTile repeats the
  // texture at its pixel scale. Then the vertices are uploaded.
  void setThickness(float length, float thicknessLeft, float thicknessRight);
  // Clip quads: cut that many pixels (of the reference's width or height) from
  // the left and right, or the top and bottom, of the reference; each cut is
  // limited to the whole side. x and u (y and v) of the edges move together,
  // so the texture is cut rather than squeezed. Then the vertices are uploaded.
  void clipSpanX(float cutLeft, float cutRight);
  void clipSpanY(float cutTop, float cutBottom);

  // Ring quads: the source quad's texture and texture rectangle; pair i of N
  // gets u = i / N x repeat, the rectangle's top and bottom v and the colour
  // white. Then the ring is laid out with both radii 0.
  void setRingTexture(Quad* source, float repeat);
  // Ring quads: pair i at the angle i / N x 2 pi, its first vertex at the
  // radius of the picture's top edge, its second at that of its bottom edge;
  // the closing pair N on pair 0. The size is twice the larger radius. Then
  // the vertices are uploaded.
  void layoutRing(float topRadius, float bottomRadius);

  // The pair count of a strip whose pairs sit at k / (n - 1) along it: n, or
  // 2 for fewer, logged from the caller (a pretty function name).
  static int32_t atLeastTwoPairs(int32_t n, const char* caller);
  // Strip quads: the positions of pair k (vertices 2k and 2k + 1), in memory only.
  void placePair(int k, V3 even, V3 odd);

  bool bTile = false;
  struct {
    float x = 0.0f, y = 0.0f;
  } tileOffset;
  Texture* pTexture = nullptr;
  TexRect texRect;
  IntRect pixelRect;
  // Segmented quads: the number of vertex pairs; 0 for the four-vertex form.
  int32_t segments = 0;
  // Clip quads: the quad whose rectangle and texture coordinates are cut.
  Quad* reference = nullptr;

 private:
  // The four vertices of a w x h rectangle, in memory only.
  void layVertices(float w, float h);
  // Ring quads: N, one less than the vertex pairs.
  int ringSegments() const;
};

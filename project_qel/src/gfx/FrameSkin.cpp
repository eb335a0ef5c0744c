/*
 * Builds a nine-part frame in one vertex buffer. setBorders turns the border widths into inner
 * texture coordinates and passes through setSizeFromTexture into layout, so it also puts the frame
 * back to its natural size; a caller wanting another size calls layout afterwards. draw only tints
 * and submits what the last layout wrote.
 */
#include "gfx/FrameSkin.h"

#include <cmath>

#include "base/ErrorManager.h"
#include "gfx/Renderable.h"
#include "gfx/Texture.h"

namespace {

constexpr UColor kFrameSkinWhite = 0xFFFFFFFF;
constexpr int kStrips = 3, kColumns = 4, kStripVertices = 2 * kColumns;
constexpr int kMiddleStrip = 1;

} // namespace

FrameSkin::FrameSkin(Quad* source) : pSourceQuad(source) {
  vertexBuffer.setVertexCount(VERTICES);
  for (int i = 0; i < VERTICES; ++i) vertexBuffer.pVertices[i] = Vertex{0, 0, 0, kFrameSkinWhite, 0, 0};
}

FrameSkin::~FrameSkin() = default;

void FrameSkin::draw(Renderable* r) {
  vertexBuffer.setColour(r->color, false);
  Texture* texture = pSourceQuad->pTexture;
  // With both borders 0 the outer strips have no height, so leaving them out changes nothing on
  // screen.
  if (borders.top == 0 && borders.bottom == 0) {
    vertexBuffer.draw(texture, PRIMITIVE_TRIANGLESTRIP, kMiddleStrip * kStripVertices, kStripVertices);
    return;
  }
  for (int k = 0; k < kStrips; ++k) vertexBuffer.draw(texture, PRIMITIVE_TRIANGLESTRIP, k * kStripVertices, kStripVertices);
}

void FrameSkin::setBorders(int32_t left, int32_t top, int32_t bottom, int32_t right) {
  borders = Borders{left, top, bottom, right};
  const Texture* texture = pSourceQuad->pTexture;
  QEL_ASSERT(texture);
  const int32_t h = Texture::getHQ2XFactor();
  const IntRect& r = pSourceQuad->pixelRect;
  const float tw = float(texture->logicalWidth * h), th = float(texture->logicalHeight * h);
  // The pixel rectangle is already in enlarged texels while the borders are not, so only the
  // borders are multiplied by h. With factor 2, r.left 10, left 4 and logical width 64, u0 is (10
  // + 8) / 128.
  innerUV = TexRect{float(r.left + h * left) / tw, float(r.top + h * top) / th, float(r.right - h * right) / tw,
                    float(r.bottom - h * bottom) / th};
  setSizeFromTexture();
}

void FrameSkin::setSizeFromTexture() {
  const Texture* texture = pSourceQuad->pTexture;
  QEL_ASSERT(texture);
  const TexRect& t = pSourceQuad->texRect;
  layout(float(texture->logicalWidth) * (t.u1 - t.u0), float(texture->logicalHeight) * std::fabs(t.v0 - t.v1));
}

void FrameSkin::layout(float w, float h) {
  if (h <= 0.0f) h = pSourceQuad->height;
  width = w;
  height = h;
  const TexRect& t = pSourceQuad->texRect;
  // Width 100 with borders 10 and 20 gives -50, -40, 30 and 50.
  const float xs[kColumns] = {-w / 2, -w / 2 + float(borders.left), w / 2 - float(borders.right), w / 2};
  const float us[kColumns] = {t.u0, innerUV.u0, innerUV.u1, t.u1};
  const float ys[kStrips + 1] = {h / 2, h / 2 - float(borders.top), -h / 2 + float(borders.bottom), -h / 2};
  const float vs[kStrips + 1] = {t.v0, innerUV.v0, innerUV.v1, t.v1};
  Vertex* v = vertexBuffer.pVertices;
  // Neighbouring strips repeat the vertices of their shared edge, so that each strip is one
  // unbroken run of 8 for draw.
  for (int k = 0; k < kStrips; ++k)
    for (int c = 0; c < kColumns; ++c)
      for (int row = 0; row < 2; ++row)
        v[kStripVertices * k + 2 * c + row] = Vertex{xs[c], ys[k + row], 0.0f, kFrameSkinWhite, us[c], vs[k + row]};
  vertexBuffer.upload();
}

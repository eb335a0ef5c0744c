/*
 * Builds a picture as a fan whose rim wobbles. setSkin fixes the texture coordinates and measures
 * a centre-to-edge distance per direction; update turns those distances into vertex positions, and
 * draw uses the last uploaded ones. Until setSkin has run the distances are 0, so update leaves
 * the rim on the centre.
 */
#include "world/ImageQuad.h"

#include <cmath>

#include "base/ErrorManager.h"
#include "gfx/Renderable.h"
#include "gfx/Texture.h"

namespace {

constexpr double kImagePi = 3.14159265358979323846;
constexpr UColor kWhite = 0xFFFFFFFF;

double angleOf(int i) { return 2.0 * kImagePi * double(i) / double(ImageQuad::SEGMENTS); }

} // namespace

ImageQuad::ImageQuad() : radius(new float[SEGMENTS]()) {
  vertexBuffer.setVertexCount(segmentCount + 2);
  for (int i = 0; i < vertexBuffer.vertices; ++i) vertexBuffer.pVertices[i] = Vertex{0, 0, 0, kWhite, 0, 0};
}

ImageQuad::~ImageQuad() = default;

void ImageQuad::setSkin(Skin* skin) {
  const Quad* source = dynamic_cast<Quad*>(skin);
  QEL_ASSERT(source && source->pTexture);
  pTexture = source->pTexture;
  texRect = source->texRect;
  pixelRect = source->pixelRect;
  // The size first: it lays out a four-vertex form that the fan then replaces.
  setSizeFromTexture();
  vertexBuffer.setVertexCount(segmentCount + 2);

  const float cu = (texRect.u0 + texRect.u1) / 2.0f, cv = (texRect.v0 + texRect.v1) / 2.0f;
  const float halfU = std::fabs(texRect.u1 - texRect.u0) / 2.0f, halfV = std::fabs(texRect.v1 - texRect.v0) / 2.0f;
  Vertex* v = vertexBuffer.pVertices;
  v[0] = Vertex{0.0f, 0.0f, 0.0f, kWhite, cu, cv};
  for (int i = 0; i < segmentCount; ++i) {
    const double a = angleOf(i);
    const float c = float(std::cos(a)), s = float(std::sin(a));
    // The ray leaves the rectangle through whichever side it reaches first.
    float r = 1e30f;
    // Skips a side the ray runs almost parallel to, avoiding a division by nearly zero; sine and
    // cosine are never both that small. With halves 0.25 and 0.125 at 45 degrees, the smaller of
    // 0.354 and 0.177 wins.
    if (std::fabs(c) > 1e-6f) r = std::fmin(r, halfU / std::fabs(c));
    if (std::fabs(s) > 1e-6f) r = std::fmin(r, halfV / std::fabs(s));
    radius[size_t(i)] = r;
    v[i + 1] = Vertex{0.0f, 0.0f, 0.0f, kWhite, cu + c * r, cv - s * r};
  }
  v[segmentCount + 1] = v[1];
  vertexBuffer.upload();
}

void ImageQuad::update(float t) {
  const float pixels = pTexture ? float(pTexture->logicalWidth) : 0.0f;
  Vertex* v = vertexBuffer.pVertices;
  for (int i = 0; i < segmentCount; ++i) {
    const double a = angleOf(i);
    // Whole-number lobe counts make the ripple meet itself after a full turn. The factor stays
    // within 0.625 and 1.375.
    const double w = 1.0 + 0.25 * std::cos(5.0 * a + t) + 0.125 * std::cos(16.0 * a + t);
    const float r = float(w) * radius[size_t(i)] * pixels;
    v[i + 1].x = float(std::cos(a)) * r;
    v[i + 1].y = float(std::sin(a)) * r;
    v[i + 1].z = 0.0f;
  }
  // The closing vertex is a copy, so it must follow each move of the first rim vertex or the fan
  // would show a gap.
  v[segmentCount + 1] = v[1];
  vertexBuffer.upload();
}

void ImageQuad::draw(Renderable* r) {
  vertexBuffer.setColour(r->color, false);
  vertexBuffer.draw(pTexture, PRIMITIVE_TRIANGLEFAN, 0, -1);
}

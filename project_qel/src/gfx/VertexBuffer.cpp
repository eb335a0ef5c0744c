/*
 * Pairs an array of vertices in memory with a device buffer and draws ranges of it. setVertexCount
 * allocates both, the writer fills pVertices, upload copies the array across, and draw sets
 * texture, blending and tint before it issues the primitives. The shape functions at the end run
 * this whole sequence on a temporary buffer for each call.
 */
#include "gfx/VertexBuffer.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "base/ErrorManager.h"
#include "base/V3.h"
#include "gfx/QelGraphics.h"
#include "gfx/Texture.h"
#include "object/QelCore.h"
#include "plat/Gfx.h"

QEL_REGISTER_CLASS(VertexBuffer, QelBase, QEL_FACTORY(VertexBuffer));

static_assert(D3DFVF_QELVERTEX == plat::GFXFVF_VERTEX, "the engine's vertex is the device's one format");
// upload copies the vertices as raw bytes, so a field at another offset would reach the device as
// the wrong component.
static_assert(offsetof(Vertex, diffuse) == 12 && offsetof(Vertex, u) == 16 && offsetof(Vertex, v) == 20,
              "the vertex layout is the device's");
static_assert(sizeof(Vertex) == sizeof(plat::GfxVertex), "the vertex layout is the device's");

namespace {

// Tests none of the pointers it follows: createDXobject checks them first, and draw returns early
// when there is no device buffer.
plat::GfxDevice& vertexBufferDevice() { return *qelCore->pQelGraphics->dxDevice; }

struct PrimitiveMapping {
  plat::GfxPrimitiveType type;
  int primitives;
};

// The device's type and the number of primitives that n vertices make; false
// for an unknown type.
bool mapPrimitive(int type, int n, PrimitiveMapping& out) {
  using P = plat::GfxPrimitiveType;
  // Integer division drops leftover vertices, so 7 vertices in a triangle list make 2 triangles. A
  // strip or fan that is too short gives zero or less, which callers must test before drawing.
  switch (type) {
    case PRIMITIVE_POINTLIST: out = {P::PointList, n}; return true;
    case PRIMITIVE_LINELIST: out = {P::LineList, n / 2}; return true;
    case PRIMITIVE_LINESTRIP: out = {P::LineStrip, n - 1}; return true;
    case PRIMITIVE_TRIANGLELIST: out = {P::TriangleList, n / 3}; return true;
    case PRIMITIVE_TRIANGLESTRIP: out = {P::TriangleStrip, n - 2}; return true;
    case PRIMITIVE_TRIANGLEFAN: out = {P::TriangleFan, n - 2}; return true;
    default: return false;
  }
}

} // namespace

VertexBuffer::VertexBuffer() = default;

VertexBuffer::VertexBuffer(int count) { setVertexCount(count); }

VertexBuffer::~VertexBuffer() { freeAll(); }

// Leaves the vertices count as it was; setVertexCount stores the new one straight after.
void VertexBuffer::freeAll() {
  dxVBuffer.reset();
  delete[] pVertices;
  pVertices = nullptr;
}

void VertexBuffer::setVertexCount(int n) {
  // An unchanged count keeps the contents and the device buffer, so refilling at the same size
  // needs only an upload.
  if (n == vertices) return;
  freeAll();
  // A negative n is stored too and, like 0, leaves pVertices null; the other methods therefore
  // test vertices <= 0 before they touch the array.
  vertices = n;
  if (n > 0) {
    pVertices = new Vertex[size_t(n)];
    createDXobject();
  }
}

void VertexBuffer::createDXobject() {
  dxVBuffer.reset();
  // An engine without a drawing device (a server's or a test's) keeps the
  // vertices in memory only.
  if (!qelCore || !qelCore->pQelGraphics || !qelCore->pQelGraphics->dxDevice) return;
  const plat::GfxResult result =
      vertexBufferDevice().createVertexBuffer(uint32_t(vertices) * uint32_t(sizeof(Vertex)), plat::GFXUSAGE_WRITEONLY,
                                  D3DFVF_QELVERTEX, plat::GfxPool::Managed, dxVBuffer);
  if (!plat::gfxSucceeded(result)) {
    ErrorManager::failedCheck(ErrorManager::describeHResult(result),
                              "dxDevice->CreateVertexBuffer( vertices*sizeof(Vertex), D3DUSAGE_WRITEONLY, "
                              "D3DFVF_QELVERTEX, D3DPOOL_MANAGED, &dxVBuffer )",
                              QEL_FUNCTION, __FILE__, __LINE__);
  }
}

void VertexBuffer::upload() {
  if (vertices <= 0 || !dxVBuffer) return;
  void* data = nullptr;
  if (!plat::gfxSucceeded(dxVBuffer->lock(0, 0, &data, plat::GFXLOCK_DISCARD)) || !data) return;
  std::memcpy(data, pVertices, size_t(vertices) * sizeof(Vertex));
  dxVBuffer->unlock();
  ++qelCore->FrameCounters[COUNTER_VBUFFER_WRITES];
}

void VertexBuffer::setColour(UColor c, bool all) {
  if (vertices <= 0) return;
  // Without all, the device copy keeps its old colour. The change still shows, because draw reads
  // the tint from this vertex in memory.
  pVertices[0].diffuse = c;
  if (!all) return;
  for (int32_t k = 0; k < vertices; ++k) pVertices[k].diffuse = c;
  upload();
}

void VertexBuffer::draw(Texture* texture, int type, int first, int count) {
  if (vertices <= 0 || !dxVBuffer) return;
  // With 10 vertices, first 4 and count -1 this gives 6. The range is not checked against the
  // buffer, so first + count must not exceed vertices.
  const int n = count < 0 ? vertices - first : count;
  // Counted before the type is mapped, so a range too short to draw anything counts as well; the
  // debug passes below do not.
  qelCore->FrameCounters[COUNTER_VERTICES] += n;

  plat::GfxDevice& d = vertexBufferDevice();
  bool bBlendingOff = false;
  if (!texture) {
    d.setTexture(0, nullptr);
  } else {
    texture->bind();
    if (!texture->bHasAlpha) {
      d.setRenderState(plat::GfxRenderState::AlphaBlendEnable, 0);
      bBlendingOff = true;
    }
  }
  // The draw's one tint; during a screenshot's alpha pass white with the
  // object's alpha, so that faded objects show in the mask as they are.
  d.setRenderState(plat::GfxRenderState::TextureFactor, qelCore->pQelGraphics->getTextureFactor(pVertices[0].diffuse));

  PrimitiveMapping mapping;
  if (!mapPrimitive(type, n, mapping)) QEL_FATAL(u"Unknown primitive type %d", type);
  // Too few vertices for one primitive draw nothing.
  if (mapping.primitives > 0) {
    d.setStreamSource(0, dxVBuffer, uint32_t(sizeof(Vertex)));
    d.drawPrimitive(mapping.type, uint32_t(first), uint32_t(mapping.primitives));
  }
  // Blending is set back to on, not to an earlier state: draw relies on it being on between draws.
  if (bBlendingOff) d.setRenderState(plat::GfxRenderState::AlphaBlendEnable, 1);

  if (qelCore->debugLevel & DEBUG_HIGHLIGHT) {
    const UColor kept = pVertices[0].diffuse;
    // Passing all uploads the overlay colour before drawPlain uses the buffer. The two setColour
    // calls add two vertex-buffer writes to the frame's count.
    setColour(0x40FFFFFF, true);
    drawPlain(type, first, n);
    setColour(kept, true);
  }
  // Passes the resolved n, since drawPlain does not understand a negative count. The line follows
  // vertex order, so a four-vertex strip shows three lines in a zigzag, not a closed outline.
  if (qelCore->debugLevel & DEBUG_FOCUS_OUTLINE) drawPlain(PRIMITIVE_LINESTRIP, first, n);
}

// Unlike draw, skips an unknown type silently. It leaves the texture factor as draw set it and
// stage 0 without a texture, which the next draw sets anew.
void VertexBuffer::drawPlain(int type, int first, int n) {
  PrimitiveMapping mapping;
  if (!mapPrimitive(type, n, mapping) || mapping.primitives <= 0) return;
  plat::GfxDevice& d = vertexBufferDevice();
  d.setTexture(0, nullptr);
  d.setStreamSource(0, dxVBuffer, uint32_t(sizeof(Vertex)));
  d.drawPrimitive(mapping.type, uint32_t(first), uint32_t(mapping.primitives));
}

namespace {

// Fills, uploads and draws a temporary buffer of screen-space points.
void drawShape(int type, const Vertex* points, size_t count) {
  VertexBuffer buffer{int(count)};
  // The count must be above zero, as an empty buffer has no array to copy into.
  std::memcpy(buffer.pVertices, points, count * sizeof(Vertex));
  buffer.upload();
  // The identity stays set after the shape is drawn; nothing here puts the former world transform
  // back.
  vertexBufferDevice().setTransform(plat::GfxTransform::World, plat::GfxMatrix());
  buffer.draw(nullptr, type, 0, -1);
}
// The list's array lives until the call ends, long enough because the points are copied into the
// buffer.
void drawShape(int type, std::initializer_list<Vertex> points) { drawShape(type, points.begin(), points.size()); }

Vertex point(float x, float y, UColor c) { return Vertex{x, y, 0.0f, c, 0.0f, 0.0f}; }

} // namespace

void drawFilledRect(float x0, float y0, float x1, float y1, UColor c) {
  // The corners go in a zigzag, so the strip's two triangles share the diagonal from (x1, y0) to
  // (x0, y1).
  drawShape(PRIMITIVE_TRIANGLESTRIP, {point(x0, y0, c), point(x1, y0, c), point(x0, y1, c), point(x1, y1, c)});
}

void drawFilledTriangle(const V3* corners, const UColor* colours) {
  drawShape(PRIMITIVE_TRIANGLELIST, {point(corners[0].x, corners[0].y, colours[0]),
                                     point(corners[1].x, corners[1].y, colours[1]),
                                     point(corners[2].x, corners[2].y, colours[2])});
}

void drawRectOutline(float x0, float y0, float x1, float y1, UColor c) {
  // A strip of n points makes n - 1 lines, so the first corner is repeated to close the fourth
  // side.
  drawShape(PRIMITIVE_LINESTRIP,
            {point(x0, y0, c), point(x1, y0, c), point(x1, y1, c), point(x0, y1, c), point(x0, y0, c)});
}

void drawLine(float x0, float y0, float x1, float y1, UColor c0, UColor c1) {
  drawShape(PRIMITIVE_LINESTRIP, {point(x0, y0, c0), point(x1, y1, c1 ? c1 : c0)});
}

void drawLineStrip(const V3* points, int count, UColor c) {
  // This also stops a negative count from becoming a huge size_t in reserve.
  if (count < 2) return;
  std::vector<Vertex> strip;
  strip.reserve(size_t(count));
  for (int k = 0; k < count; ++k) strip.push_back(point(points[k].x, points[k].y, c));
  drawShape(PRIMITIVE_LINESTRIP, strip.data(), strip.size());
}

#pragma once
// An array of vertices in memory with its device buffer, uploaded whole after
// each change and drawn as one of six primitive types. Every drawing goes
// through one; there is no batching (each buffer is one stream and one draw).
//
// Writers fill pVertices and then call upload: nothing reaches the device
// before it. The device buffer lives in the managed pool and survives device
// resets.

#include <cstdint>
#include <memory>

#include "base/UString.h"
#include "object/QelBase.h"

class Texture;
struct V3;
namespace plat {
class GfxVertexBuffer;
}

// The engine's vertex: position, diffuse colour (A8R8G8B8), texture coordinates.
struct Vertex {
  float x, y, z;
  UColor diffuse;
  float u, v;
};
static_assert(sizeof(Vertex) == 24, "a vertex is 24 bytes");

// The vertex format flags of Vertex: position, diffuse colour, one texture coordinate pair.
constexpr uint32_t D3DFVF_QELVERTEX = 0x142;

// The type argument of VertexBuffer::draw.
enum PrimitiveType : int {
  PRIMITIVE_POINTLIST = 0,      // n points
  PRIMITIVE_LINELIST = 1,       // n / 2 lines
  PRIMITIVE_LINESTRIP = 2,      // n - 1 lines
  PRIMITIVE_TRIANGLELIST = 3,   // n / 3 triangles
  PRIMITIVE_TRIANGLESTRIP = 4,  // n - 2 triangles
  PRIMITIVE_TRIANGLEFAN = 5,    // n - 2 triangles
};

// The engine's debugLevel bits that the draw reads (set by Renderable::render
// for the object being drawn).
constexpr int DEBUG_FOCUS_OUTLINE = 0x08;
constexpr int DEBUG_HIGHLIGHT = 0x40;

class VertexBuffer : public QelBase {
  QEL_DECLARE_CLASS(VertexBuffer)

 public:
  // An empty buffer: nothing allocated, nothing drawn.
  VertexBuffer();
  explicit VertexBuffer(int count);
  ~VertexBuffer() override;
  VertexBuffer(const VertexBuffer&) = delete;
  VertexBuffer& operator=(const VertexBuffer&) = delete;

  // Nothing when n equals the current count; otherwise drops the vertices and
  // the device buffer and, for n > 0, allocates n vertices (contents undefined
  // until written) and a device buffer.
  void setVertexCount(int n);
  // A new device buffer of the current size (the old one released). Fatal when
  // the device refuses; without a device (an engine that draws nothing) the
  // vertices stay in memory only and are neither uploaded nor drawn.
  void createDXobject();
  // Copies every vertex into the device buffer and counts one vertex-buffer
  // write; a buffer that cannot be locked keeps its old contents.
  void upload();
  // The first vertex's colour; with all, every vertex's colour, then an upload.
  void setColour(UColor c, bool all);
  // Draws count vertices from vertex first (count < 0: all from first to the
  // end) as the primitive type; a null texture draws untextured. The first
  // vertex's colour becomes the texture factor: the draw's one tint. A texture
  // without alpha draws with alpha blending off. An unknown type is fatal.
  void draw(Texture* texture, int type, int first, int count);

  Vertex* pVertices = nullptr;
  int32_t vertices = 0;
  std::shared_ptr<plat::GfxVertexBuffer> dxVBuffer;

 private:
  // Drops the vertices and the device buffer.
  void freeAll();
  // One plain draw of the range (the debug passes), untextured.
  void drawPlain(int type, int first, int n);
};

// Immediate screen-space shapes, drawn untextured with the world transform set
// to identity (z = 0, u = v = 0), each through a vertex buffer of its own.
void drawFilledRect(float x0, float y0, float x1, float y1, UColor c);
void drawRectOutline(float x0, float y0, float x1, float y1, UColor c);
// A triangle through the three corners' x and y, each in its own colour.
void drawFilledTriangle(const V3* corners, const UColor* colours);
// The second end's colour c1 = 0 means c0.
void drawLine(float x0, float y0, float x1, float y1, UColor c0, UColor c1);
// A connected line through the points' x and y (nothing for fewer than two).
void drawLineStrip(const V3* points, int count, UColor c);

// Vertex buffers on the drawing device: sizes, uploads, primitive counts, the
// one tint per textured draw, the debug passes, the immediate shapes and the
// fatal faults.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/gfx/GfxEngineFixture.h"

namespace VertexBufferTest {

namespace {

using gfxtest::GfxEngineTest;
using plat::GfxPrimitiveType;

// Adds one helper to the engine fixture. The tests read what reached the device from the recorder
// and what the engine tallied from its counters.
class VertexBufferTest : public GfxEngineTest {
 protected:
  // A buffer of n vertices in a row, coloured 0xFF000000 + index, uploaded.
  static void fill(VertexBuffer& b) {
    // The index in the colour and in x shows which vertex arrived where: vertex 3 is (3, 1, 0)
    // with 0xFF000003. An empty buffer skips the loop.
    for (int i = 0; i < b.vertices; ++i) b.pVertices[i] = Vertex{float(i), float(i % 2), 0, 0xFF000000u + i, 0, 0};
    // Counts as a buffer write, so a test that checks COUNTER_VBUFFER_WRITES without a reset has
    // to include this one.
    b.upload();
  }
};

// Lists divide the vertices and drop the remainder, strips and fans share them: 7 vertices make 7
// / 3 = 2 list triangles, 5 make 5 - 2 = 3 strip triangles, and 4 make 4 - 1 = 3 strip lines.
TEST_F(VertexBufferTest, PrimitiveCountsFromTheVerticesDrawn) {
  struct Case {
    int vertices, type, first, count;
    GfxPrimitiveType deviceType;
    uint32_t primitives;
    // The vertices asked for, not those that end up in a primitive: the triangle list of 7 counts
    // 7 although its two triangles use 6.
    int counted;
  } cases[] = {
      {8, PRIMITIVE_TRIANGLELIST, 2, -1, GfxPrimitiveType::TriangleList, 2, 6},  // count -1: from first to the end
      {5, PRIMITIVE_LINELIST, 0, -1, GfxPrimitiveType::LineList, 2, 5},
      {7, PRIMITIVE_TRIANGLELIST, 0, -1, GfxPrimitiveType::TriangleList, 2, 7},
      {3, PRIMITIVE_POINTLIST, 0, -1, GfxPrimitiveType::PointList, 3, 3},
      {6, PRIMITIVE_LINESTRIP, 1, 4, GfxPrimitiveType::LineStrip, 3, 4},
      {5, PRIMITIVE_TRIANGLESTRIP, 0, -1, GfxPrimitiveType::TriangleStrip, 3, 5},
      {6, PRIMITIVE_TRIANGLEFAN, 0, -1, GfxPrimitiveType::TriangleFan, 4, 6},
  };
  for (const Case& c : cases) {
    VertexBuffer b(c.vertices);
    fill(b);
    // Cleared for each case, so that draws[0] and the counter belong to this draw alone.
    recorder.draws.clear();
    resetCounters();
    b.draw(nullptr, c.type, c.first, c.count);
    ASSERT_EQ(recorder.draws.size(), 1u) << c.type;
    EXPECT_EQ(recorder.draws[0].type, c.deviceType);
    EXPECT_EQ(recorder.draws[0].start, uint32_t(c.first));
    EXPECT_EQ(recorder.draws[0].primitives, c.primitives) << c.vertices << " vertices of type " << c.type;
    EXPECT_EQ(counter(COUNTER_VERTICES), c.counted);
  }

  // Too few vertices for one primitive: counted, nothing handed to the device.
  VertexBuffer one(1);
  fill(one);
  recorder.draws.clear();
  resetCounters();
  // A strip of n vertices has n - 2 triangles, which would be -1 here and a huge number once
  // turned unsigned for the device.
  one.draw(nullptr, PRIMITIVE_TRIANGLESTRIP, 0, -1);
  EXPECT_TRUE(recorder.draws.empty());
  EXPECT_EQ(counter(COUNTER_VERTICES), 1);
}

// Emptiness is reached in two ways, by the default constructor and by a count of 0, and both must
// leave null pointers that the other methods accept.
TEST_F(VertexBufferTest, AnEmptyBufferHoldsNothingAndDrawsNothing) {
  VertexBuffer empty;
  VertexBuffer zero(0);
  zero.setVertexCount(0);
  for (VertexBuffer* b : {&empty, &zero}) {
    EXPECT_EQ(b->vertices, 0);
    EXPECT_EQ(b->pVertices, nullptr);
    EXPECT_EQ(b->dxVBuffer, nullptr);
    b->upload();
    b->setColour(0xFF00FF00, true);
    b->draw(nullptr, PRIMITIVE_TRIANGLELIST, 0, -1);
    // On a filled buffer the unknown types of the death test end the process, so getting past this
    // call is itself part of the check.
    b->draw(nullptr, 99, 0, -1);  // not even the type is looked at
  }
  EXPECT_EQ(recorder.vertexBuffersMade, 0);
  EXPECT_TRUE(recorder.draws.empty());
  EXPECT_EQ(counter(COUNTER_VERTICES), 0);
  EXPECT_EQ(counter(COUNTER_VBUFFER_WRITES), 0);
}

TEST_F(VertexBufferTest, ResizingKeepsTheSameCountAndDiscardsAnother) {
  VertexBuffer b(4);
  fill(b);
  // Kept to compare addresses: asking for the count a buffer already has must leave both the
  // memory and the device buffer in place.
  const Vertex* vertices = b.pVertices;
  const auto device = b.dxVBuffer;
  b.setVertexCount(4);
  EXPECT_EQ(b.pVertices, vertices);
  EXPECT_EQ(b.dxVBuffer, device);
  // The contents survive as well as the address: vertex 3 still has the colour that fill gave it.
  EXPECT_EQ(b.pVertices[3].diffuse, 0xFF000003u);
  EXPECT_EQ(recorder.vertexBuffersMade, 1);

  b.setVertexCount(6);
  EXPECT_EQ(b.vertices, 6);
  EXPECT_NE(b.dxVBuffer, device);
  // A vertex takes 24 bytes: three floats of position (12), the colour (4) and two texture
  // coordinates (8). Six make 144.
  EXPECT_EQ(b.dxVBuffer->length(), 6u * 24u);
  EXPECT_EQ(recorder.vertexBuffersMade, 2);
  // Going down to nothing gives up both the memory and the device buffer, the same state as a
  // buffer that never had vertices.
  b.setVertexCount(0);
  EXPECT_EQ(b.pVertices, nullptr);
  EXPECT_EQ(b.dxVBuffer, nullptr);
}

TEST_F(VertexBufferTest, UploadCopiesEveryVertexAndAFailedLockChangesNothing) {
  VertexBuffer b(3);
  fill(b);
  // The write counter runs on through this test: 1 from fill, 2 after the explicit upload, 3 after
  // setColour with all.
  EXPECT_EQ(counter(COUNTER_VBUFFER_WRITES), 1);
  b.pVertices[2].x = 42.0f;
  b.draw(nullptr, PRIMITIVE_POINTLIST, 0, -1);
  ASSERT_EQ(recorder.draws.size(), 1u);
  // Draws read the device's copy, which still has x = 2 from fill. A change in pVertices shows
  // only after upload.
  EXPECT_EQ(recorder.draws[0].stream[2].x, 2.0f) << "nothing reaches the device before upload";
  b.upload();
  b.draw(nullptr, PRIMITIVE_POINTLIST, 0, -1);
  EXPECT_EQ(recorder.draws[1].stream[2].x, 42.0f);
  EXPECT_EQ(recorder.draws[1].stream[1].diffuse, 0xFF000001u);

  // setColour with all writes every vertex and uploads; without, only the first in memory.
  b.setColour(0xFF123456, false);
  EXPECT_EQ(b.pVertices[0].diffuse, 0xFF123456u);
  EXPECT_EQ(b.pVertices[1].diffuse, 0xFF000001u);
  // Without all there is no upload, so the count stays at 2 and the device keeps the old colour.
  EXPECT_EQ(counter(COUNTER_VBUFFER_WRITES), 2);
  b.setColour(0xFF654321, true);
  EXPECT_EQ(counter(COUNTER_VBUFFER_WRITES), 3);
  b.draw(nullptr, PRIMITIVE_POINTLIST, 0, -1);
  for (const plat::GfxVertex& v : recorder.draws[2].stream) EXPECT_EQ(v.diffuse, 0xFF654321u);

  // From here on the device refuses locks, so neither upload nor setColour can copy anything to
  // it.
  recorder.bFailLocks = true;
  VertexBuffer locked(2);
  locked.pVertices[0] = Vertex{1, 2, 3, 0xFFFFFFFF, 0, 0};
  locked.pVertices[1] = locked.pVertices[0];
  // Taken before the failing calls, since the successful uploads above have already raised the
  // counter.
  const int32_t writes = counter(COUNTER_VBUFFER_WRITES);
  locked.upload();
  locked.setColour(0xFF00FF00, true);
  EXPECT_EQ(counter(COUNTER_VBUFFER_WRITES), writes) << "a failed lock is no write";
  // setColour still changes the vertices in memory when its upload fails, so memory and device can
  // differ afterwards.
  EXPECT_EQ(locked.pVertices[1].diffuse, 0xFF00FF00u);
}

TEST_F(VertexBufferTest, TheFirstVertexColourTintsTheWholeTexturedDraw) {
  auto tex = texture(2, 2, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
  VertexBuffer b(4);
  fill(b);
  // Changed in memory only, with no upload: the tint is read from pVertices[0] at draw time, not
  // from the device's copy.
  b.pVertices[0].diffuse = 0xC0FF8040;
  b.draw(tex.get(), PRIMITIVE_TRIANGLESTRIP, 0, -1);
  ASSERT_EQ(recorder.draws.size(), 1u);
  EXPECT_TRUE(recorder.draws[0].bTextured);
  EXPECT_EQ(recorder.draws[0].textureFactor, 0xC0FF8040u);

  // While the screenshot's alpha pass is drawn the factor is white with the
  // object's alpha, so that a faded object shows faded in the mask.
  engine->pQelGraphics->bRenderingAlphaMask = true;
  b.draw(tex.get(), PRIMITIVE_TRIANGLESTRIP, 0, -1);
  // The flag belongs to the engine and not to one draw, so it is put back before anything else is
  // drawn.
  engine->pQelGraphics->bRenderingAlphaMask = false;
  // The alpha 0xC0 of the first vertex stays and its colour 0xFF8040 gives way to white.
  EXPECT_EQ(recorder.draws[1].textureFactor, 0xC0FFFFFFu);

  // Untextured draws unbind the texture.
  b.draw(nullptr, PRIMITIVE_TRIANGLESTRIP, 0, -1);
  // Two textured draws came before, so a texture left bound by them would show here.
  EXPECT_FALSE(recorder.draws[2].bTextured);
}

TEST_F(VertexBufferTest, ATextureWithoutAlphaDrawsUnblendedAndLeavesBlendingOn) {
  auto opaque = texture(1, 1, {0xFF808080}, false);
  auto translucent = texture(1, 1, {0x80808080}, true);
  VertexBuffer b(4);
  fill(b);
  b.draw(opaque.get(), PRIMITIVE_TRIANGLESTRIP, 0, -1);
  b.draw(translucent.get(), PRIMITIVE_TRIANGLESTRIP, 0, -1);
  ASSERT_EQ(recorder.draws.size(), 2u);
  // The recorder notes the blend state in force during each draw, which is how a state changed
  // only for one draw becomes visible.
  EXPECT_EQ(recorder.draws[0].alphaBlend, 0u);
  EXPECT_EQ(recorder.draws[1].alphaBlend, 1u);
  uint32_t blend = 0;
  // Asks the device itself what is left behind once both draws are over.
  kit.device().getRenderState(plat::GfxRenderState::AlphaBlendEnable, blend);
  EXPECT_EQ(blend, 1u);

  // Each texture counts once a frame, with its texels.
  EXPECT_EQ(counter(COUNTER_TEXTURES_USED), 2);
  // Two textures of 1 x 1 give 1 + 1 texels.
  EXPECT_EQ(counter(COUNTER_TEXELS_USED), 2);
  b.draw(opaque.get(), PRIMITIVE_TRIANGLESTRIP, 0, -1);
  EXPECT_EQ(counter(COUNTER_TEXTURES_USED), 2);
  // A new frame number makes the same texture count again. The counters are not reset here, so 2
  // becomes 3.
  ++engine->frameNumber;
  b.draw(opaque.get(), PRIMITIVE_TRIANGLESTRIP, 0, -1);
  EXPECT_EQ(counter(COUNTER_TEXTURES_USED), 3);
}

TEST_F(VertexBufferTest, HighlightAndFocusPassesFollowTheDraw) {
  auto tex = texture(1, 1, {0xFFFFFFFF});
  VertexBuffer b(5);
  fill(b);
  // Saved first, because the highlight pass costs the buffer its own colours: 0xFF000001 and those
  // after it do not come back.
  const UColor first = b.pVertices[0].diffuse;

  engine->debugLevel = DEBUG_HIGHLIGHT;
  // Starting at vertex 1 shows that the extra pass keeps the caller's range: 4 vertices from there
  // make 4 - 2 = 2 triangles, not the 3 of the whole buffer.
  b.draw(tex.get(), PRIMITIVE_TRIANGLESTRIP, 1, 4);
  ASSERT_EQ(recorder.draws.size(), 2u) << "exactly one translucent white pass";
  const auto& pass = recorder.draws[1];
  EXPECT_FALSE(pass.bTextured);
  EXPECT_EQ(pass.type, GfxPrimitiveType::TriangleStrip);
  EXPECT_EQ(pass.start, 1u);
  EXPECT_EQ(pass.primitives, 2u);
  for (const plat::GfxVertex& v : pass.stream) EXPECT_EQ(v.diffuse, 0x40FFFFFFu);
  // Afterwards every vertex carries the first vertex's colour.
  for (int i = 0; i < b.vertices; ++i) EXPECT_EQ(b.pVertices[i].diffuse, first);
  EXPECT_EQ(counter(COUNTER_VERTICES), 4) << "the passes are not counted";

  recorder.draws.clear();
  engine->debugLevel = DEBUG_HIGHLIGHT | DEBUG_FOCUS_OUTLINE;
  // With both flags the highlight comes before the outline. The outline joins the 4 vertices in
  // order with 3 lines.
  b.draw(tex.get(), PRIMITIVE_TRIANGLESTRIP, 1, 4);
  ASSERT_EQ(recorder.draws.size(), 3u);
  EXPECT_EQ(recorder.draws[1].type, GfxPrimitiveType::TriangleStrip);
  EXPECT_EQ(recorder.draws[2].type, GfxPrimitiveType::LineStrip);
  EXPECT_EQ(recorder.draws[2].start, 1u);
  EXPECT_EQ(recorder.draws[2].primitives, 3u);
  EXPECT_FALSE(recorder.draws[2].bTextured);

  recorder.draws.clear();
  engine->debugLevel = DEBUG_FOCUS_OUTLINE;
  // The outline needs neither a texture nor the highlight. It is an open strip, so a triangle's 3
  // vertices give 2 lines and the last side is not drawn.
  b.draw(nullptr, PRIMITIVE_TRIANGLELIST, 0, 3);
  ASSERT_EQ(recorder.draws.size(), 2u);
  EXPECT_EQ(recorder.draws[1].type, GfxPrimitiveType::LineStrip);
  EXPECT_EQ(recorder.draws[1].primitives, 2u);
}

TEST_F(VertexBufferTest, ImmediateShapesDrawUntexturedInWorldSpaceIdentity) {
  kit.pixelSpace();
  kit.clear(0xFF000000);
  // Leaves only the writes of the shapes themselves for the check at the end.
  resetCounters();
  plat::GfxMatrix moved;
  // A shift of 50 along x. A shape drawn with this matrix in force would land in the wrong place.
  moved.m[3][0] = 50.0f;
  struct Case {
    const char* what;
    // A plain function pointer, which the lambdas convert to because they capture nothing.
    void (*draw)();
    GfxPrimitiveType type;
    uint32_t primitives;
    // In the order of the stream: the rectangle runs top left, top right, bottom left, bottom
    // right as a strip needs, and the outline repeats its first corner to close.
    std::vector<std::array<float, 2>> points;
    std::vector<uint32_t> colours;
  } cases[] = {
      {"filled rect", [] { drawFilledRect(1.5f, 2.5f, 9.5f, 6.5f, 0xFF00FF00); }, GfxPrimitiveType::TriangleStrip, 2,
       {{1.5f, 2.5f}, {9.5f, 2.5f}, {1.5f, 6.5f}, {9.5f, 6.5f}}, {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00}},
      {"outline", [] { drawRectOutline(20, 2, 30, 8, 0xFFFF0000); }, GfxPrimitiveType::LineStrip, 4,
       {{20, 2}, {30, 2}, {30, 8}, {20, 8}, {20, 2}}, {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000}},
      {"line in two colours", [] { drawLine(40, 2, 60, 2, 0xFFFF0000, 0xFF0000FF); }, GfxPrimitiveType::LineStrip, 1,
       {{40, 2}, {60, 2}}, {0xFFFF0000, 0xFF0000FF}},
      {"line in one colour", [] { drawLine(40, 4, 60, 4, 0xFFFFFF00, 0); }, GfxPrimitiveType::LineStrip, 1,
       {{40, 4}, {60, 4}}, {0xFFFFFF00, 0xFFFFFF00}},
  };
  for (const Case& c : cases) {
    recorder.draws.clear();
    // Set again for every shape, so that none passes on an identity matrix left by the one before.
    kit.device().setTransform(plat::GfxTransform::World, moved);
    c.draw();
    ASSERT_EQ(recorder.draws.size(), 1u) << c.what;
    const auto& d = recorder.draws[0];
    EXPECT_EQ(d.type, c.type) << c.what;
    EXPECT_EQ(d.primitives, c.primitives) << c.what;
    EXPECT_FALSE(d.bTextured) << c.what;
    EXPECT_EQ(d.world.m[3][0], 0.0f) << c.what;
    // Untextured draws set the factor too, from the first vertex: red for the two-coloured line,
    // whose second vertex is blue.
    EXPECT_EQ(d.textureFactor, c.colours[0]) << c.what;
    ASSERT_EQ(d.stream.size(), c.points.size()) << c.what;
    for (size_t i = 0; i < d.stream.size(); ++i) {
      EXPECT_EQ(d.stream[i].x, c.points[i][0]) << c.what << " " << i;
      EXPECT_EQ(d.stream[i].y, c.points[i][1]) << c.what << " " << i;
      EXPECT_EQ(d.stream[i].z, 0.0f);
      EXPECT_EQ(d.stream[i].u, 0.0f);
      EXPECT_EQ(d.stream[i].diffuse, c.colours[i]) << c.what << " " << i;
    }
  }
  // The filled rectangle covers pixels 2..9 by 3..6 of the back buffer.
  const TgaImage img = kit.backBuffer();
  // The index is row times width plus column: (5, 4) lies inside, (1, 4) just left of column 2 and
  // (5, 7) just below row 6.
  EXPECT_EQ(img.pixels[4 * img.width + 5], 0xFF00FF00u);
  EXPECT_EQ(img.pixels[4 * img.width + 1], 0xFF000000u);
  EXPECT_EQ(img.pixels[7 * img.width + 5], 0xFF000000u);
  // One upload for each of the four shapes.
  EXPECT_EQ(counter(COUNTER_VBUFFER_WRITES), 4);
}

using VertexBufferDeathTest = VertexBufferTest;

TEST_F(VertexBufferDeathTest, AnUnknownPrimitiveTypeIsFatal) {
  VertexBuffer b(3);
  fill(b);
  // EXPECT_EXIT runs the statement in a child process, so the fatal exit does not end the test
  // run.
  EXPECT_EXIT(b.draw(nullptr, 6, 0, -1), testing::ExitedWithCode(255), "Unknown primitive type 6");
  EXPECT_EXIT(b.draw(nullptr, -1, 0, -1), testing::ExitedWithCode(255), "Unknown primitive type -1");
}

TEST_F(VertexBufferDeathTest, ARefusedDeviceBufferIsFatalWithTheResultsName) {
  // Set before the constructor runs, since that is where the device buffer is made.
  recorder.createResult = plat::GFXERR_OUTOFVIDEOMEMORY;
  // The expected text is a regular expression, hence the escaped brackets and stars. It quotes the
  // failing statement and its function, so rewording that call changes the message.
  EXPECT_EXIT(VertexBuffer b(4), testing::ExitedWithCode(255),
              "Error: D3DERR_OUTOFVIDEOMEMORY \\(0x8876017c\\)\n Statement: dxDevice->CreateVertexBuffer\\( "
              "vertices\\*sizeof\\(Vertex\\), D3DUSAGE_WRITEONLY, D3DFVF_QELVERTEX, D3DPOOL_MANAGED, &dxVBuffer "
              "\\)\n Function: VertexBuffer::createDXobject\\(\\)");
}

} // namespace

}  // namespace VertexBufferTest

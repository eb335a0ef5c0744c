// The bending strip: its size and texture coordinates (also turned by a
// quarter), the straight and the bent layouts, the bend kept from before the
// frame's first change, the point mappings both ways, alignment on the bent
// strip and the bounding corner.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "gfx/StretchQuad.h"
#include "StripQuadFixture.h"

namespace StretchQuadTest {

namespace {

constexpr float kPi = 3.14159265358979f;

// A strip of 5 pairs on the source's frame: 64 x 32.
class StretchQuadTest : public gfxtest::StripQuadFixture<> {
 protected:
  void SetUp() override {
    StripQuadFixture::SetUp();
    quad = std::make_unique<StretchQuad>();
    quad->pTexture = sheet.get();
    quad->setTextureRect(source.pixelRect);
    quad->segments = 5;
    quad->rebuildBuffer();
  }
  const Vertex& vertex(int i) const { return quad->vertexBuffer.pVertices[i]; }

  void TearDown() override {
    quad.reset();
    StripQuadFixture::TearDown();
  }

  // Made once the drawing state exists, so that it has its device buffer.
  std::unique_ptr<StretchQuad> quad;
};

void expectNear(V3 a, V3 b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST_F(StretchQuadTest, StraightFromTheRightEndToTheLeftWithTheFramesCoordinates) {
  ASSERT_EQ(quad->vertexBuffer.vertices, 10);
  EXPECT_FLOAT_EQ(quad->width, 64);
  EXPECT_FLOAT_EQ(quad->height, 32);
  EXPECT_FLOAT_EQ(quad->halfWidth, 32);
  EXPECT_FLOAT_EQ(quad->halfHeight, 16);
  for (int k = 0; k < 5; ++k) {
    EXPECT_FLOAT_EQ(vertex(2 * k).x, 32 - 16 * float(k));
    EXPECT_FLOAT_EQ(vertex(2 * k + 1).x, vertex(2 * k).x);
    EXPECT_FLOAT_EQ(vertex(2 * k).y, 16);
    EXPECT_FLOAT_EQ(vertex(2 * k + 1).y, -16);
    EXPECT_FLOAT_EQ(vertex(2 * k).u, 0.5f - 0.125f * float(k)) << "u1 at the right end";
    EXPECT_FLOAT_EQ(vertex(2 * k).v, 0.0f);
    EXPECT_FLOAT_EQ(vertex(2 * k + 1).v, 0.5f);
    EXPECT_EQ(vertex(2 * k).diffuse, 0xFFFFFFFFu);
  }
  EXPECT_EQ(quad->getCorner(), V3(-32, 16 + 128 / kPi, 0));

  // Turned by a quarter: v runs along, u across, and the sizes change places.
  StretchQuad turned;
  turned.bRotated = true;
  turned.pTexture = sheet.get();
  turned.setTextureRect(IntRect{0, 0, 16, 64});
  turned.segments = 3;
  turned.rebuildBuffer();
  EXPECT_FLOAT_EQ(turned.width, 16);
  EXPECT_FLOAT_EQ(turned.height, 64);
  const Vertex* v = turned.vertexBuffer.pVertices;
  for (int k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(v[2 * k].v, 0.125f * float(k)) << "v0 at the right end";
    EXPECT_FLOAT_EQ(v[2 * k + 1].v, v[2 * k].v);
    EXPECT_FLOAT_EQ(v[2 * k].u, 0.0f);
    EXPECT_FLOAT_EQ(v[2 * k + 1].u, 0.5f);
    EXPECT_FLOAT_EQ(v[2 * k].x, 8 - 8 * float(k));
  }
}

TEST_F(StretchQuadTest, WithoutATextureNothingIsSizedAndFewerThanTwoSegmentsAreTwo) {
  StretchQuad bare;
  bare.segments = 1;
  resetCounters();
  bare.rebuildBuffer();
  EXPECT_EQ(bare.segments, 2);
  EXPECT_EQ(bare.vertexBuffer.vertices, 4);
  EXPECT_EQ(bare.width, 0.0f);
  EXPECT_EQ(uploads(), 0);
  const auto lines = data.logLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "StretchQuad::rebuildBuffer(): Segment count 1 raised to 2."),
            lines.end());
}

TEST_F(StretchQuadTest, BentTheLeftEndStaysAndTheStripCurlsAroundAPointAboveOrBelowIt) {
  quad->setBend(kPi / 2);
  const float r = 64 / (kPi / 2);
  EXPECT_FLOAT_EQ(quad->radius, r);
  // The last pair where the straight strip has it; the first turned a quarter.
  expectNear(V3(vertex(8).x, vertex(8).y, 0), V3(-32, 16, 0), 1e-4f, "left end, top");
  expectNear(V3(vertex(9).x, vertex(9).y, 0), V3(-32, -16, 0), 1e-4f, "left end, bottom");
  expectNear(V3(vertex(0).x, vertex(0).y, 0), V3(r - 16 - 32, r, 0), 1e-3f, "right end, top");
  expectNear(V3(vertex(1).x, vertex(1).y, 0), V3(r + 16 - 32, r, 0), 1e-3f, "right end, bottom");
  // Every vertex on its circle about (-32, r).
  for (int i = 0; i < 10; ++i)
    EXPECT_NEAR(std::hypot(vertex(i).x + 32, vertex(i).y - r), i % 2 ? r + 16 : r - 16, 1e-3f) << i;

  quad->setBend(-kPi / 2);
  EXPECT_FLOAT_EQ(quad->radius, -r);
  EXPECT_NEAR(vertex(0).y + vertex(1).y, -2 * r, 1e-3f) << "the right end curls downward";
  expectNear(V3(vertex(8).x, vertex(8).y, 0), V3(-32, 16, 0), 1e-4f, "left end");

  // Straight again: the radius of the last bend is kept.
  quad->setBend(0);
  EXPECT_FLOAT_EQ(vertex(0).x, 32);
  EXPECT_FLOAT_EQ(quad->radius, -r);
}

TEST_F(StretchQuadTest, OnlyAChangedBendLaysOutAndTheFramesFirstCallKeepsTheBendBefore) {
  engine->frameNumber = 10;
  resetCounters();
  quad->setBend(0.0005f);
  EXPECT_EQ(quad->bend, 0.0f) << "below 0.001 is straight";
  EXPECT_EQ(uploads(), 0);
  EXPECT_FLOAT_EQ(vertex(0).y, 16);
  EXPECT_EQ(quad->bendFrame, 10);

  quad->setBend(0.5f);
  EXPECT_EQ(uploads(), 1);
  EXPECT_EQ(quad->prevBend, 0.0f) << "kept by the frame's first call only";

  engine->frameNumber = 11;
  resetCounters();
  quad->setBend(0.5f);
  EXPECT_EQ(uploads(), 0) << "the same bend rebuilds nothing";
  EXPECT_EQ(quad->bendFrame, 11);
  EXPECT_EQ(quad->prevBend, 0.5f);
  EXPECT_EQ(quad->prevRadius, 128.0f);
  quad->setBend(1.0f);
  EXPECT_EQ(uploads(), 1);
  EXPECT_EQ(quad->prevBend, 0.5f);

  // Last frame's bend maps points until a frame passes without a change.
  StretchQuad before;
  before.pTexture = sheet.get();
  before.setTextureRect(source.pixelRect);
  before.rebuildBuffer();
  before.setBend(0.5f);
  const V3 p(10, 5, 0);
  expectNear(quad->mapPointExtra1(p), before.skinToModel(p), 1e-4f, "extra 1: last frame's bend");
  expectNear(quad->mapPointExtra2(p), before.modelToSkin(p), 1e-4f, "extra 2 in the frame of the change");
  engine->frameNumber = 12;
  expectNear(quad->mapPointExtra2(p), quad->modelToSkin(p), 0, "extra 2 a frame later: the current bend");
  expectNear(quad->mapPointExtra1(p), before.skinToModel(p), 1e-4f, "extra 1 still the kept bend");
}

TEST_F(StretchQuadTest, StraightMapsAreIdentitiesAndBentOnesReturnThePoint) {
  const V3 p(12, -7, 3);
  EXPECT_EQ(quad->skinToModel(p), p);
  EXPECT_EQ(quad->modelToSkin(p), p);
  EXPECT_EQ(quad->mapPointExtra1(p), p);
  EXPECT_EQ(quad->mapPointExtra2(p), p);

  const V3 points[] = {{-32, -16, 0}, {-32, 16, 0}, {-10, 4, 0}, {0, 0, 0}, {20, -12, 0}, {31, 15, 0}, {5, 40, 0}};
  for (float angle : {kPi / 2, -kPi / 2}) {
    quad->setBend(angle);
    for (const V3& q : points) expectNear(quad->modelToSkin(quad->skinToModel(q)), q, 1e-3f, angle > 0 ? "+" : "-");
    // The map takes the straight strip onto the bent one.
    for (int k = 0; k < 5; ++k) {
      const float x = 32 - 16 * float(k);
      expectNear(quad->skinToModel(V3(x, 16, 0)), V3(vertex(2 * k).x, vertex(2 * k).y, 0), 1e-3f, "top edge");
      expectNear(quad->skinToModel(V3(x, -16, 0)), V3(vertex(2 * k + 1).x, vertex(2 * k + 1).y, 0), 1e-3f, "bottom");
    }
  }
}

TEST_F(StretchQuadTest, AlignmentPlacesAPointOfTheBentStripAtThePosition) {
  quad->setBend(kPi / 2);
  const float r = quad->radius;
  quad->setAlignment(5);
  // The middle of the centre line: an eighth of a turn round from its left end.
  expectNear(quad->origin, V3(r * std::cos(-kPi / 4) - 32, r * std::sin(-kPi / 4) + r, 0), 1e-3f, "5");
  quad->setAlignment(4);
  expectNear(quad->origin, V3(-32, 0, 0), 1e-4f, "4: the fixed left end");
  quad->setAlignment(3);
  expectNear(quad->origin, V3(vertex(1).x, vertex(1).y, 0), 1e-3f, "3: the right end's bottom corner");
  // Not redone by a later bend.
  const V3 aligned = quad->origin;
  quad->setBend(1.0f);
  EXPECT_EQ(quad->origin, aligned);
}

} // namespace

}  // namespace StretchQuadTest

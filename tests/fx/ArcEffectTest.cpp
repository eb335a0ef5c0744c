// The scrolling beam: its strip from the source picture and its length, the
// scroll, the delay that hides it and keeps its life, the life running out,
// and the end with a followed target.

#include <gtest/gtest.h>

#include <memory>

#include "EffectFixture.h"
#include "fx/ArcEffect.h"
#include "fx/ArcQuad.h"
#include "gfx/QelGraphics.h"

namespace ArcEffectTest {

namespace {

// Drives a scrolling beam by hand and checks its vertices, draw counts and end. The fixture makes
// a 32 x 16 texture with a 16 x 8 frame from which each beam takes its strip. Tests set length,
// life and delay on the beam, tick it, then read the strip's vertex buffer, the render counter or
// the dead flag. The texture is released before the base class drops the engine.
class ArcEffectTest : public fxtest::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    // A 16 x 8 frame of a 32 x 16 sheet (no larger texture made for it): u
    // 0.25..0.75, v 0.25..0.75.
    engine->pQelGraphics->bSimulate256x256TextureHW = false;
    picture = std::make_unique<Texture>(32, 16, 0);
    frame.pTexture = picture.get();
    // The rectangle is given as left, top, bottom, right: x 8 to 24 of 32 and y 4 to 12 of 16.
    frame.setTextureRect(IntRect{8, 4, 12, 24});
  }
  void TearDown() override {
    picture.reset();
    EffectTest::TearDown();
  }
  int32_t renders(ArcEffect& e) {
    const int32_t before = qelCore->FrameCounters[COUNTER_RENDERABLES_RENDERED];
    e.render();
    return qelCore->FrameCounters[COUNTER_RENDERABLES_RENDERED] - before;
  }

  std::unique_ptr<Texture> picture;
  Quad frame;
};

void expectVertex(const Vertex& v, float x, float y, float u, float vv, int i) {
  EXPECT_FLOAT_EQ(v.x, x) << i;
  EXPECT_FLOAT_EQ(v.y, y) << i;
  EXPECT_FLOAT_EQ(v.u, u) << i;
  EXPECT_FLOAT_EQ(v.v, vv) << i;
  EXPECT_EQ(v.diffuse, 0xFFFFFFFFu) << i;
}

TEST_F(ArcEffectTest, TheStripTakesTheSourcePictureAndRepeatsItAlongItsLengthAtPixelScale) {
  ArcEffect e(&frame, -0.25f);
  EXPECT_EQ(e.life, 0.0);
  EXPECT_EQ(e.delay, 0.0);
  EXPECT_FALSE(e.followTarget);
  EXPECT_EQ(e.link.pOwner, &e);
  EXPECT_EQ(e.link.get(), nullptr);
  EXPECT_TRUE(e.bOwnsSkin);
  ArcQuad* strip = e.arcQuad();
  ASSERT_EQ(e.pSkin, strip);
  EXPECT_EQ(strip->source, &frame);
  EXPECT_EQ(strip->scroll, -0.25f);
  EXPECT_EQ(strip->pTexture, picture.get());
  EXPECT_FLOAT_EQ(strip->width, 16.0f);
  EXPECT_FLOAT_EQ(strip->height, 8.0f);
  EXPECT_FLOAT_EQ(strip->texRect.u0, 0.25f);

  // 40 long: u = (x - tile offset) / 32, the frame's top and bottom v.
  strip->tileOffset.x = 4.0f;
  // Corners at x = -20 and 20 give u = (-20 - 4) / 32 = -0.75 and (20 - 4) / 32 = 0.5, so 40
  // pixels span 1.25 widths of the sheet.
  strip->setLength(40.0f);
  EXPECT_FLOAT_EQ(strip->width, 40.0f);
  EXPECT_FLOAT_EQ(strip->height, 8.0f);
  const Vertex* v = strip->vertexBuffer.pVertices;
  expectVertex(v[0], -20, 4, -0.75f, 0.25f, 0);
  expectVertex(v[1], 20, 4, 0.5f, 0.25f, 1);
  expectVertex(v[2], -20, -4, -0.75f, 0.75f, 2);
  expectVertex(v[3], 20, -4, 0.5f, 0.75f, 3);

  strip->setLength(0.0f);
  EXPECT_EQ(strip->width, 0.0f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i].x, 0.0f) << "length 0: zero width";
}

TEST_F(ArcEffectTest, EveryTickScrollsTheTextureAndUploadsTheStrip) {
  ArcEffect e(&frame, -0.25f);
  // Keeps the beam alive through both ticks; with the default life of 0 it would end in the first.
  e.life = 10.0;
  e.arcQuad()->setLength(40.0f);
  const int32_t writes = qelCore->FrameCounters[COUNTER_VBUFFER_WRITES];
  e.tick(0.0, 0.5);
  e.tick(0.0, 0.5);
  EXPECT_EQ(qelCore->FrameCounters[COUNTER_VBUFFER_WRITES] - writes, 2);
  const Vertex* v = e.arcQuad()->vertexBuffer.pVertices;
  // Corner 0 starts at -20 / 32 = -0.625; two ticks of 0.5 s at -0.25 a second take 0.25 off it.
  EXPECT_FLOAT_EQ(v[0].u, -0.625f - 0.25f) << "a negative scroll lowers every u";
  EXPECT_FLOAT_EQ(v[3].u, 0.625f - 0.25f);
  EXPECT_FLOAT_EQ(v[3].v, 0.75f);
}

TEST_F(ArcEffectTest, ADelayHidesTheBeamAndKeepsItsLifeThenTheLifeRunsOut) {
  ArcEffect e(&frame, 0.0f);
  e.arcQuad()->setLength(40.0f);
  e.life = 0.5;
  e.delay = 0.5;
  e.tick(0.0, 0.25);
  EXPECT_EQ(e.delay, 0.25);
  EXPECT_EQ(e.life, 0.5);
  EXPECT_EQ(renders(e), 0);
  // The tick that ends the delay counts its whole step off the life.
  e.tick(0.0, 0.25);
  EXPECT_EQ(e.life, 0.25);
  EXPECT_EQ(renders(e), 1);
  EXPECT_FALSE(e.bDead);
  e.tick(0.0, 0.25);
  EXPECT_TRUE(e.bDead) << "life 0";
  // timeInState stays 0, so a beam's remaining time has to be read from life and delay.
  EXPECT_EQ(e.timeInState, 0.0) << "the beam has no age";
}

TEST_F(ArcEffectTest, ABeamLeftWithLifeZeroEndsInItsFirstTick) {
  ArcEffect e(&frame, 0.0f);
  e.tick(0.0, 1.0 / 60);
  EXPECT_TRUE(e.bDead);
}

TEST_F(ArcEffectTest, AFollowingBeamEndsOnTheTickAfterItsTargetIsDeletedWhateverItsLife) {
  for (bool follow : {true, false}) {
    ArcEffect e(&frame, 0.0f);
    // Far more life than the two 0.1 s ticks use, so an end here can come only from the lost
    // target.
    e.life = 100.0;
    e.followTarget = follow;
    auto* target = new QelBase();
    e.link.set(target);
    e.tick(0.0, 0.1);
    EXPECT_FALSE(e.bDead) << follow;
    delete target;
    // The link clears itself when its target is deleted; the beam acts on that in its next tick,
    // and only with followTarget set.
    EXPECT_EQ(e.link.get(), nullptr);
    EXPECT_FALSE(e.bDead) << "nothing happens before the tick";
    e.tick(0.0, 0.1);
    EXPECT_EQ(e.bDead, follow) << follow;
  }
}

} // namespace

}  // namespace ArcEffectTest

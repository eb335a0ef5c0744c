// Renderables: the transform chain and its scale modes, the bounds, culling
// against the camera, sphere and point tests, the singular transform, the
// render step with its debug drawing, properties and the stored form.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <string>

#include "base/Matrix4.h"
#include "base/StringUtils.h"
#include "gfx/VertexBuffer.h"
#include "input/EventDispatcher.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "support/gfx/GfxEngineFixture.h"
#include "support/object/PacketTestUtil.h"

namespace RenderableTest {

namespace {

using gfxtest::GfxEngineTest;
using gfxtest::QuadSkin;
using plat::GfxPrimitiveType;

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

// A skin that tells when it is deleted.
struct ProbeSkin : Skin {
  // The flag belongs to the caller and must outlive the skin, because the destructor writes
  // through the pointer.
  explicit ProbeSkin(bool* deleted_) : deleted(deleted_) {}
  ~ProbeSkin() override { *deleted = true; }
  bool* deleted;
};

// The tolerance holds for each component by itself, not for the distance between the points.
void expectNear(const V3& actual, const V3& expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class RenderableTest : public GfxEngineTest {
 protected:
  // A 10 x 4 skin with nothing to draw.
  static Skin* smallSkin() {
    // The caller receives ownership. The tests pass it on by setting bOwnsSkin, so the
    // renderable's destructor frees the skin.
    Skin* s = new Skin();
    s->width = 10;
    s->height = 4;
    return s;
  }
};

// ---- Transform and bounds ------------------------------------------------------------

TEST_F(RenderableTest, WithoutASkinTheBoundsAreThePositionThroughBothMatrices) {
  Renderable r;
  EXPECT_EQ(r.xformFrame, -1);
  EXPECT_TRUE(r.bVisible);
  EXPECT_EQ(r.color, 0xFFFFFFFFu);
  EXPECT_EQ(r.scale, V3(1, 1, 1));
  // A frame number other than the initial -1 shows below that the setters stamp xformFrame with
  // the current frame.
  engine->frameNumber = 7;
  r.setPreXform(matrixTranslation(1, 2, 3));
  r.setPostXform(matrixScaling(2, 2, 2));
  r.setPosition(10, 0, 0);
  // The position (10, 0, 0) is first moved by the pre matrix to (11, 2, 3), then doubled by the
  // post matrix to (22, 4, 6). Without a skin there is no extent, so the radius stays 0.
  EXPECT_EQ(r.boundsCentre, V3(22, 4, 6));
  EXPECT_EQ(r.boundsRadius, 0.0f);
  EXPECT_EQ(r.xformFrame, 7);
  // Each of the three setters recomputes the transform at once; nothing is batched.
  EXPECT_EQ(counter(COUNTER_UPDATE_VISUALS), 3);

  // Drawn as nothing, never hit.
  r.render();
  EXPECT_TRUE(recorder.draws.empty());
  EXPECT_EQ(counter(COUNTER_RENDERABLES_DRAWN), 1);
  // With the inverse available, a missing inverse cannot be the reason for the miss below; the
  // missing skin is.
  r.bHasInvXform = true;
  r.updateXform();
  EXPECT_FALSE(r.hitTest(r.boundsCentre));
}

TEST_F(RenderableTest, IdentityPlacementMovesThePreMatrixByPositionMinusOrigin) {
  Skin* skin = smallSkin();
  skin->origin = V3(5, -3, 1);
  Renderable r;
  r.bOwnsSkin = true;
  Matrix4 pre = matrixRotationYawPitchRoll(0.2f, 0.0f, 0.4f);
  // The pre matrix carries a rotation and a translation of its own, so moving it in the wrong
  // order would give a different result. The shift here is (100, 50, -2) - (5, -3, 1) = (95, 53,
  // -3), and the post matrix is applied after it.
  pre.m[3][0] = 7;
  const Matrix4 post = matrixScaling(1, 2, 1) * matrixTranslation(0, 0, 9);
  const V3 position(100, 50, -2);
  r.set(skin, &position, nullptr, nullptr, &pre, &post);
  Matrix4 expected = pre;
  expected.addTranslation(position - skin->origin);
  // The comparison is exact, so the expected matrix has to be built by the same float operations
  // in the same order.
  EXPECT_EQ(r.xform, expected * post);
  EXPECT_EQ(counter(COUNTER_UPDATE_VISUALS), 1) << "set updates once";

  // A null skin keeps the current one.
  r.set(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(r.pSkin, skin);
}

TEST_F(RenderableTest, PlacementIsOriginScaleRotationSecondScalePosition) {
  Skin* skin = smallSkin();
  skin->origin = V3(1, 0, 0);
  Renderable r;
  r.bOwnsSkin = true;
  r.setSkin(skin);
  // Assigning the field computes nothing. The setters that follow rebuild the whole transform and
  // so pick the rotation up.
  r.rotation = V3(0, 0, kHalfPi);
  r.setScale(2, 3, 1);
  r.setScale2(V3(1, 0.5f, 1));
  r.setPosition(100, 50, 0);
  // (3, 1) - origin = (2, 1); scaled (4, 3); a quarter turn (-3, 4); second scale (-3, 2); placed (97, 52).
  expectNear(transformCoord(V3(3, 1, 0), r.xform), V3(97, 52, 0), 1e-5f, "chain");
  expectNear(r.local2world(V3(3, 1, 0)), V3(97, 52, 0), 1e-5f, "local2world");

  r.setScaleXY(4);
  EXPECT_EQ(r.scale, V3(4, 4, 1));
  r.setScale2XY(0.25f);
  EXPECT_EQ(r.getScale2(), V3(0.25f, 0.25f, 1));
  EXPECT_EQ(&r.getPosition(), &r.position);
}

TEST_F(RenderableTest, ScaleModes) {
  QelGraphics& g = *engine->pQelGraphics;
  g.viewportAspect = 0.75f;
  g.pixelScale = V3(2, 3, 4);
  // Mode 1 multiplies only y, by 0.6 / viewportAspect: 5 x 0.8 = 4. Mode 2 multiplies each axis by
  // its pixelScale: (0.5, 2, 1) x (2, 3, 4) = (1, 6, 4). The three pixel scales differ, so a
  // mixed-up axis would show.
  struct Case {
    int mode;
    V3 scale, diagonal;
  } cases[] = {
      {0, {1, 1, 1}, {1, 1, 1}},
      {0, {2, 5, 1}, {2, 5, 1}},
      {1, {1, 1, 1}, {1, 0.6f / 0.75f, 1}},  // applied even to a unit scale
      {1, {2, 5, 3}, {2, 5 * (0.6f / 0.75f), 3}},
      {2, {1, 1, 1}, {2, 3, 4}},
      {2, {0.5f, 2, 1}, {1, 6, 4}},
      {7, {2, 5, 1}, {2, 5, 1}},  // other modes act as 0
  };
  for (const Case& c : cases) {
    Renderable r;
    // The mode is a plain field and must be set before setScale, which is the call that computes
    // the transform.
    r.scaleMode = c.mode;
    r.setScale(c.scale.x, c.scale.y, c.scale.z);
    EXPECT_EQ(r.xform.m[0][0], c.diagonal.x) << c.mode;
    EXPECT_EQ(r.xform.m[1][1], c.diagonal.y) << c.mode;
    EXPECT_EQ(r.xform.m[2][2], c.diagonal.z) << c.mode;
  }
  EXPECT_FLOAT_EQ(0.6f / 0.75f, 0.8f);
}

TEST_F(RenderableTest, BoundsReachTheSkinsCornerAndTheSkinChangesOnlyOnce) {
  Skin* skin = smallSkin();
  skin->width = 40;
  skin->height = 20;
  skin->centre = V3(2, 0, 0);
  Renderable r;
  r.bOwnsSkin = true;
  r.setScale(2, 2, 1);
  r.setPosition(-30, 10, 0);
  // Drops the updates made by setScale and setPosition, so the counts below belong to setSkin
  // alone.
  resetCounters();
  r.setSkin(skin);
  EXPECT_EQ(counter(COUNTER_UPDATE_VISUALS), 1);
  r.setSkin(skin);
  EXPECT_EQ(counter(COUNTER_UPDATE_VISUALS), 1) << "the same skin again changes nothing";
  // The skin's centre x of 2 is doubled to 4 and placed at -30 + 4 = -26. The radius runs from
  // there to a corner: half of 40 x 20 is (20, 10), doubled (40, 20), about 44.7 long.
  EXPECT_EQ(r.boundsCentre, V3(-26, 10, 0));
  EXPECT_FLOAT_EQ(r.boundsRadius, std::sqrt(40.0f * 40.0f + 20.0f * 20.0f));

  // Decorations keep the bounds they had.
  r.bDecoration = true;
  r.setPosition(500, 500, 0);
  EXPECT_EQ(r.boundsCentre, V3(-26, 10, 0));
}

TEST_F(RenderableTest, TheInverseIsComputedAndCountedOnlyWhenAsked) {
  Renderable r;
  r.setPosition(5, 6, 0);
  EXPECT_EQ(counter(COUNTER_INV_XFORMS), 0);
  EXPECT_EQ(r.invXform, Matrix4());
  r.bHasInvXform = true;
  // The same position again still recomputes everything, unlike setSkin with an unchanged skin.
  // That is how the inverse comes into being here after the flag is set.
  r.setPosition(5, 6, 0);
  EXPECT_EQ(counter(COUNTER_INV_XFORMS), 1);
  EXPECT_EQ(r.invXform, matrixTranslation(-5, -6, 0));
  EXPECT_EQ(r.world2local(V3(5, 7, 0)), V3(0, 1, 0));
}

// ---- Sphere tests ----------------------------------------------------------------------

TEST_F(RenderableTest, CollisionsAndBoundsAreStrict) {
  // Two objects collide when their distance is below the sum of their radii, each scaled by its
  // sensitivity. For 3 x 0.5 + 2 x 0.5 = 2.5, a distance of 2.5 misses and 2.49 hits.
  struct Case {
    float r1, s1, r2, s2, distance;
    bool bCollide;
  } cases[] = {
      {3, 1, 2, 1, 5.0f, false},   // touching only
      {3, 1, 2, 1, 4.99f, true},   {3, 0.5f, 2, 0.5f, 2.5f, false},
      {3, 0.5f, 2, 0.5f, 2.49f, true}, {3, 1, 0, 1, 3.0f, false},
      {0, 1, 0, 1, 0.0f, false},   // two points never collide
  };
  for (const Case& c : cases) {
    Renderable a, b;
    // The bounds are written directly, so no setter may run after this: it would compute them anew
    // from the position.
    a.boundsCentre = V3(1, 2, 3);
    a.boundsRadius = c.r1;
    a.collisionSensitivity = c.s1;
    b.boundsCentre = V3(1 + c.distance, 2, 3);
    b.boundsRadius = c.r2;
    b.collisionSensitivity = c.s2;
    EXPECT_EQ(a.collide(&b), c.bCollide) << c.r1 << "," << c.r2 << " at " << c.distance;
    EXPECT_EQ(b.collide(&a), c.bCollide);
  }
  // Six cases, each asked in both directions. Misses count as well as hits.
  EXPECT_EQ(counter(COUNTER_COLLISIONS), 12);

  Renderable r;
  r.boundsCentre = V3(10, 0, 0);
  r.boundsRadius = 4;
  r.collisionSensitivity = 0.5f;
  // The second argument is a factor on the radius: 4 x 2 = 8 puts the edge at x = 18, and the
  // sensitivity plays no part. The collision bounds use the sensitivity instead, 4 x 0.5 = 2. A
  // point exactly on either edge is outside.
  EXPECT_FALSE(r.isPointInsideBounds(V3(18, 0, 0), 2.0f));
  EXPECT_TRUE(r.isPointInsideBounds(V3(17.99f, 0, 0), 2.0f));
  EXPECT_FALSE(r.isPointInsideCollisionBounds(V3(10, 2, 0)));
  EXPECT_TRUE(r.isPointInsideCollisionBounds(V3(10, 1.99f, 0)));
  EXPECT_TRUE(r.isPointInsideCollisionBounds(V3(10, 0, -1.99f)));
}

// ---- Culling ---------------------------------------------------------------------------

TEST_F(RenderableTest, CullingAgainstTheCurrentCamera) {
  // Default camera: eye z -400, target (0, 0), aspect 0.6; on the plane x reaches 400 and y 240.
  struct Case {
    // The half width of the view equals the depth in front of the eye, and the half height is 0.6
    // of it. At z = -200 the depth is 200, so a radius of 10 reaches x = 210 at most. At the eye's
    // own depth both halves are 0 and the axes are tested separately: (10, -10) passes although it
    // is more than 10 away from the eye.
    const char* what;
    V3 centre;
    float radius;
    bool bVisible;
  } cases[] = {
      {"touching the right edge", {410, 0, 0}, 10, true},
      {"just outside the right edge", {410.01f, 0, 0}, 10, false},
      {"touching the left edge", {-410, 100, 0}, 10, true},
      {"just outside the left edge", {-410.01f, 100, 0}, 10, false},
      {"just inside the top", {0, 249.99f, 0}, 10, true},
      {"just outside the top", {0, 250.01f, 0}, 10, false},
      {"just outside the bottom", {-300, -250.01f, 0}, 10, false},
      {"behind the plane the view is wider", {800, 0, 400}, 10, true},
      {"in front of it narrower", {210.01f, 0, -200}, 10, false},
      {"at the eye's depth, within the radius", {10, -10, -400}, 10, true},
      {"at the eye's depth, beyond it", {10.01f, 0, -400}, 10, false},
      {"behind the eye", {0, 0, -500}, 10, false},
  };
  for (const Case& c : cases) {
    Renderable r;
    r.boundsCentre = c.centre;
    r.boundsRadius = c.radius;
    r.updateVisibility();
    EXPECT_EQ(r.bVisible, c.bVisible) << c.what;
  }

  // The camera's raw target and eye, not the aligned ones.
  camera->target = V3(100, 50, 0);
  // No tick follows, and the new values count at once. The depth is now 200, so the right edge
  // lies at 100 + 200 = 300 and a radius of 5 still touches it from 305.
  camera->eye = V3(100, 50, -200);
  Renderable r;
  r.boundsCentre = V3(100 + 200 + 5, 50, 0);
  r.boundsRadius = 5;
  r.updateVisibility();
  EXPECT_TRUE(r.bVisible);
  // The half height is 0.6 x 200 = 120, so the sphere clears the edge at y = 170 by 0.01 more than
  // its radius.
  r.boundsCentre.y = 50 + 0.6f * 200 + 5.01f;
  r.updateVisibility();
  EXPECT_FALSE(r.bVisible);
  // Decorations are always visible; so is everything while no screen's camera looks.
  r.bDecoration = true;
  // The sphere still lies outside the view, so only the decoration flag, and further down the
  // missing camera, can make it visible.
  r.updateVisibility();
  EXPECT_TRUE(r.bVisible);
  r.bDecoration = false;
  screen->camera = nullptr;
  r.updateVisibility();
  EXPECT_TRUE(r.bVisible);
  screen->camera = camera;
}

TEST_F(RenderableTest, RenderCountsVisitedAndDrawnAndSkipsWhatItCannotSee) {
  auto tex = texture(1, 1, {0xFFFFFFFF});
  // The skin lives on the stack, so bOwnsSkin must stay false: an owning renderable would delete
  // it.
  QuadSkin skin(20, 20, tex.get());
  Renderable r;
  r.setSkin(&skin);
  r.setPosition(0, 0, 0);
  resetCounters();
  r.render();
  EXPECT_EQ(recorder.draws.size(), 1u);
  // Out of view, the object is still counted as visited, but not as drawn.
  r.setPosition(1000, 0, 0);
  r.render();
  EXPECT_EQ(recorder.draws.size(), 1u);
  EXPECT_FALSE(r.bVisible);
  EXPECT_EQ(counter(COUNTER_RENDERABLES_RENDERED), 2);
  EXPECT_EQ(counter(COUNTER_RENDERABLES_DRAWN), 1);
  // bNoRender ends the call before the count and before the visibility check. bVisible therefore
  // keeps its old false, although the object is back in view.
  r.bNoRender = true;
  r.setPosition(0, 0, 0);
  r.render();
  EXPECT_FALSE(r.bVisible) << "no visibility update";
  EXPECT_EQ(counter(COUNTER_RENDERABLES_RENDERED), 2);
}

// ---- Point tests -------------------------------------------------------------------------

TEST_F(RenderableTest, HitTestsAtTheSkinsEdges) {
  Renderable r;
  r.bOwnsSkin = true;
  // Set before the setters, so that each of them computes the inverse the hit tests go through.
  r.bHasInvXform = true;
  r.setSkin(smallSkin());
  r.setScale(2, 2, 1);
  r.setPosition(100, 50, 0);
  // Skin points (-5, -2) in, (4.99, 1.99) in, (5, 0) and (0, 2) out; the world is twice as large.
  struct Case {
    V3 world;
    bool bHit;
  } straight[] = {
      {{90, 46, 0}, true}, {{109.98f, 53.98f, 0}, true}, {{110, 50, 0}, false},
      {{100, 54, 0}, false}, {{89.98f, 50, 0}, false}, {{100, 50, 77}, true},  // z plays no part
  };
  // The low edges belong to the skin and the high ones do not. (90, 46) is (-10, -4) from the
  // position, halved (-5, -2), and hits; x = 110 gives exactly 5 and misses.
  for (const Case& c : straight) EXPECT_EQ(r.hitTest(c.world), c.bHit) << c.world.x << "," << c.world.y;

  // A quarter turn: the skin's x runs up the world's y.
  r.rotation = V3(0, 0, kHalfPi);
  r.updateXform();
  // A skin point (x, y) now lies at (-2y, 2x) from the position. (100, 59) comes back as x = 4.5
  // and hits, (100, 61) as 5.5 and misses. (97, 50) comes back as y = 1.5 and hits, (95, 50) as
  // 2.5 and misses.
  Case turned[] = {
      {{100, 59, 0}, true}, {{100, 61, 0}, false}, {{97, 50, 0}, true}, {{95, 50, 0}, false}, {{109, 50, 0}, false},
  };
  for (const Case& c : turned) EXPECT_EQ(r.hitTest(c.world), c.bHit) << c.world.x << "," << c.world.y;
  expectNear(r.world2local(r.local2world(V3(3, -1, 0))), V3(3, -1, 0), 1e-5f, "round trip");
}

TEST_F(RenderableTest, MouseInsideUsesTheEnclosingScreensMousePoint) {
  Renderable* r = new Renderable();
  r->bOwnsSkin = true;
  r->setSkin(smallSkin());
  r->setPosition(20, 0, 0);
  // The group stands between the object and the screen, so the screen has to be found by climbing
  // the parents, not just by asking the direct one.
  QelBase* group = new QelBase();
  screen->addChild(group);
  group->addChild(r);
  screen->setMousePosition(V3(22, 1, 0));
  EXPECT_FALSE(r->isMouseInside()) << "no inverse: simply false";
  r->bHasInvXform = true;
  // Setting the flag alone leaves the inverse uncomputed; the update fills it in.
  r->updateXform();
  EXPECT_TRUE(r->isMouseInside());
  // This local hides the fixture's counter() for the rest of the test.
  int32_t counter = 0;
  EXPECT_EQ(screen->findMouseInside(&counter), r);
  screen->setMousePosition(V3(26, 1, 0));
  EXPECT_FALSE(r->isMouseInside());
  screen->setMousePosition(V3(22, 1, 0));
  r->bDecoration = true;
  EXPECT_FALSE(r->isMouseInside());
  r->bDecoration = false;
  // The object has to leave its parent before it is deleted, or the group would keep a dangling
  // child.
  group->removeChild(r);
  EXPECT_FALSE(r->isMouseInside()) << "outside every screen";
  delete r;
}

TEST_F(RenderableTest, ASingularTransformIsNotHitTestableAndLoggedOnce) {
  // The flag is static, shared by all renderables and kept between tests. Without the reset, an
  // earlier singular transform would swallow the log line expected here.
  Renderable::bSingularXformLogged = false;
  Renderable a, b;
  for (Renderable* r : {&a, &b}) {
    r->bOwnsSkin = true;
    r->bHasInvXform = true;
    r->setSkin(smallSkin());
    r->setPosition(10, 0, 0);
    screen->addChild(r);
  }
  screen->setMousePosition(V3(11, 1, 0));
  ASSERT_TRUE(a.hitTest(V3(11, 1, 0)));

  // A scale animation passes through zero, twice.
  for (float s : {0.5f, 0.0f, -0.5f}) {
    a.setScale(s, 1, 1);
    b.setScale(1, s, 1);
  }
  EXPECT_FALSE(a.bSingularXform);
  const Matrix4 lastInverse = a.invXform;
  EXPECT_EQ(lastInverse.m[0][0], -2.0f);
  a.setScale(0, 1, 1);
  b.setScale(1, 0, 1);
  EXPECT_TRUE(a.bSingularXform);
  EXPECT_TRUE(b.bSingularXform);
  EXPECT_EQ(a.invXform, lastInverse) << "the last inverse is kept";
  // Through the kept inverse this point would land at (0, 1), well inside the skin. The miss comes
  // from the singular flag, not from the numbers.
  EXPECT_FALSE(a.hitTest(V3(10, 1, 0)));
  EXPECT_FALSE(a.isMouseInside());
  EXPECT_FALSE(b.isMouseInside());
  // Nothing is expected of the result; drawing with a singular transform only has to return.
  a.render();

  a.setScale(1, 1, 1);
  EXPECT_FALSE(a.bSingularXform);
  EXPECT_TRUE(a.isMouseInside());

  int lines = 0;
  for (const std::string& line : data.logLines())
    if (line.find("Matrix inversion failed") != std::string::npos) {
      ++lines;
      EXPECT_NE(line.find("Renderable::calcXform(): Matrix inversion failed for Renderable"), std::string::npos)
          << line;
    }
  // The setters made a singular transform four times, twice for each object, yet the log holds one
  // line for them all.
  EXPECT_EQ(lines, 1);
  // Both objects are locals, so they must leave the screen before they go out of scope.
  screen->removeChild(&a);
  screen->removeChild(&b);
}

// ---- Render ------------------------------------------------------------------------------

TEST_F(RenderableTest, RenderSetsTheStagesAndTheWorldAndHandsTheObjectToItsSkin) {
  auto tex = texture(1, 1, {0xFFFFFFFF});
  QuadSkin skin(20, 10, tex.get());
  using Op = plat::GfxTextureOp;
  // Colour and alpha are decided separately: a part that is full white or fully opaque takes the
  // texture alone, and the rest is modulated. 0xFFFFFE shows that one step off white is enough,
  // and alpha 0 is still drawn.
  struct Case {
    UColor colour;
    uint32_t colourOp, alphaOp;
  } cases[] = {
      {0xFFFFFFFF, Op::SelectArg1, Op::SelectArg1},
      {0x80FFFFFF, Op::SelectArg1, Op::Modulate},
      {0xFF80FFFF, Op::Modulate, Op::SelectArg1},
      {0x00FFFFFE, Op::Modulate, Op::Modulate},
  };
  for (const Case& c : cases) {
    Renderable r;
    r.color = c.colour;
    r.rotation = V3(0, 0, 0.3f);
    // setSkin computes the transform, so it comes after the rotation is assigned.
    r.setSkin(&skin);
    recorder.draws.clear();
    r.render();
    ASSERT_EQ(recorder.draws.size(), 1u);
    EXPECT_EQ(recorder.draws[0].colourOp, c.colourOp) << std::hex << c.colour;
    EXPECT_EQ(recorder.draws[0].alphaOp, c.alphaOp) << std::hex << c.colour;
    EXPECT_EQ(recorder.draws[0].textureFactor, c.colour);
    EXPECT_EQ(std::bit_cast<Matrix4>(recorder.draws[0].world), r.xform);
  }

  // The alpha pass of a screenshot leaves the stages alone.
  kit.device().setTextureStageState(0, plat::GfxTextureStageState::ColorOp, Op::SelectArg2);
  // None of the cases above leaves SelectArg2 behind, so finding it after the draw proves the
  // stage was not written.
  engine->pQelGraphics->bRenderingAlphaMask = true;
  Renderable r;
  // In an ordinary pass this colour would set both operations to Modulate.
  r.color = 0x80808080;
  r.setSkin(&skin);
  recorder.draws.clear();
  r.render();
  engine->pQelGraphics->bRenderingAlphaMask = false;
  EXPECT_EQ(recorder.draws[0].colourOp, uint32_t(Op::SelectArg2));
}

TEST_F(RenderableTest, DebugBitsOfRender) {
  auto tex = texture(1, 1, {0xFFFFFFFF});
  QuadSkin skin(20, 10, tex.get());
  Renderable r;
  r.color = 0x80FF8040;
  r.setSkin(&skin);
  r.setPosition(30, 20, 5);

  // Bit 0x80 highlights what was updated in this frame, and is put back afterwards.
  engine->debugLevel = 0x80;
  r.render();
  EXPECT_EQ(recorder.draws.size(), 2u);
  EXPECT_EQ(engine->debugLevel, 0x80);
  // The transform was last computed in the previous frame, so the bit is still on but no longer
  // applies to this object.
  ++engine->frameNumber;
  recorder.draws.clear();
  r.render();
  EXPECT_EQ(recorder.draws.size(), 1u);

  // With the debug lock open, the hovered object shows its collision circle and a
  // highlight, the focus its outline.
  engine->debugLevel = 0;
  engine->bDebugLocked = false;
  engine->pEventDispatcher->hovered.set(&r);
  recorder.draws.clear();
  r.render();
  ASSERT_EQ(recorder.draws.size(), 4u) << "skin, highlight, circle, the circle's highlight";
  const auto& circle = recorder.draws[2];
  EXPECT_EQ(circle.type, GfxPrimitiveType::LineList);
  EXPECT_EQ(circle.primitives, 32u);
  // The circle's vertices are already in world space, so it is drawn without the object's own
  // matrix; that one would carry the position's 30 here.
  EXPECT_EQ(circle.world.m[3][0], 0.0f);
  ASSERT_EQ(circle.stream.size(), 64u);
  EXPECT_EQ(circle.stream[0].diffuse, 0x40FF0000u);
  // 32 separate lines take 64 vertices. The first lies one step past angle 0 and the last at 64
  // steps, 6.28, just short of a full turn.
  const float a1 = 6.28f / 64.0f;
  EXPECT_NEAR(circle.stream[0].x, r.boundsCentre.x + r.boundsRadius * std::cos(a1), 1e-4f);
  EXPECT_NEAR(circle.stream[63].x, r.boundsCentre.x + r.boundsRadius * std::cos(6.28f), 1e-4f);
  EXPECT_EQ(circle.stream[5].z, 5.0f);
  // Clearing the hover leaves the focus as the only cause of extra drawing below. The debug lock
  // stays open.
  engine->pEventDispatcher->hovered.set(nullptr);

  engine->pEventDispatcher->focus.set(&r);
  recorder.draws.clear();
  r.render();
  ASSERT_EQ(recorder.draws.size(), 2u);
  EXPECT_EQ(recorder.draws[1].type, GfxPrimitiveType::LineStrip);
  // One left out of the debug outlines draws its skin alone, focused or
  // under bit 0x08, and the bit is put back afterwards.
  r.bNoDebugOutline = true;
  for (int bits : {0, DEBUG_FOCUS_OUTLINE}) {
    engine->debugLevel = bits;
    recorder.draws.clear();
    r.render();
    ASSERT_EQ(recorder.draws.size(), 1u) << bits;
    EXPECT_NE(recorder.draws[0].type, GfxPrimitiveType::LineStrip) << bits;
    EXPECT_EQ(engine->debugLevel, bits);
  }
  r.bNoDebugOutline = false;
  engine->debugLevel = 0;
  engine->pEventDispatcher->focus.set(nullptr);
  EXPECT_EQ(engine->debugLevel, 0);

  // Bit 0x20: the bounds circle in the object's colour at half alpha, and a cross on the position.
  engine->debugLevel = 0x20;
  recorder.draws.clear();
  r.render();
  ASSERT_EQ(recorder.draws.size(), 2u);
  const auto& bounds = recorder.draws[1];
  // 32 lines make the circle and two the cross, so the cross starts at vertex 64.
  EXPECT_EQ(bounds.primitives, 34u);
  ASSERT_EQ(bounds.stream.size(), 68u);
  // The object's alpha 0x80 is halved to 0x40 and its colour is kept. Unlike the hover circle,
  // this one starts at angle 0.
  EXPECT_EQ(bounds.stream[0].diffuse, 0x40FF8040u);
  EXPECT_NEAR(bounds.stream[0].x, r.boundsCentre.x + r.boundsRadius, 1e-4f);
  // The arms of the cross reach 3 units diagonally from the position (30, 20): 30 - 3 = 27 and 20
  // - 3 = 17.
  EXPECT_EQ(bounds.stream[64].x, 27.0f);
  EXPECT_EQ(bounds.stream[64].y, 17.0f);
  EXPECT_EQ(bounds.stream[67].x, 33.0f);
  EXPECT_EQ(bounds.stream[67].y, 17.0f);
  EXPECT_EQ(bounds.stream[66].diffuse, 0x80FFFFFFu);

  // Decorations get no circles.
  r.bDecoration = true;
  recorder.draws.clear();
  r.render();
  EXPECT_EQ(recorder.draws.size(), 1u);
}

// ---- Life cycle, properties and the stored form -----------------------------------------------

TEST_F(RenderableTest, AnOwnedSkinGoesWithItsObjectASharedOneStays) {
  // The flags are declared outside the block because the skins write to them when they are
  // deleted, at its end or later.
  bool ownedGone = false, sharedGone = false;
  ProbeSkin* shared = new ProbeSkin(&sharedGone);
  {
    Renderable owner;
    owner.bOwnsSkin = true;
    owner.setSkin(new ProbeSkin(&ownedGone));
    Renderable user;
    user.setSkin(shared);
  }
  EXPECT_TRUE(ownedGone);
  EXPECT_FALSE(sharedGone);
  // The shared skin was never handed over, so the test has to free it.
  delete shared;
}

TEST_F(RenderableTest, PropertiesInOrder) {
  Renderable r;
  r.collisionSensitivity = 0.5f;
  r.position = V3(1, 2, 3);
  r.color = 0x80FF0000;
  // The caller owns the container and deletes it after use.
  PropertyContainer* properties = r.buildPropertyContainer();
  const std::string text = toUtf8(properties->describe());
  delete properties;
  // Only the end of the text is compared, since other properties may stand before these. The
  // colour is written as lower-case hex with its alpha first.
  const std::string tail =
      "collisionSensitivity:0.5,position(x:1.0,y:2.0,z:3.0),rotation(x:0.0,y:0.0,z:0.0),"
      "scale(x:1.0,y:1.0,z:1.0),color:80ff0000,pSkin:NULL)";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;

  // A skin the object owns is left out of the list altogether, not shown as NULL.
  r.bOwnsSkin = true;
  properties = r.buildPropertyContainer();
  EXPECT_EQ(toUtf8(properties->describe()).find("pSkin"), std::string::npos);
  delete properties;
}

TEST_F(RenderableTest, ReadingTheStoredFormRecomputesTheTransformWritingDoesNot) {
  Renderable source;
  source.position = V3(3, 4, 5);
  source.rotation = V3(0, 0, 0.5f);
  source.scale = V3(2, 2, 1);
  source.color = 0xFF00FF00;
  source.collisionSensitivity = 0.75f;
  Packet w(PACKET_NETWORK, 256);
  resetCounters();
  source.netSerialize(w);
  EXPECT_EQ(counter(COUNTER_UPDATE_VISUALS), 0);
  EXPECT_EQ(source.xform, Matrix4()) << "writing computes nothing";

  Renderable copy;
  engine->frameNumber = 12;
  auto r = readerOf(bytesOf(w));
  copy.netSerialize(*r);
  EXPECT_FALSE(r->hasError());
  // Reading takes exactly the bytes that writing produced; a field added to one side only would
  // show here.
  EXPECT_EQ(r->remaining(), 0);
  EXPECT_EQ(copy.position, source.position);
  EXPECT_EQ(copy.rotation, source.rotation);
  EXPECT_EQ(copy.scale, source.scale);
  EXPECT_EQ(copy.color, 0xFF00FF00u);
  EXPECT_EQ(copy.collisionSensitivity, 0.75f);
  EXPECT_EQ(counter(COUNTER_UPDATE_VISUALS), 1);
  EXPECT_EQ(copy.xformFrame, 12);
  // The source's fields were assigned directly and never computed, so it needs its own update
  // before the two matrices can be compared.
  source.updateXform();
  EXPECT_EQ(copy.xform, source.xform);
  EXPECT_EQ(copy.xform.getTranslation(), V3(3, 4, 5));
}

using RenderableDeathTest = RenderableTest;

TEST_F(RenderableDeathTest, TestsThatDoNotApplyAreFatal) {
  Renderable r, other;
  r.bDecoration = true;
  // The call runs in a child process, so its exit does not end the test. The condition in the
  // message is named bSkipVisibility, though the test sets bDecoration.
  EXPECT_EXIT(r.isPointInsideBounds(V3(), 1.0f), testing::ExitedWithCode(255),
              "Statement: !bSkipVisibility\n Function: Renderable::isPointInsideBounds");
  EXPECT_EXIT(r.isPointInsideCollisionBounds(V3()), testing::ExitedWithCode(255), "Statement: !bSkipVisibility\n");
  // It is enough that the argument is a decoration; the object asked is an ordinary one.
  EXPECT_EXIT(other.collide(&r), testing::ExitedWithCode(255),
              "Statement: !bSkipVisibility && !other->bSkipVisibility\n");
  // Here a missing inverse is fatal, whereas isMouseInside simply answers false.
  EXPECT_EXIT(other.world2local(V3()), testing::ExitedWithCode(255), "Statement: bHasInvXform\n");
}

} // namespace

}  // namespace RenderableTest

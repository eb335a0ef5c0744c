// Blend screens and their gliding camera: the queue of moves played in order
// with the finished move deleted when the next one finishes, waiting moves,
// the cut to a place, the roll shake, the unsnapped view, and a backdrop blend
// screen drawn behind a fixed screen through the headless device.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/Easing.h"
#include "engine/ContextBlender.h"
#include "EngineDrawingFixture.h"
#include "gfx/BlendCamera.h"
#include "gfx/PlanetCamera.h"
#include "object/RuntimeClassManager.h"
#include "support/GoldenImage.h"

namespace BlendCameraTest {

namespace {

using enginetest::GfxEngineTest;
using gfxtest::QuadSkin;

// Half a back-buffer pixel in logical units: 0.5 x 800 / 160 and -0.5 x 480 / 96.
constexpr float kOx = 2.5f, kOy = -2.5f;

// Counts the moves deleted, wherever they are deleted from.
struct CountedMove : PlanetCamera {
  CountedMove(float x, float y, float z, int* deleted_) : PlanetCamera(x, y, z), deleted(deleted_) {}
  ~CountedMove() override { ++*deleted; }
  int* deleted;
};

void expectAt(const V3& actual, const V3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class BlendCameraTest : public GfxEngineTest {
 protected:
  void SetUp() override {
    GfxEngineTest::SetUp();
    blender = std::make_unique<ContextBlender>();
    cam = static_cast<BlendCamera*>(blender->camera);
  }
  void TearDown() override {
    blender.reset();
    GfxEngineTest::TearDown();
  }
  // One frame of the screen with the engine's frame clock advanced by step.
  void frame(Context& screen, double step) {
    qel->frameTimer.previousTime = 0.0;
    qel->frameTimer.currentTime = step;
    screen.doTick(0.0, 0.0);
  }
  void frames(int n, double step) {
    for (int i = 0; i < n; ++i) frame(*blender, step);
  }
  CountedMove* queue(V3 to, double duration, double delay = 0.0) {
    auto* m = new CountedMove(to.x, to.y, to.z, &deleted);
    m->duration = duration;
    m->delay = delay;
    cam->addChild(m);
    return m;
  }
  std::vector<QelBase*> moves() const {
    std::vector<QelBase*> v;
    for (BasicLink* c = cam->pFirstChild; c; c = c->pNext) v.push_back(static_cast<QelBase*>(c));
    return v;
  }

  std::unique_ptr<ContextBlender> blender;
  BlendCamera* cam = nullptr;
  int deleted = 0;
  const V3 base{0, 0, -400};
};

TEST_F(BlendCameraTest, RegisteredScreenWithAGlidingCameraThatReportsTheCameraClass) {
  const ClassInfo* info = ContextBlender::staticClass();
  EXPECT_EQ(info->getName(), u"ContextBlender");
  EXPECT_EQ(info->parent, Context::staticClass());
  ASSERT_NE(info->factory, nullptr);
  std::unique_ptr<QelBase> made(info->create());
  auto* screen = dynamic_cast<ContextBlender*>(made.get());
  ASSERT_NE(screen, nullptr);
  auto* made_cam = dynamic_cast<BlendCamera*>(screen->camera);
  ASSERT_NE(made_cam, nullptr);
  EXPECT_EQ(made_cam->getClass(), Camera::staticClass());
  EXPECT_EQ(PlanetCamera(1, 2, 3).getClass(), Camera::staticClass());
  EXPECT_EQ(made_cam->basePosition, made_cam->eye);
  EXPECT_EQ(made_cam->basePosition, base);
}

TEST_F(BlendCameraTest, EmptyQueueKeepsTheBasePosition) {
  frames(5, 0.2);
  EXPECT_EQ(cam->eye, base);
  EXPECT_EQ(cam->target, V3());
  EXPECT_EQ(cam->roll, 0.0f);
}

TEST_F(BlendCameraTest, MoveConstructionAndZeroDurationJump) {
  PlanetCamera m(10, 20, -300);
  EXPECT_EQ(m.eye, V3(10, 20, -300));
  EXPECT_EQ(m.target, V3(10, 20, 0));
  EXPECT_EQ(m.easing, 6);
  EXPECT_EQ(m.duration, 1.0);
  EXPECT_EQ(m.delay, 0.0);
  m.duration = 0.0;
  m.tick(0, 0.0);
  EXPECT_EQ(m.progress, 1.0f) << "a zero duration is a jump, also in a frame without time";
}

TEST_F(BlendCameraTest, TwoMovesPlayedOneAfterTheOtherAndTheFinishedOneDeleted) {
  const V3 a(100, 40, -400), b(-60, 20, -200);
  queue(a, 1.0);
  CountedMove* second = queue(b, 1.0, 1.0);
  // 0.25 s frames; the second move waits four frames, then runs four.
  struct Step {
    int frame;
    V3 at;
    size_t queued;
  };
  const Step steps[] = {
      {2, ease(base, a, 6, 0.5f), 2},
      {4, a, 2},  // the first has finished; the second has only waited
      {6, ease(a, b, 6, 0.5f), 2},
      {8, b, 1},  // the second finishes and deletes the first
      {12, b, 1},
  };
  int done = 0;
  for (const Step& s : steps) {
    frames(s.frame - done, 0.25);
    done = s.frame;
    SCOPED_TRACE(s.frame);
    expectAt(cam->eye, s.at, "eye");
    expectAt(cam->target, V3(s.at.x, s.at.y, 0), "target keeps its depth");
    EXPECT_EQ(moves().size(), s.queued);
  }
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(moves().front(), second);
  EXPECT_EQ(second->progress, 1.0f);
}

TEST_F(BlendCameraTest, MovesWithoutDelayRunTogetherAndTheLaterOneEndsTheEarlier) {
  const V3 a(200, 0, -400), b(0, 100, -400);
  CountedMove* slow = queue(a, 2.0);
  queue(b, 1.0);
  frames(2, 0.25);
  expectAt(cam->eye, ease(ease(base, a, 6, 0.25f), b, 6, 0.5f), "B eases from A's current point");
  frame(*blender, 0.25);
  EXPECT_LT(slow->progress, 1.0f);
  ASSERT_EQ(deleted, 0) << "kept while B runs";
  frame(*blender, 0.25);
  EXPECT_EQ(deleted, 1) << "A is deleted in the frame B finishes, although A had not finished";
  frames(4, 0.25);
  expectAt(cam->eye, b, "rests at B");
  EXPECT_EQ(moves().size(), 1u);
}

TEST_F(BlendCameraTest, WaitingMoveLeavesThePointAndTheNextEasesFromBeforeIt) {
  const V3 a(80, 0, -400), waiting(999, 999, -999), c(0, -80, -400);
  queue(a, 1.0);
  CountedMove* w = queue(waiting, 1.0, 10.0);
  queue(c, 1.0);
  frames(2, 0.25);
  expectAt(cam->eye, ease(ease(base, a, 6, 0.5f), c, 6, 0.5f), "the waiting move adds nothing");
  EXPECT_DOUBLE_EQ(w->delay, 9.5);
  EXPECT_EQ(w->progress, 0.0f);
  frames(2, 0.25);
  // The move before the one that finished is the waiting one: it goes, the
  // first move stays.
  EXPECT_EQ(deleted, 1);
  ASSERT_EQ(moves().size(), 2u);
  expectAt(cam->eye, c, "at C");
}

TEST_F(BlendCameraTest, SetPositionCutsAtOnceAndEmptiesTheQueue) {
  queue(V3(300, 300, -400), 1.0);
  queue(V3(-300, 0, -400), 1.0, 0.5);
  frames(2, 0.25);
  cam->target.z = 7.0f;
  const V3 p(12, -34, -250);
  cam->setPosition(p);
  EXPECT_EQ(cam->basePosition, p);
  EXPECT_EQ(cam->eye, p);
  EXPECT_EQ(cam->target, V3(12, -34, 7));
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(cam->pFirstChild, nullptr);
  frames(3, 0.25);
  EXPECT_EQ(cam->eye, p);
}

TEST_F(BlendCameraTest, RollShakeDecaysToZeroAndStays) {
  const double amplitude = 0.05, duration = 0.5;
  cam->shakeAmplitude = amplitude;
  cam->shakeDuration = duration;
  cam->shakeTime = 0.0;
  cam->animate(0.0, 0.0);
  EXPECT_FLOAT_EQ(cam->roll, float(amplitude * duration)) << "cos 0 = 1 at the start";
  const double steps[] = {0.1, 0.1, 0.15, 0.1, 0.3};
  double t = 0.0;
  for (double s : steps) {
    cam->animate(0.0, s);
    t = std::min(t + s, duration);
    SCOPED_TRACE(t);
    EXPECT_DOUBLE_EQ(cam->shakeTime, t);
    EXPECT_FLOAT_EQ(cam->roll, float(std::cos(t * 32.0) * (duration - t) * amplitude));
  }
  EXPECT_EQ(cam->roll, 0.0f);
  cam->roll = 0.25f;
  cam->animate(0.0, 0.1);
  EXPECT_EQ(cam->roll, 0.25f) << "no shake running: the roll is left alone";
}

TEST_F(BlendCameraTest, ViewFollowsTheEasedPointWithoutSnapping) {
  PlanetCamera* m = new PlanetCamera(10.75f, -3.25f, -400);
  m->duration = 0.0;
  cam->addChild(m);
  frame(*blender, 0.02);
  EXPECT_EQ(cam->alignedEye, V3(10.75f + kOx, -3.25f + kOy, -400));
  EXPECT_EQ(cam->alignedTarget, V3(10.75f + kOx, -3.25f + kOy, 0));
  EXPECT_TRUE(cam->bSnapToPixels) << "a plain camera tick still snaps";
}

// A backdrop blend screen, mid-move and rolled by a shake, drawn behind a
// fixed screen: the backdrop's quad moves against the camera and turns, the
// front quad stays put.
TEST_F(BlendCameraTest, BackdropBlendScreenDrawnBehindAFixedScreen) {
  auto white = texture(1, 1, {0xFFFFFFFF});
  QuadSkin backSkin(160, 160, white.get()), frontSkin(120, 60, white.get());
  auto* back = new Renderable();
  back->color = 0xFF3080FF;
  back->setSkin(&backSkin);
  blender->addChild(back);
  blender->clearColour = 0xFF102030;
  auto* front = new Renderable();
  front->color = 0xC0FFC040;
  front->setSkin(&frontSkin);
  front->setPosition(-200, 100, 0);
  screen->addChild(front);
  screen->background = blender.get();

  PlanetCamera* m = new PlanetCamera(200, -100, -400);
  m->easing = 1;
  cam->addChild(m);
  cam->shakeAmplitude = 0.4;
  cam->shakeDuration = 1.0;
  frame(*screen, 0.5);
  expectAt(cam->eye, V3(100, -50, -400), "halfway along a straight move");
  ASSERT_NE(cam->roll, 0.0f);

  screen->doRender();
  EXPECT_TRUE(matchesGolden(gfxtest::goldenFolder(), "blend_backdrop", kit.backBuffer()));
  // The backdrop's quad, centred on the plane's origin, lies left of and below
  // the picture's centre by the camera's offset: (100, -50) logical units are
  // (20, 10) pixels, so its centre is at pixel (60, 38) against (80, 48).
  const TgaImage img = kit.backBuffer();
  auto px = [&](int x, int y) { return img.pixels[size_t(y) * img.width + size_t(x)]; };
  EXPECT_EQ(px(60, 38) & 0xFFFFFF, 0x3080FFu);
  EXPECT_EQ(px(2, 2) & 0xFFFFFF, 0x102030u) << "a corner shows the backdrop's clear colour";
  screen->background = nullptr;
}

} // namespace

}  // namespace BlendCameraTest

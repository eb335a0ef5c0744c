// The camera: defaults on the logical screen, the pixel alignment of eye and
// target, the matrices it sets on the device and the roll of its up vector.

#include <gtest/gtest.h>

#include <bit>
#include <numbers>

#include "base/Matrix4.h"
#include "support/gfx/GfxEngineFixture.h"

namespace CameraTest {

namespace {

using gfxtest::GfxEngineTest;
using CameraTest = GfxEngineTest;

// Half a back-buffer pixel in logical units: 0.5 x 800 / 160 and -0.5 x 480 / 96.
constexpr float kOx = 2.5f, kOy = -2.5f;

void expectNear(const V3& actual, const V3& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CameraTest, DefaultCameraShowsTheLogicalScreenOnThePlane) {
  Camera c;
  EXPECT_EQ(c.eye, V3(0, 0, -400));
  EXPECT_EQ(c.target, V3());
  EXPECT_FLOAT_EQ(c.aspect, 0.6f);
  EXPECT_EQ(c.roll, 0.0f);
  EXPECT_TRUE(c.bSnapToPixels);
  // The constructor ran one tick.
  EXPECT_EQ(c.alignedEye, V3(kOx, kOy, -400));
  EXPECT_EQ(c.alignedTarget, V3(kOx, kOy, 0));

  // The plane z = 0 shows x from -400 to 400 and y from -240 to 240 (around the aligned target).
  const Matrix4 viewProjection = c.getView() * c.getProjection();
  expectNear(transformCoord(V3(400 + kOx, 240 + kOy, 0), viewProjection), V3(1, 1, 0.99750096f), 1e-5f,
             "top right");
  expectNear(transformCoord(V3(-400 + kOx, -240 + kOy, 0), viewProjection), V3(-1, -1, 0.99750096f), 1e-5f,
             "bottom left");
  // Nearer the eye things look larger: at z = -200 the same corner is twice as far out.
  expectNear(transformCoord(V3(200 + kOx, 120 + kOy, -200), viewProjection), V3(1, 1, 0.9950010f), 1e-5f,
             "nearer");

  // The eye sits half the logical screen's width in front of the plane.
  engine->pQelGraphics->screenWidth = 1000;
  EXPECT_EQ(Camera().eye.z, -500.0f);
}

TEST_F(CameraTest, TickTruncatesTowardsZeroThenAddsTheTexelAlignment) {
  struct Case {
    bool bSnap;
    V3 eye, target;
    V3 alignedEye, alignedTarget;
  } cases[] = {
      {true, {10.7f, 3.2f, -400}, {10.7f, -3.9f, 0}, {10 + kOx, 3 + kOy, -400}, {10 + kOx, -3 + kOy, 0}},
      {true, {-10.7f, -0.5f, -250.5f}, {-10.7f, 0.5f, 7.5f}, {-10 + kOx, kOy, -250.5f}, {-10 + kOx, kOy, 7.5f}},
      {false, {10.7f, 3.25f, -400}, {-10.5f, 0, 0}, {10.7f + kOx, 3.25f + kOy, -400}, {-10.5f + kOx, kOy, 0}},
  };
  Camera c;
  for (const Case& k : cases) {
    c.bSnapToPixels = k.bSnap;
    c.eye = k.eye;
    c.target = k.target;
    c.tick(123.0, 0.5);
    EXPECT_EQ(c.alignedEye, k.alignedEye) << k.eye.x;
    EXPECT_EQ(c.alignedTarget, k.alignedTarget) << k.target.x;
  }
  // A move after the tick is drawn from where the camera stood at the tick.
  c.eye.x = 300.0f;
  EXPECT_NE(c.alignedEye.x, 300.0f + kOx);
}

TEST_F(CameraTest, ApplySetsProjectionAndViewOnTheDevice) {
  Camera c;
  c.eye = V3(30, -20, -300);
  c.target = V3(30, -20, 0);
  c.tick(0, 0);
  c.apply();
  plat::GfxMatrix projection, view;
  kit.device().getTransform(plat::GfxTransform::Projection, projection);
  kit.device().getTransform(plat::GfxTransform::View, view);
  EXPECT_EQ(std::bit_cast<Matrix4>(projection), matrixPerspectiveLH(2.0f, 1.2f, 1.0f, 1048576.0f));
  EXPECT_EQ(std::bit_cast<Matrix4>(view), matrixTranslation(-30 - kOx, 20 - kOy, 300));
}

TEST_F(CameraTest, RollTurnsTheUpVector) {
  Camera c;
  c.bSnapToPixels = false;
  c.roll = std::numbers::pi_v<float> / 2;
  c.tick(0, 0);
  // Up is (1, 0, 0): world +x shows upward, world +y to the left.
  const Matrix4 view = c.getView();
  const V3 origin = transformCoord(c.alignedTarget, view);
  expectNear(transformCoord(c.alignedTarget + V3(1, 0, 0), view) - origin, V3(0, 1, 0), 1e-5f, "+x");
  expectNear(transformCoord(c.alignedTarget + V3(0, 1, 0), view) - origin, V3(-1, 0, 0), 1e-5f, "+y");
}

} // namespace

}  // namespace CameraTest

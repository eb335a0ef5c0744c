// The matrix helpers against values worked out by hand: products in the
// row-vector order, the rotation order, the camera's projection and view, the
// inverse and its refusal of singular matrices.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/Matrix4.h"

namespace Matrix4Test {

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

Matrix4 fromRows(const float (&rows)[4][4]) {
  Matrix4 m;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m.m[i][j] = rows[i][j];
  return m;
}

void expectNear(const Matrix4& actual, const Matrix4& expected, float tolerance, const char* what) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      EXPECT_NEAR(actual.m[i][j], expected.m[i][j], tolerance) << what << " [" << i << "][" << j << "]";
}

void expectNear(const V3& actual, const V3& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(Matrix4, ProductAppliesTheLeftMatrixFirst) {
  const Matrix4 a = fromRows({{1, 2, 0, 1}, {0, 1, 3, 0}, {2, 0, 1, 0}, {4, 5, 6, 1}});
  const Matrix4 b = fromRows({{2, 0, 1, 0}, {1, 1, 0, 0}, {0, 3, 1, 2}, {1, 0, 0, 1}});
  EXPECT_EQ(a * b, fromRows({{5, 2, 1, 1}, {1, 10, 3, 6}, {4, 3, 3, 2}, {14, 23, 10, 13}}));

  // Translate then scale: the origin goes to (1, 2, 3), then to (2, 6, 12).
  const Matrix4 ts = matrixTranslation(1, 2, 3) * matrixScaling(2, 3, 4);
  EXPECT_EQ(transformCoord(V3(), ts), V3(2, 6, 12));
  const Matrix4 st = matrixScaling(2, 3, 4) * matrixTranslation(1, 2, 3);
  EXPECT_EQ(transformCoord(V3(1, 1, 1), st), V3(3, 5, 7));
  EXPECT_EQ(Matrix4() * a, a);
}

TEST(Matrix4, YawPitchRollTurnsRollFirstThenPitchThenYaw) {
  struct Case {
    const char* what;
    float yaw, pitch, roll;
    V3 point, expected;
  } cases[] = {
      {"roll turns +x to +y", 0, 0, kHalfPi, {1, 0, 0}, {0, 1, 0}},
      {"roll turns +y to -x", 0, 0, kHalfPi, {0, 1, 0}, {-1, 0, 0}},
      {"pitch turns +y to +z", 0, kHalfPi, 0, {0, 1, 0}, {0, 0, 1}},
      {"pitch turns +z to -y", 0, kHalfPi, 0, {0, 0, 1}, {0, -1, 0}},
      {"yaw turns +x to -z", kHalfPi, 0, 0, {1, 0, 0}, {0, 0, -1}},
      {"yaw turns +z to +x", kHalfPi, 0, 0, {0, 0, 1}, {1, 0, 0}},
      // +x rolls to +y, which the pitch then turns to +z; pitch first would leave +x for the roll.
      {"roll before pitch", 0, kHalfPi, kHalfPi, {1, 0, 0}, {0, 0, 1}},
      // +z is left alone by the roll, the pitch turns it to -y, the yaw leaves -y.
      {"pitch before yaw", kHalfPi, kHalfPi, kHalfPi, {0, 0, 1}, {0, -1, 0}},
      {"all three", kHalfPi, kHalfPi, kHalfPi, {1, 0, 0}, {1, 0, 0}},
      {"a sixth of a turn", 0, 0, std::numbers::pi_v<float> / 6, {2, 0, 5}, {std::sqrt(3.0f), 1, 5}},
  };
  for (const Case& c : cases)
    expectNear(transformCoord(c.point, matrixRotationYawPitchRoll(c.yaw, c.pitch, c.roll)), c.expected, 1e-6f,
               c.what);
  EXPECT_EQ(matrixRotationYawPitchRoll(0, 0, 0), Matrix4());
}

TEST(Matrix4, PerspectiveOfTheCameraMapsTheViewEdgesToTheClipEdges) {
  const float zf = 1048576.0f;
  const Matrix4 p = matrixPerspectiveLH(2.0f, 1.2f, 1.0f, zf);
  Matrix4 expected;
  expected.m[0][0] = 1.0f;
  expected.m[1][1] = 2.0f / 1.2f;
  expected.m[2][2] = zf / (zf - 1.0f);
  expected.m[2][3] = 1.0f;
  expected.m[3][2] = -zf / (zf - 1.0f);
  expected.m[3][3] = 0.0f;
  EXPECT_EQ(p, expected);
  // At depth 400 the view reaches x = 400 and y = 0.6 x 400; depth 1 is z = 0.
  expectNear(transformCoord(V3(400, 240, 400), p), V3(1, 1, 399.0f / 400.0f), 1e-5f, "corner at 400");
  expectNear(transformCoord(V3(-20, -12, 20), p), V3(-1, -1, 19.0f / 20.0f), 1e-5f, "corner at 20");
  EXPECT_NEAR(transformCoord(V3(0, 0, 1), p).z, 0.0f, 1e-6f);
}

TEST(Matrix4, LookAtPutsTheTargetOnPlusZWithUpAlongPlusY) {
  // The default camera: no turn, the eye moved to the origin.
  Matrix4 expected = matrixTranslation(0, 0, 400);
  EXPECT_EQ(matrixLookAtLH(V3(0, 0, -400), V3(), V3(0, 1, 0)), expected);
  // A camera above (10, 20): only the translation changes.
  expected = matrixTranslation(-10, -20, 400);
  EXPECT_EQ(matrixLookAtLH(V3(10, 20, -400), V3(10, 20, 0), V3(0, 1, 0)), expected);

  // Up along +x: the picture turns a quarter, +x is up and +y to the left.
  const Matrix4 rolled = matrixLookAtLH(V3(0, 0, -400), V3(), V3(1, 0, 0));
  expectNear(transformCoord(V3(1, 0, 0), rolled), V3(0, 1, 400), 1e-6f, "+x");
  expectNear(transformCoord(V3(0, 1, 0), rolled), V3(-1, 0, 400), 1e-6f, "+y");

  // Looking along +x from the origin: world +x is the depth, world -z is to the right.
  const Matrix4 side = matrixLookAtLH(V3(), V3(5, 0, 0), V3(0, 1, 0));
  expectNear(transformCoord(V3(3, 2, -1), side), V3(1, 2, 3), 1e-6f, "side view");
}

TEST(Matrix4, InverseUndoesTheTransformAndRefusesSingularOnes) {
  // (translate, then scale) undone by (scale back, then translate back).
  Matrix4 inverse;
  ASSERT_TRUE(matrixInverse(matrixTranslation(1, 2, 3) * matrixScaling(2, 4, 8), inverse));
  EXPECT_EQ(inverse, fromRows({{0.5f, 0, 0, 0}, {0, 0.25f, 0, 0}, {0, 0, 0.125f, 0}, {-1, -2, -3, 1}}));

  const Matrix4 m = matrixScaling(2, -4, 0.5f) * matrixRotationYawPitchRoll(0.3f, 0.2f, 0.1f) *
                    matrixTranslation(5, -6, 7);
  ASSERT_TRUE(matrixInverse(m, inverse));
  expectNear(m * inverse, Matrix4(), 1e-6f, "m x inverse");
  expectNear(transformCoord(transformCoord(V3(3, 1, -2), m), inverse), V3(3, 1, -2), 1e-5f, "round trip");

  const Matrix4 kept = fromRows({{7, 7, 7, 7}, {7, 7, 7, 7}, {7, 7, 7, 7}, {7, 7, 7, 7}});
  struct {
    const char* what;
    Matrix4 singular;
  } cases[] = {
      {"a zero scale", matrixScaling(1, 0, 1) * matrixTranslation(4, 5, 6)},
      {"a scale too small for single precision", matrixScaling(1e-20f, 1e-20f, 1e-20f)},
      {"two equal rows", fromRows({{1, 2, 3, 0}, {1, 2, 3, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})},
      {"not finite", matrixScaling(INFINITY, 1, 1)},
  };
  for (const auto& c : cases) {
    Matrix4 out = kept;
    EXPECT_FALSE(matrixInverse(c.singular, out)) << c.what;
    EXPECT_EQ(out, kept) << c.what << ": the output is left alone";
  }
}

} // namespace

}  // namespace Matrix4Test

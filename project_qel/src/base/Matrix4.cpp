/*
 * Builds and combines transforms for row vectors, which puts axes of a view in columns and offsets
 * in the fourth row. The builders start from the identity and set only the entries that differ.
 * Products are read left to right in order of application, so world x view x projection is the
 * order to pass to transformCoord.
 */
#include "base/Matrix4.h"

#include <cmath>

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  // The product is collected in a local, so the result may be assigned back to either operand.
  Matrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
  return r;
}

Matrix4 matrixScaling(float x, float y, float z) {
  Matrix4 r;
  r.m[0][0] = x;
  r.m[1][1] = y;
  r.m[2][2] = z;
  return r;
}

Matrix4 matrixTranslation(float x, float y, float z) {
  Matrix4 r;
  r.m[3][0] = x;
  r.m[3][1] = y;
  r.m[3][2] = z;
  return r;
}

Matrix4 matrixRotationYawPitchRoll(float yaw, float pitch, float roll) {
  const float cr = std::cos(roll), sr = std::sin(roll);
  const float cp = std::cos(pitch), sp = std::sin(pitch);
  const float cy = std::cos(yaw), sy = std::sin(yaw);
  Matrix4 z, x, y;
  z.m[0][0] = cr;
  z.m[0][1] = sr;
  z.m[1][0] = -sr;
  z.m[1][1] = cr;
  x.m[1][1] = cp;
  x.m[1][2] = sp;
  x.m[2][1] = -sp;
  x.m[2][2] = cp;
  y.m[0][0] = cy;
  y.m[0][2] = -sy;
  y.m[2][0] = sy;
  y.m[2][2] = cy;
  // The order gives roll, pitch, yaw. With only a yaw of a quarter turn, +z moves to +x, since row
  // 2 of y becomes (1, 0, 0).
  return z * x * y;
}

Matrix4 matrixPerspectiveLH(float w, float h, float zn, float zf) {
  Matrix4 r;
  r.m[0][0] = 2.0f * zn / w;
  r.m[1][1] = 2.0f * zn / h;
  // Depth example with zn = 1 and zf = 101: this entry is 1.01 and m[3][2] is -1.01. A point at z
  // = 1 gives 0 / 1 = 0, and one at z = 101 gives 101 / 101 = 1. zn and zf must differ, and w and
  // h must not be zero.
  r.m[2][2] = zf / (zf - zn);
  // Copies view-space z into w, so the later division by w shrinks distant points.
  r.m[2][3] = 1.0f;
  r.m[3][2] = zn * zf / (zn - zf);
  r.m[3][3] = 0.0f;
  return r;
}

namespace {

V3 normalized(const V3& v) {
  const float length = std::sqrt(lengthSquared(v));
  // A zero-length vector skips the division, which would otherwise produce NaN.
  return length > 0.0f ? V3(v.x / length, v.y / length, v.z / length) : V3();
}

} // namespace

Matrix4 matrixLookAtLH(const V3& eye, const V3& at, const V3& up) {
  const V3 zAxis = normalized(at - eye);
  const V3 xAxis = normalized(cross(up, zAxis));
  // Needs no normalizing: zAxis and xAxis are already perpendicular unit vectors.
  const V3 yAxis = cross(zAxis, xAxis);
  Matrix4 r;
  const V3 axes[3] = {xAxis, yAxis, zAxis};
  for (int c = 0; c < 3; ++c) {
    r.m[0][c] = axes[c].x;
    r.m[1][c] = axes[c].y;
    r.m[2][c] = axes[c].z;
    // Moves the eye to the origin, measured along each axis. With the eye at (0, 0, -5) looking at
    // the origin, the z entry is 5, so the target lies 5 units ahead.
    r.m[3][c] = -dot(axes[c], eye);
  }
  return r;
}

bool matrixInverse(const Matrix4& m, Matrix4& out) {
  // Cofactors from the 2 x 2 minors of the upper and lower row pairs.
  const float(&a)[4][4] = m.m;
  const float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  const float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
  const float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
  const float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
  const float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
  const float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
  const float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
  const float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
  const float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
  const float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
  const float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
  const float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
  // For matrixScaling(2, 4, 5), s0 = 8 and c5 = 5 are the only minors that contribute, so det is
  // 40 and r.m[0][0] becomes 4 * 5 / 40 = 0.5.
  const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // There is no tolerance: a nearly singular matrix passes here, and the check after the cofactors
  // rejects it if an entry overflows.
  if (det == 0.0f || !std::isfinite(det)) return false;
  const float k = 1.0f / det;

  Matrix4 r;
  r.m[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * k;
  r.m[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * k;
  r.m[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * k;
  r.m[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * k;
  r.m[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * k;
  r.m[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * k;
  r.m[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * k;
  r.m[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * k;
  r.m[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * k;
  r.m[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * k;
  r.m[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * k;
  r.m[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * k;
  r.m[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * k;
  r.m[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * k;
  r.m[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * k;
  r.m[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * k;
  for (const auto& row : r.m)
    for (float v : row)
      if (!std::isfinite(v)) return false;
  // Written only after every check and from a local, so out may be the same matrix as m.
  out = r;
  return true;
}

V3 transformCoord(const V3& p, const Matrix4& m) {
  const float x = p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0];
  const float y = p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1];
  const float z = p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2];
  // w stays 1 for scaling, rotation and translation, so the division matters only once a
  // projection is involved.
  const float w = p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + m.m[3][3];
  return V3(x / w, y / w, z / w);
}

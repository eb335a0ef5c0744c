#pragma once
// A 4 x 4 float matrix for transforms and their inverses, with the few
// operations the engine needs, all in single precision. Points are row vectors
// (p' = p x M), the translation is the fourth row, and A x B applies A first.
// The coordinate system is left-handed.

#include "base/V3.h"

struct Matrix4 {
  // Row-major: m[row][column]. Identity by default.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  bool operator==(const Matrix4& o) const = default;

  // The translation row's x, y and z.
  V3 getTranslation() const { return V3(m[3][0], m[3][1], m[3][2]); }
  void addTranslation(const V3& v) {
    m[3][0] += v.x;
    m[3][1] += v.y;
    m[3][2] += v.z;
  }
};

static_assert(sizeof(Matrix4) == 64, "Matrix4 is sixteen packed floats");

// A x B: A applied first.
Matrix4 operator*(const Matrix4& a, const Matrix4& b);

Matrix4 matrixScaling(float x, float y, float z);
Matrix4 matrixTranslation(float x, float y, float z);
// Roll about z first, then pitch about x, then yaw about y (angles in radians;
// a positive roll turns +x towards +y).
Matrix4 matrixRotationYawPitchRoll(float yaw, float pitch, float roll);
// Left-handed perspective: view-space half-extents at the near plane are w/2 and
// h/2; z maps from [zn, zf] to [0, 1] and w takes the view-space depth.
Matrix4 matrixPerspectiveLH(float w, float h, float zn, float zf);
// Left-handed view from eye towards at: at lies on +z, up points along +y as
// far as it is not along the view axis.
Matrix4 matrixLookAtLH(const V3& eye, const V3& at, const V3& up);
// The inverse of m into out; false, with out left alone, when m has no finite
// inverse (its determinant is zero or the result would not be finite).
bool matrixInverse(const Matrix4& m, Matrix4& out);
// (p, 1) x m divided by its w.
V3 transformCoord(const V3& p, const Matrix4& m);

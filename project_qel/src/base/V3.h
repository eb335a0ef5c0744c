#pragma once
// A vector of three floats: positions, rotations, scales and velocities. A
// plain record of three floats (12 bytes, no padding), so that arrays of it
// travel in packets as they lie in memory.

#include <cmath>

struct V3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;

  constexpr V3() = default;
  constexpr V3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  constexpr V3& operator+=(const V3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr V3& operator-=(const V3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const V3& o) const = default;

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  // Distance to another point, all three coordinates.
  float distanceTo(const V3& o) const {
    const float dx = x - o.x, dy = y - o.y, dz = z - o.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  constexpr bool isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }
};

static_assert(sizeof(V3) == 12, "V3 is three packed floats");

constexpr V3 operator+(V3 a, const V3& b) { return a += b; }
constexpr V3 operator-(V3 a, const V3& b) { return a -= b; }
constexpr V3 operator-(const V3& a) { return V3(-a.x, -a.y, -a.z); }
constexpr V3 operator*(const V3& a, float s) { return V3(a.x * s, a.y * s, a.z * s); }
constexpr V3 operator/(const V3& a, float s) { return V3(a.x / s, a.y / s, a.z / s); }

constexpr float dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr V3 cross(const V3& a, const V3& b) {
  return V3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
// The squared length: the sphere tests compare squared distances.
constexpr float lengthSquared(const V3& a) { return dot(a, a); }

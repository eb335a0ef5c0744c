/*
 * Provides componentwise arithmetic on three floats that start at zero, with Euclidean length and
 * distance built on it.
 */
#pragma once
// A vector of three floats: positions, rotations, scales and velocities.

#include <cmath>

struct V3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;

  constexpr V3() = default;
  constexpr V3(float x, float y, float z) : x(x), y(y), z(z) {}

  constexpr V3 operator+(const V3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr V3 operator-(const V3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr V3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // A zero divisor follows float rules and gives infinite or NaN components.
  constexpr V3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr V3& operator+=(const V3& o) { return *this = *this + o; }
  constexpr V3& operator-=(const V3& o) { return *this = *this - o; }
  // Compares exactly, without tolerance; a vector with a NaN component is not even equal to
  // itself.
  constexpr bool operator==(const V3&) const = default;

  // For (3, 4, 0) this is sqrt(9 + 16) = 5.
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  // Distance to another point, all three coordinates.
  float distanceTo(const V3& o) const { return (*this - o).length(); }
  constexpr bool isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }
};

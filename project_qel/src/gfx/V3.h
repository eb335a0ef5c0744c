#pragma once
// A point or vector of three single-precision components.

struct V3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;

  constexpr V3() = default;
  constexpr V3(float x, float y, float z) : x(x), y(y), z(z) {}
  bool operator==(const V3&) const = default;
};

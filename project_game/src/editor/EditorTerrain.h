#pragma once
// A terrain strip of a level document, as far as the game's objects meet it:
// two height profiles over the strip's width, centred on its own origin, with
// a surface normal at every profile point. Pick-ups bounce off it and ships
// crash into it, each only while bUseForCollisions is set.

#include <cstdint>
#include <vector>

#include "base/V3.h"
#include "gfx/Renderable.h"

class EditorTerrain : public Renderable {
 public:
  // With an inverse transform, so that points (the camera's corners) map
  // into the strip's own space.
  EditorTerrain();

  // Sets the profiles: `segments` points segmentWidth apart, both heights 0,
  // the normals of the first profile up and of the second down.
  void resizeTerrain(int32_t newSegments, int32_t newSegmentWidth);

  // With the point (level coordinates) inside the strip, between the two
  // profiles, and the velocity pointing into the nearer profile's surface
  // (v . n <= 0, n out of the strip): v = v - 2 (v . n) n and true. Otherwise
  // false and v unchanged.
  bool collidePoint(V3 point, V3& velocity);

  // Is the point (level coordinates) inside the strip's polygon: within its
  // width and strictly between the lower and the upper profile? A point on
  // an edge is outside. A strip of fewer than two points holds none.
  bool hitTest(V3 worldPoint) override;

  bool bUseForCollisions = true;
  int32_t segments = 0;
  int32_t segmentWidth = 0;
  std::vector<float> heights[2];
  std::vector<V3> normals[2];
  float totalWidth = 0.0f;

 private:
  // The point in the strip's frame (its position and turn about z), x
  // counted from the strip's left end.
  V3 toStripFrame(V3 point) const;
  // The column of a strip-frame x: the left point's index i and the fraction
  // f toward the next one; false outside the strip or without two points.
  bool columnAt(float x, size_t& i, float& f) const;
  // Profile k's height between points i and i + 1 at the fraction f.
  float heightAt(int k, size_t i, float f) const { return heights[k][i] + (heights[k][i + 1] - heights[k][i]) * f; }
};

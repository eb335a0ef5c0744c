/*
 * Holds a strip of terrain as two height lines over equal segments and bounces points off it.
 * resizeTerrain comes first, as collidePoint reads the sizes and arrays it sets.
 */
#include "world/EditorTerrain.h"

#include <algorithm>
#include <cmath>

void EditorTerrain::resizeTerrain(int32_t newSegments, int32_t newSegmentWidth) {
  segments = std::max(newSegments, 0);
  segmentWidth = newSegmentWidth;
  // The count is of height samples, so 5 samples 10 apart span 40.
  totalWidth = float(std::max(segments - 1, 0) * segmentWidth);
  for (int k = 0; k < 2; ++k) {
    heights[k].assign(size_t(segments), 0.0f);
    normals[k].assign(size_t(segments), V3(0.0f, k == 0 ? 1.0f : -1.0f, 0.0f));
  }
}

bool EditorTerrain::collidePoint(V3 point, V3& velocity) {
  if (segments < 2 || segmentWidth <= 0) return false;
  // Into the strip's frame: its origin and its turn about z.
  const float c = std::cos(rotation.z), s = std::sin(rotation.z);
  const V3 d = point - position;
  const float x = c * d.x + s * d.y + totalWidth * 0.5f;
  const float y = -s * d.x + c * d.y;
  if (x < 0.0f || x > totalWidth) return false;
  // The cap keeps i + 1 in range at the right end: there x = 40 gives 4, cut to 3, and f becomes
  // 1.
  const size_t i = std::min(size_t(x / float(segmentWidth)), size_t(segments - 2));
  const float f = x / float(segmentWidth) - float(i);
  float h[2];
  for (int k = 0; k < 2; ++k) h[k] = heights[k][i] + (heights[k][i + 1] - heights[k][i]) * f;
  if (y < std::min(h[0], h[1]) || y > std::max(h[0], h[1])) return false;
  const int nearer = std::fabs(y - h[0]) <= std::fabs(y - h[1]) ? 0 : 1;
  const V3 local = normals[nearer][f < 0.5f ? i : i + 1];
  // The normal back into the level: turned by the strip's rotation.
  const V3 n(c * local.x - s * local.y, s * local.x + c * local.y, 0.0f);
  const float vn = velocity.x * n.x + velocity.y * n.y + velocity.z * n.z;
  // A velocity already along the normal stays, or the next test would turn it back.
  if (vn > 0.0f) return false;
  velocity = velocity - n * (2.0f * vn);
  return true;
}

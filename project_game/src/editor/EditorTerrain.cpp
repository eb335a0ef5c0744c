#include "editor/EditorTerrain.h"

#include <algorithm>
#include <cmath>

EditorTerrain::EditorTerrain() { bHasInvXform = true; }

void EditorTerrain::resizeTerrain(int32_t newSegments, int32_t newSegmentWidth) {
  segments = std::max(newSegments, 0);
  segmentWidth = newSegmentWidth;
  totalWidth = float(std::max(segments - 1, 0) * segmentWidth);
  for (int k = 0; k < 2; ++k) {
    heights[k].assign(size_t(segments), 0.0f);
    normals[k].assign(size_t(segments), V3(0.0f, k == 0 ? 1.0f : -1.0f, 0.0f));
  }
}

V3 EditorTerrain::toStripFrame(V3 point) const {
  const float c = std::cos(rotation.z), s = std::sin(rotation.z);
  const V3 d = point - position;
  return V3(c * d.x + s * d.y + totalWidth * 0.5f, -s * d.x + c * d.y, 0.0f);
}

bool EditorTerrain::columnAt(float x, size_t& i, float& f) const {
  // The arrays may be shorter than segments says (a strip being filled).
  const size_t points = std::min({size_t(std::max(segments, 0)), heights[0].size(), heights[1].size()});
  if (points < 2 || segmentWidth <= 0) return false;
  if (!(x >= 0.0f && x <= totalWidth)) return false;
  i = std::min(size_t(x / float(segmentWidth)), points - 2);
  f = std::clamp(x / float(segmentWidth) - float(i), 0.0f, 1.0f);
  return true;
}

bool EditorTerrain::collidePoint(V3 point, V3& velocity) {
  const V3 local = toStripFrame(point);
  size_t i = 0;
  float f = 0.0f;
  if (!columnAt(local.x, i, f) || normals[0].size() < i + 2 || normals[1].size() < i + 2) return false;
  const float h[2] = {heightAt(0, i, f), heightAt(1, i, f)};
  const float y = local.y;
  if (y < std::min(h[0], h[1]) || y > std::max(h[0], h[1])) return false;
  const int nearer = std::fabs(y - h[0]) <= std::fabs(y - h[1]) ? 0 : 1;
  const V3 edgeNormal = normals[nearer][f < 0.5f ? i : i + 1];
  // The normal back into the level: turned by the strip's rotation.
  const float c = std::cos(rotation.z), s = std::sin(rotation.z);
  const V3 n(c * edgeNormal.x - s * edgeNormal.y, s * edgeNormal.x + c * edgeNormal.y, 0.0f);
  const float vn = velocity.x * n.x + velocity.y * n.y + velocity.z * n.z;
  if (vn > 0.0f) return false;
  velocity = velocity - n * (2.0f * vn);
  return true;
}

bool EditorTerrain::hitTest(V3 worldPoint) {
  const V3 local = toStripFrame(worldPoint);
  size_t i = 0;
  float f = 0.0f;
  if (!columnAt(local.x, i, f)) return false;
  return heightAt(1, i, f) < local.y && local.y < heightAt(0, i, f);
}

#pragma once
// A terrain strip of a level document: the ground between two height
// profiles, the upper edge (0) and the lower edge (1), sampled at `segments`
// points segmentWidth apart along the strip's own x and centred on its
// origin. Point i of edge s lies at (segmentWidth i - totalWidth / 2,
// heights[s][i], 0); the transform places the strip in the level. Every edge
// point keeps a unit normal (computed pointing up on both edges) and a slope
// angle. In play the strip is invisible: ships crash into it and falling
// pick-ups bounce off it, each only while bUseForCollisions is set. In the
// editor it draws its outline and its heights are painted with the mouse.

#include <cstdint>
#include <vector>

#include "base/V3.h"
#include "editor/A99Object.h"

struct Event;

class EditorTerrain : public A99Object {
  QEL_DECLARE_CLASS(EditorTerrain)

 public:
  // The editor skin "editor_icons:4"; with an inverse transform, so that
  // level points map into the strip's frame. No points.
  EditorTerrain();

  // The local point i (0 .. segments - 1) of edge 0 or 1.
  V3 getPoint(int edge, int32_t i) const;
  // The normal of edge 0 or 1 at point i, clamped to the strip's points; the
  // zero vector for a strip without points.
  V3 getNormal(int edge, int32_t i) const;
  // Point i (clamped) gets those heights, -9999.0 keeping the edge's current
  // one; the lower height is cut to the upper. Recomputes the normals of
  // points i - 1 .. i + 1 and totalHeight. Nothing on a strip without points.
  void setHeights(int32_t i, float upper, float lower);
  // The normals and headings of point i (clamped) from the heights of its
  // neighbours, over two segment widths also at the ends.
  void computeNormal(int32_t i);

  // Is the level point strictly between the two edges within the strip's
  // width? A point on an edge is outside. While a level is edited the strip's
  // origin also answers (within 16). A strip of fewer than two points holds
  // nothing.
  bool hitTest(V3 worldPoint) override;
  // With the level point inside the strip or on an edge and the velocity
  // moving into the nearer edge or along it (v . n <= 0, n out of the strip
  // through that edge, in the strip's frame): v = v - 2 (v . n) n and true.
  // Otherwise false and v unchanged.
  bool collidePoint(V3 point, V3& velocity);

  // n points of width w (a negative n counts as none): every point has the
  // upper height 256.0 and the lower 0.0, the first points of the old arrays
  // are kept, then every point's normals are computed. A change event
  // follows. totalHeight is left as it was.
  void local_resizeTerrain(int32_t n, int32_t w);
  // The same on this side alone, for code that builds a strip outside any
  // session (the level generator, tests).
  void resizeTerrain(int32_t n, int32_t w) { local_resizeTerrain(n, w); }
  // The default strip: a current level must exist; 256 points of width 32,
  // the upper edge 300 cos(2 pi i / 255) + 400.
  void local_construct();

  // The outline; the points of the selected strip with their selections.
  void render() override;
  // The editor's painting and smoothing keys, then EditorObject's handling.
  bool handleEvent(const Event& event) override;
  // While a level is edited the home list is the level's terrainList.
  void netPostReplicate() override;
  // EditorObject's, then "segments", "segmentWidth", the six arrays,
  // "totalWidth", "totalHeight", "bUseForCollisions" and the calls
  // "construct" and "resizeTerrain".
  void addPropertiesTo(PropertyContainer& container) override;

  bool bUseForCollisions = true;
  int32_t segments = 0;
  // Each segments entries long: the arrays of a level file are read raw.
  std::vector<float> heights[2];
  std::vector<V3> normals[2];
  std::vector<float> headings[2];
  int32_t segmentWidth = 0;
  float totalWidth = 0.0f;
  float totalHeight = 0.0f;
  // The editor's selected point range of each edge (empty: start > end).
  int32_t selectionStart[2] = {0, 0};
  int32_t selectionEnd[2] = {0, 0};

 private:
  // The points that every array holds (at most segments).
  int32_t heldPoints() const;
  // The column of a local x on a strip of n >= 2 points: the left point i
  // (0 .. n - 2) and the fraction t toward the next one.
  void columnAt(float x, int32_t n, int32_t& i, float& t) const;
  // Edge s's height between points i and i + 1 at t.
  float heightAt(int s, int32_t i, float t) const { return heights[s][i] + (heights[s][i + 1] - heights[s][i]) * t; }
  // The point index of a local x on the editor's grid (x clamped to the strip).
  int32_t indexOfLocalX(float x) const;
  // A and Z paint the edges' heights between the last and the current mouse
  // point, D only selects; true when a key was held.
  bool paint();
  // S (Ctrl+S: after selecting every point) smooths the selected points.
  void smoothSelection();
};

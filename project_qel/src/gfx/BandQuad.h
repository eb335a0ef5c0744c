#pragma once
// A band of N vertex pairs (8 unless its owner sets another count) along the
// whole of a level editor's path, in the path's own space: one texture frame
// of a source skin along it, or repeated once per source width of the path's
// length; its thickness a mix of a uniform band and a sine bulge, split
// unevenly across the path if asked. Its size is the rectangle around the
// zero point that encloses the band, and a point hits it near the path. The
// editor's path skins use it. Not registered.

#include <cstdint>

#include "gfx/Quad.h"

class PathCurve;

class BandQuad : public Quad {
 public:
  // 8 pairs on the path (not owned); laid out once a source skin is set.
  explicit BandQuad(const PathCurve* path);

  // segments = n (2 for fewer, logged) with a buffer of 2n vertices; the
  // texture coordinates again when a source is set, then the layout.
  void setSegments(int n);
  // The source's texture and rectangle; pair k at t = k / (N - 1) gets
  // u = the path's length / the source's width x (1 - t) with bTileByLength,
  // else u1 + (u0 - u1) t; v0 on the even vertex, v1 on the odd one; white.
  // Then the layout.
  void setSkin(Quad* source);
  // Nothing without a source skin. Pair k on the path at t x its length,
  // thickness across its direction; width and height then enclose the band
  // about the zero point. One upload.
  void layoutAlongEditorPath();
  // Inside the rectangle, and nearer to the middle of some pair than half the
  // band's full thickness.
  bool isPointInside(V3 p) override;

  const PathCurve* pPath = nullptr;
  Quad* pSourceSkin = nullptr;
  bool bTileByLength = false;
  float thicknessScale = 1.0f;
  // 0 a uniform band, 1 thickness sin(pi t), zero at both ends.
  float taperMix = 0.0f;
  // The share of the thickness on the left of the path (the even vertices).
  float split = 0.5f;

 private:
  // The pairs' texture coordinates and colours from the source.
  void mapTexture();
};

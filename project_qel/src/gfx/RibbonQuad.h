#pragma once
// A strip of N vertex pairs laid along a path between two of its parameters:
// one texture frame (of a source skin) stretched or tiled along it, its
// thickness a mix of a uniform strip and a sine bulge, faded in over a length
// at the start, split unevenly across the path if asked. Pair 0 sits on the
// skin's zero point; the bounds reach to the last vertex. Trails and beams lay
// it out again whenever their path or range moves. Not registered.

#include <cstdint>

#include "gfx/Quad.h"

class PathCurve;

class RibbonQuad : public Quad {
 public:
  // segments pairs (2 for fewer, logged).
  explicit RibbonQuad(int segments);

  // The source's texture and rectangle, the size of the frame; every pair
  // white at the zero point with the rectangle's top v (even vertex) and
  // bottom v (odd vertex). The layout writes positions and u.
  void setSkin(Quad* source);
  // Pair k at t = k / (N - 1) at the path parameter start + t (end - start),
  // clamped to minimum, then to maximum. Needs pPath and pSourceSkin.
  void layoutAlongPath(float start, float end, float minimum, float maximum);
  // The last vertex.
  V3 getCorner() override;

  bool bTileByLength = false;
  float thicknessScale = 1.0f;
  // 0 a uniform strip, 1 thickness sin(pi t), zero at both ends.
  float taperMix = 0.0f;
  // The share of the thickness on the left of the path (the even vertices).
  float split = 0.5f;
  float uOffset = 0.0f;
  // The fade-in's length in source heights; 0 for none.
  float startFade = 0.0f;
  const PathCurve* pPath = nullptr;
  Quad* pSourceSkin = nullptr;
};

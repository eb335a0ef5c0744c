#pragma once
// A terrain decoration of a level document, as far as its strip reads it: a
// band of seaweed, rock or trim standing on an edge of a terrain strip,
// drawn by a MeshSkinAnimated that the decoration owns as its skin. This
// holds the settings the strip is built from and builds it; reading it from
// a level file, its anchor and its properties come with the scenery items.

#include <cstdint>

#include "editor/EditorObject.h"

class EditorTerrain;
class MeshSkinAnimated;
class Quad;

class SceneryTerrainDeco : public EditorObject {
 public:
  // Builds the strip from the settings and the terrain: the first call makes
  // the skin (a MeshSkinAnimated pointing back here, owned), every call lays
  // it out again.
  void rebuildStrip();
  // The strip skin, once rebuildStrip has made it.
  MeshSkinAnimated* getStripSkin() const;

  // Two components of which the strip reads y (skinNudge, skinNudgeAbs), or
  // x and y (skinTexScale: x scales u, y the thickness).
  struct Pair {
    float x = 0.0f, y = 0.0f;
  };

  EditorTerrain* pTerrain = nullptr;
  Quad* pSkinRefQuad = nullptr;
  // Along the terrain's normal: scaled by the strip's thickness factor, and not.
  Pair skinNudge;
  Pair skinNudgeAbs;
  Pair skinTexScale{1.0f, 1.0f};
  // Depth slant of the tips and of the roots per unit of thickness.
  float zSlantLeaf = 0.0f;
  float zSlantRoot = 0.0f;
  // MeshSkinAnimated's SKIN_ bits.
  int32_t skinFlags = 0;
  // The terrain point of the strip's first column.
  int32_t skinStartingSegmentX = 0;
  // Columns (one per terrain point) and rows of the strip.
  int32_t skinSegmentsX = 0;
  int32_t skinSegmentsY = 0;
};

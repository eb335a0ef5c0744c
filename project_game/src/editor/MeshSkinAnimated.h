#pragma once
// The strip of a terrain decoration: a mesh skin whose columns stand on an
// edge of the decoration's terrain strip, one column per terrain point, each
// leaning along the terrain's normal there, the first row at the tips and the
// last at the roots. The decoration's settings shape it (thickness envelope,
// tapers, nudges, texture scale, depth slant and bulge, the SKIN_ bits).
// Along a long terrain only the columns near the camera's view are drawn.
// Not registered.

#include <cstdint>

#include "gfx/MeshSkin.h"

class SceneryTerrainDeco;

class MeshSkinAnimated : public MeshSkin {
 public:
  // The decoration's skinFlags.
  enum SkinFlags : int32_t {
    SKIN_NEGATE = 0x1,             // the thickness negated
    SKIN_LOWER_EDGE = 0x2,         // heights[1] and normals[1]
    SKIN_UPRIGHT = 0x4,            // every column along (0, 1, 0)
    SKIN_RISING = 0x8,             // thickness sin(pi/2 t); with SKIN_FALLING sin(pi t)
    SKIN_FALLING = 0x10,           // thickness sin(pi/2 + pi/2 t)
    SKIN_TAPER_START = 0x20,       // the first quarter of the columns rises
    SKIN_TAPER_END = 0x40,         // the last quarter falls
    SKIN_TERRAIN_THICKNESS = 0x80, // thickness heights[0] - heights[1]
    SKIN_CUT_TIP = 0x100,          // the tip's v follows the thickness
    SKIN_TERRAIN_U = 0x200,        // u counted from the terrain's first point
    SKIN_BULGE = 0x400,            // the middle rows pushed back in depth
    SKIN_FLIP_V = 0x800,           // the frame's v0 and v1 exchanged
    SKIN_SWAP_UV = 0x1000,         // u and v exchanged
  };

  // The columns a strip of more than this many is clipped to the view by.
  static constexpr int32_t CLIP_MARGIN = 9;
  // Strips of fewer columns are always drawn whole.
  static constexpr int32_t CLIP_FROM_COLUMNS = 8;

  explicit MeshSkinAnimated(SceneryTerrainDeco* owner);

  // Rebuilds the whole grid from the decoration's settings and its terrain.
  // A decoration of fewer than two columns or rows, without a terrain that
  // has points or without a textured reference quad gets no grid (logged)
  // and draws nothing.
  void animate();
  // Vertex 0 takes the object's colour; every row strip over the columns
  // drawn: all of a short strip (or without a camera), else those within
  // CLIP_MARGIN of the terrain segments under the current camera's view.
  void draw(Renderable* r) override;
  // The first and last column that draw uses; false when none is drawn.
  bool drawnColumns(int32_t& first, int32_t& last) const;

  // Not owned: the decoration that made this skin and shows it.
  SceneryTerrainDeco* pOwner = nullptr;
};

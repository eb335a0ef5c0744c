#pragma once
// Backgrounds and scenery: star fields (dark space, stars of a few sizes, a
// faint band of haze), nebulae as clouds of noise in the sheet's colour, the
// world map as an equirectangular globe (oceans, continents, ice at the
// poles), planets as lit spheres, tiling textures of rock, ice, plants and
// water that wrap at their edges, a sky with soft banks of cloud, deep water
// with shafts of light, and colour ramps (dark to light along each skin, each
// skin its own hue). Star fields repeat with their sheet, so that their tiles
// join without an edge.

#include "SpriteKind.h"

class SkinShader;

class BackdropPainter {
 public:
  static void paint(SpriteKind kind, SkinShader& skin);
};

#pragma once
// Living things: round creatures with eyes and flapping wings, their shape
// (squash, eye count, horns) following from the sheet's seed and their colour
// from the sheet's; separate eye and wing sheets; simple faces for portraits;
// bosses larger, as a body of armour plates with a core; tentacles and plants
// as swaying strands; the astronaut's parts, each frame one part in the
// place it has in a frame that all of them share.

#include "SpriteKind.h"

class SkinShader;

class CreaturePainter {
 public:
  static void paint(SpriteKind kind, SkinShader& skin);
};

#pragma once
// The Henperor, a great crowned hen: its trunk with the head (the crown, a
// comb, a stern pair of eyes, the beak and the wattle over a scalloped
// breast), its two legs hanging from the trunk, each drawn in the place the
// leg has under the trunk, and the wing that the body bends, its root at
// the skin's left edge and its primaries fanning to the tip at the right;
// behind it the high pleated collar whose frames ripple in turn.

#include "SpriteKind.h"

class SkinShader;

class HenperorPainter {
 public:
  static void paint(SpriteKind kind, SkinShader& skin);
};

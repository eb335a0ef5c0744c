#pragma once
// Debris as tumbling frames: each frame turns the piece a step further round
// (and, for the flat ones, tilts it): hexagonal nuts with a hole, screws with
// a slotted head, riveted panels and shards of glass, shell and crystal.

#include "SpriteKind.h"

class SkinShader;

class DebrisPainter {
 public:
  static void paint(SpriteKind kind, SkinShader& skin);
};

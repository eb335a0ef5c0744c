#pragma once
// Explosions and smoke as frames of expanding radial gradients (a hot core
// that cools and grows, grey puffs that swell and thin out), rings and soft
// glows.

#include "SpriteKind.h"

class SkinShader;

class BlastPainter {
 public:
  static void paint(SpriteKind kind, SkinShader& skin);
};

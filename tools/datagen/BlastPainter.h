#pragma once
// Explosions and smoke as frames of expanding radial gradients (a hot core
// that cools and grows, grey puffs that swell and thin out), rings, soft
// glows, and the bands that ring meshes wrap round their circle.

#include "SpriteKind.h"

class SkinShader;

class BlastPainter {
 public:
  static void paint(SpriteKind kind, SkinShader& skin);
};

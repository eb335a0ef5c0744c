#pragma once
// Shots and lights: glowing bolts along the skin, glowing dots, beams as
// bands across the skin's length with a bright core (frames shift their
// ripple), flares with rays and sparks as streaks bright at the head. The
// continuous beams' strips (an electric arc, a smooth and a noisy stream)
// repeat seamlessly along u, the strip's length, so that a beam tiles them
// end to end, and fade to clear at the top and bottom edges.

#include "SpriteKind.h"

class SkinShader;

class ShotPainter {
 public:
  static void paint(SpriteKind kind, SkinShader& skin);
};

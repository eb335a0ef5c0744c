#pragma once
// Shots and lights: glowing bolts along the skin, glowing dots, beams as
// bands across the skin's length with a bright core (frames shift their
// ripple), flares with rays and sparks as streaks bright at the head.

#include "SpriteKind.h"

class SkinShader;

class ShotPainter {
 public:
  static void paint(SpriteKind kind, SkinShader& skin);
};

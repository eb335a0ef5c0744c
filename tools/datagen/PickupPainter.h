#pragma once
// Pick-ups and round things: a gold coin spinning over its frames, food (a
// different dish each skin), gift boxes and their bows in matching colours,
// atoms with orbiting electrons, keys, shaded balls, air bubbles (clear
// inside, a soft bright rim and a glint), medals (a disc on a
// ribbon, each skin its own metal and ribbon) and faceted crystals.

#include "SpriteKind.h"

class SkinShader;

class PickupPainter {
 public:
  static void paint(SpriteKind kind, SkinShader& skin);
};

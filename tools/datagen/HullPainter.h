#pragma once
// Craft seen from above, nose to the right: the player's ship in bank frames
// (the first banked fully one way, the last the other) with its cockpit glass,
// the white masks of its paint-job parts and its specular highlight, all on
// the same outline so that the layers fit; other craft, saucers, satellites
// and missiles as shaded hulls in the sheet's colour; the gun satellites with
// barrels that turn over their frames, and their ammunition gauges, rings of
// lamps that go dark frame by frame; the sphere ship, cracked a little more
// in each frame.

#include "SpriteKind.h"

class SkinShader;

class HullPainter {
 public:
  static void paint(SpriteKind kind, SkinShader& skin);
};

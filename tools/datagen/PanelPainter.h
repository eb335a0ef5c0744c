#pragma once
// The interface: panels and frames as rounded rectangles with a light border
// of a few pixels round a flat, half-clear inside (so that a frame skin cut
// into corners, edges and middle tiles cleanly); buttons and edit boxes the
// same with a top-lit face, the second skin the highlighted one; bars as a
// trough (the first skin) and its fill (the second); icons as a panel with a
// symbol of its own each skin; the mouse pointer as an arrow whose tip is the
// skin's top-left corner; crosshairs as a ring and a cross.

#include "SpriteKind.h"

class SkinShader;

class PanelPainter {
 public:
  // The border's width in pixels.
  static constexpr int kBorder = 3;
  static void paint(SpriteKind kind, SkinShader& skin);
};

#pragma once
// The interface, drawn so that the game's text reads on it: framed windows as
// rounded rectangles with a light rim round an opaque dark body under a light
// title plate (so that a frame skin cut into corners, edges and middle tiles
// cleanly, the plate along its top); speech bubbles near-black inside a light
// rim; buttons and edit boxes with a dark top-lit face, the second skin the
// highlighted one; other panels dark and nearly opaque in the sheet's colour;
// colour swatches with a top-lit face of the sheet's colour; bars as a trough
// (the first skin) and its fill (the second); icons as a panel with a symbol
// of its own each skin; the mouse pointer as an arrow whose tip is the skin's
// top-left corner; crosshairs as a ring and a cross.

#include "SpriteKind.h"

class SkinShader;

class PanelPainter {
 public:
  // The border's width in pixels.
  static constexpr int kBorder = 3;
  // A framed window's title plate: from kInset to kPlateBottom pixels down,
  // kInset in from the sides: the top border of a window's frame (25 pixels)
  // and the first row of its middle, which stretches with the window's height.
  static constexpr int kInset = 4, kPlateBottom = 26;
  static void paint(SpriteKind kind, SkinShader& skin);
};

#pragma once
// What drawing and hit tests need of a screen (the engine's screens are views):
// the camera that looks at it, the mouse point in its world, and drawing it
// once more (the screenshot's alpha mask). The view being drawn is current.

#include "base/V3.h"

class Camera;

class ScreenView {
 public:
  virtual ~ScreenView();

  // Draws the screen.
  virtual void doRender() = 0;

  V3 mousePosition;
  // Owned by the screen.
  Camera* camera = nullptr;

  // The view being drawn, whose camera decides what is visible; none outside a
  // screen's tick and drawing.
  static ScreenView* current;
};

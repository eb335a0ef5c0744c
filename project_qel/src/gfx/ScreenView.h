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

  // The mouse point in this view's world.
  const V3& getMousePosition() const { return mousePosition; }
  // Places the mouse point; a screen does so from the input cursor every tick.
  void setMousePosition(const V3& point) { mousePosition = point; }

  // Owned by the screen.
  Camera* camera = nullptr;

  // The view being drawn, whose camera decides what is visible; none outside a
  // screen's tick and drawing.
  static ScreenView* current;

 private:
  V3 mousePosition;
};

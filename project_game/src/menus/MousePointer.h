#pragma once
// The menu pointer that the screen manager draws above every screen: it
// follows the cursor of the screen being ticked, hides itself under touch
// input and runs through the pictures of its sheet while a touch is held
// (and back when it is let go), an eighth of a second end to end.

#include "gfx/Renderable.h"

class Texture;

class MousePointer : public Renderable {
 public:
  // How fast press rises while a touch is held and falls after, per second.
  static constexpr float PRESS_RATE = 8.0f;
  // The pointer's alpha in touch mode while the debug lock is open.
  static constexpr UColor DEBUG_TOUCH_ALPHA = 0x40;

  // Takes the picture sheet "mousePointer" (fatal when missing) and its first skin.
  MousePointer();
  // Position, visibility, press and skin; see the class comment.
  void tick(double time, double delta) override;

  Texture* pSheet = nullptr;
  float press = 0.0f;
};

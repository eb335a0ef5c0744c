#pragma once
// A framed text shown beside a game object for a while, as the screens draw
// it: the player's ship holds one for what its player says. The game root's
// services make one (GameServices::createTextBubble).

#include "base/UString.h"
#include "gfx/Renderable.h"

class TextBubble : public Renderable {
 public:
  // Shows the text for that many seconds (0 or less: by its length), wrapped
  // to maxWidth (0 or less: the bubble's own width).
  virtual void setText(const UString& text, float maxWidth, double seconds) = 0;
};

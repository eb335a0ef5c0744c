#pragma once
// A framed background with a title, never navigable: drawn behind groups of
// widgets, message boxes and the chat entry.

#include "base/UString.h"
#include "base/V3.h"
#include "gfx/Renderable.h"

class MenuPanel : public Renderable {
 public:
  // The frame "gui-game-panel:0" (":2" when bAlternate) with borders of 25 on
  // every side, laid out to width x height.
  MenuPanel(const V3& position, float width, float height, bool bAlternate, const UString& title);

  // The frame, then the title 30 units below its top edge.
  void render() override;

  UString title;
};

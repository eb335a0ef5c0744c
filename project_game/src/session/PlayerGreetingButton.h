#pragma once
// The main menu's greeting: "Hello, <name>!" over a hint line. Clicking the
// band under the greeting opens the profile list; while the current profile
// has no name it opens the name entry by itself, so the game is never used
// without a player. Keyboard navigation stops on it like on a button.

#include "gfx/Renderable.h"
#include "menus/FocusPointSource.h"

class TextLabel;

class PlayerGreetingButton : public Renderable, public FocusPointSource {
 public:
  // The band that the pointer hovers, below the greeting's y: at least this
  // wide and high, and wide and deep enough to hold the hint's line.
  static constexpr float kBandHalfWidth = 100.0f;
  static constexpr float kBandHeight = 36.0f;

  PlayerGreetingButton();
  ~PlayerGreetingButton() override;

  // The greeting's text and colour, the hover band, and the profile screens.
  void tick(double time, double delta) override;
  void render() override;
  // The hint names a tap in touch mode, a click otherwise.
  void onInputModeChange() override;
  // Index 0: the greeting, half a line of its font below its y.
  void getFocusPoint(V3& point, int index) override;

  TextLabel* helloLabel = nullptr;
  TextLabel* hintLabel = nullptr;
};

#pragma once
// One panel of the unlockables strip: a feature's name, its description and
// either its price (with UNLOCK while the keys suffice) or, once bought, an
// Off/On selector of the feature. States: 0 nothing built yet, 1 too
// expensive, 2 affordable, 3 bought; the contents are rebuilt on each change.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"
#include "gfx/Renderable.h"
#include "menus/FocusPointSource.h"

class MenuButton;

class UnlockableItem : public Renderable, public FocusPointSource {
 public:
  static constexpr int32_t STATE_NONE = 0;
  static constexpr int32_t STATE_EXPENSIVE = 1;
  static constexpr int32_t STATE_AFFORDABLE = 2;
  static constexpr int32_t STATE_BOUGHT = 3;
  // The panel frame's size.
  static constexpr float kWidth = 240.0f;
  static constexpr float kHeight = 280.0f;

  // The panel frame of "gui-game-panel:1" at the position; no contents until the first tick.
  UnlockableItem(const V3& position, int32_t index, int32_t cost, const UString& caption, const UString& hint);
  ~UnlockableItem() override;

  // The state from the current profile, the children, then a purchase by
  // UNLOCK: only while the keys cover the price and the feature is not bought.
  void tick(double time, double delta) override;
  // The frame; the contents only while the panel is in view.
  void render() override;
  // Points 0 and 1 on the left and right halves of the button or selector.
  void getFocusPoint(V3& point, int index) override;
  // Rebuilds the contents for the state.
  void onStateChange() override;

  MenuButton* unlockButton = nullptr;
  UString caption;
  UString hint;
  int32_t index = 0;
  int32_t cost = 0;
};

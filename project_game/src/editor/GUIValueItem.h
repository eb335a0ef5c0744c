#pragma once
// A GUI item that turns a click into a "chosen" event for its parent.

#include <cstdint>

#include "editor/GUIitem.h"

class GUIValueItem : public GUIitem {
 public:
  // The event a click becomes, with the item as its source.
  static constexpr int32_t EVENT_CHOSEN = 10;

  GUIValueItem(GUItheme* theme, int32_t style);
  ~GUIValueItem() override;

  // A click is delivered as the chosen event (the parent's filter, this
  // item's handler unless disabled, the parent's after-hook) and counts as
  // handled; every other event goes to the delegate.
  bool onEvent(const Event& event) override;
};

#pragma once
// One control's key on the key pages: shows the name of the bound key code,
// and a click raises the capture box. A captured code other than Escape is
// first taken from every other control (and the chat key), then bound here.

#include <cstdint>

#include "menus/MenuItem.h"

class KeyBindingItem : public MenuItem {
 public:
  // The binding is the configuration record's, not owned.
  KeyBindingItem(const V3& position, int32_t* binding, const UString& caption, const UString& hint);
  ~KeyBindingItem() override;

  // The item's hover and highlight; a click pushes the capture box; a
  // captured code is applied once the box has gone.
  void tick(double time, double delta) override;
  // The bound key's name, centred, shrunk to the frame.
  void renderValue(const V3& position) override;

  int32_t* binding = nullptr;
  // Written by the capture box; 0 when nothing was captured.
  int32_t capturedKey = 0;
};

#pragma once
// The menus' modal question or notice: a menu screen pushed on top of the
// stack that shows an optional title, a word-wrapped message and up to two
// buttons on a panel, over a still picture of the screen beneath it. The
// answer goes to an integer the caller owns: -1 none, 0 the first button,
// 1 the second. With fewer than two buttons a fire key or a new touch also
// closes the box, without an answer.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"
#include "menus/ContextMenu.h"

class MenuButton;

class ContextMessageBox : public ContextMenu {
 public:
  // No title or text, the first button "OK", no second; deleted when popped.
  ContextMessageBox();

  // Lays the panel, the texts and the buttons out; once, after the fields are
  // set and before the box is shown.
  void build();

  // The menu's tick, then the answer of a button that was clicked.
  void tickContents(double time, double delta) override;
  // The screen beneath first, then the box.
  void renderContents() override;
  // "bling" on the first activation.
  void onActivate(bool bFirstActivation) override;

  V3 position;
  UString title;
  UString text;
  UString firstButtonText;
  UString secondButtonText;
  // Belongs to the caller and must outlive the box; may be null.
  int32_t* result = nullptr;
  MenuButton* firstButton = nullptr;
  MenuButton* secondButton = nullptr;
};

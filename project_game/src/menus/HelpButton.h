#pragma once
// A button of the help screen: its click ends the program, which then opens
// the button's link (a document beside the program or a web address) through
// the system's shell once its window has closed.

#include "base/UString.h"
#include "menus/MenuButton.h"

class HelpButton : public MenuButton {
 public:
  // The link starts empty; the screen fills it.
  HelpButton(const V3& position, const UString& caption, const UString& hint);
  ~HelpButton() override;

  // Activated and "mouseClick" as any item, then the link becomes the
  // document to open on exit and the screen manager finds no screen left.
  void onClick() override;

  UString link;
};

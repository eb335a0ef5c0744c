#pragma once
// A short line of typed text. Typing reaches the field only while the
// pointer is over it (there is no input focus): an allowed character is
// appended while the text is shorter than maxLength, backspace removes the
// last one, and the target variable takes the text every frame the field is
// hovered. A caret "_" blinks at the end, four times a second.

#include <cstdint>

#include "base/UString.h"
#include "menus/MenuItem.h"

class TextField : public MenuItem {
 public:
  // text starts as the target's text (empty without a target).
  TextField(const V3& position, UString* target, int32_t maxLength, const UString& caption, const UString& hint);
  ~TextField() override;

  void tick(double time, double delta) override;
  // text and the caret, centred in the frame, shrunk to fit it.
  void renderValue(const V3& position) override;
  // Called after every typed character but backspace, accepted or not.
  virtual void onCharTyped();
  // The target takes text.
  void commit();

  // The characters "!" to "}" in code order with a second "'" in place of
  // "`", then the space: 94 in all.
  static UString defaultAllowedChars();

  UString allowedChars;
  UString text;
  int32_t maxLength = 0;
  UString* pTarget = nullptr;  // the screen's, not owned
  bool bCaretOn = false;
};

#pragma once
// A check box of the sound settings: its click applies the settings to the
// engine at once, so the player hears the change as the box toggles. It
// plays no click sound of its own.

#include "menus/CheckBox.h"

class SoundCheckBox : public CheckBox {
 public:
  SoundCheckBox(const V3& position, bool* flag, const UString& caption, const UString& hint);

  void onClick() override;
};

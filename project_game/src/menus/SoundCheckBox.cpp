#include "menus/SoundCheckBox.h"

#include "menus/MenuHooks.h"

SoundCheckBox::SoundCheckBox(const V3& position, bool* flag, const UString& caption, const UString& hint)
    : CheckBox(position, flag, caption, hint) {}

void SoundCheckBox::onClick() {
  if (MenuHooks::applySoundSettings) MenuHooks::applySoundSettings(-1, -1);
}

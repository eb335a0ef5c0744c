/*
 * The click handler only applies the sound settings; it does not call a base onClick.
 */
#include "menus/SoundCheckBox.h"
#include "world/GameServices.h"


SoundCheckBox::SoundCheckBox(const V3& position, bool* flag, const UString& caption, const UString& hint)
    : CheckBox(position, flag, caption, hint) {}

void SoundCheckBox::onClick() {
  GameServices::get().applySoundSettings(-1, -1);
}

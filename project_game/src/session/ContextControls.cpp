#include "session/ContextControls.h"

#include "menus/MenuButton.h"
#include "session/ContextKeyboardControls.h"
#include "session/ContextKeyboardControls2.h"
#include "session/ContextKeyboardOptions.h"
#include "session/ContextTouchControls.h"

ContextControls::ContextControls() : ContextMenuPage(u"CONTROLS") {
  const float s = float(itemSpacing);
  const auto button = [&](const char16_t* key, float y) {
    auto* b = new MenuButton(V3(0.0f, y, 0.0f), text(key), UString());
    addItem(b);
    return b;
  };
  touchButton = button(u"DEVICE_TOUCHSCREEN", 2.0f * s);
  keyboardButton = button(u"DEVICE_KEYBOARD", s);
  playerKeysButton = button(u"CONTROLS0", 0.0f);
  // Player 2's keys and the chat key, which a binding may take away, need a page too.
  playerKeys2Button = button(u"CONTROLS2DOTS", -s);
  addBackButton();
}

ContextControls::~ContextControls() = default;

void ContextControls::tickContents(double time, double delta) {
  ContextMenuPage::tickContents(time, delta);
  if (takeActivation(touchButton)) pushScreen(new ContextTouchControls());
  if (takeActivation(playerKeysButton)) pushScreen(new ContextKeyboardControls());
  if (takeActivation(playerKeys2Button)) pushScreen(new ContextKeyboardControls2());
  if (takeActivation(keyboardButton)) pushScreen(new ContextKeyboardOptions());
}

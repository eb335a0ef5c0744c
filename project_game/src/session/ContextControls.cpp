/*
 * Builds a column of four buttons and, after the menu's tick, pushes a newly made page for a
 * button that was activated. The button pointers are kept because the tick polls them instead of
 * being called back.
 */
#include "session/ContextControls.h"

#include "menus/MenuButton.h"
#include "session/ContextKeyboardControls.h"
#include "session/ContextKeyboardControls2.h"
#include "session/ContextKeyboardOptions.h"
#include "session/ContextTouchControls.h"

ContextControls::ContextControls() : ContextMenuPage(u"CONTROLS") {
  const float s = float(itemSpacing);
  // The rows go down one spacing at a time, from 2 to -1 spacings.
  touchButton = addRowButton(u"DEVICE_TOUCHSCREEN", 2.0f * s);
  keyboardButton = addRowButton(u"DEVICE_KEYBOARD", s);
  playerKeysButton = addRowButton(u"CONTROLS0", 0.0f);
  // Player 2's keys and the chat key, which a binding may take away, need a page too.
  playerKeys2Button = addRowButton(u"CONTROLS2DOTS", -s);
  addBackButton();
}

ContextControls::~ContextControls() = default;

void ContextControls::tickContents(double time, double delta) {
  ContextMenuPage::tickContents(time, delta);
  // These tests stay behind the menu's tick so that they see the input it has just handled.
  if (takeActivation(touchButton)) pushScreen(new ContextTouchControls());
  if (takeActivation(playerKeysButton)) pushScreen(new ContextKeyboardControls());
  if (takeActivation(playerKeys2Button)) pushScreen(new ContextKeyboardControls2());
  if (takeActivation(keyboardButton)) pushScreen(new ContextKeyboardOptions());
}

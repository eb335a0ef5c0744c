#include "session/ContextKeyboardControls2.h"

#include "session/KeyBindingItem.h"
#include "session/MyGlobal.h"

ContextKeyboardControls2::ContextKeyboardControls2() : ContextKeyboardControls(u"CONTROLS2", 1) {
  // On the Back button's row, right of the key column: its caption then
  // lies under the column's last row, clear of every key.
  auto* chat = new KeyBindingItem(V3(192.0f, -float(layoutHalfHeight), 0.0f), &theGlobal->gameConfiguration.chatKey,
                                  text(u"CONTROLSCHAT"), UString());
  chat->setWidth(192);
  addItem(chat);
  addBackButton();
}

ContextKeyboardControls2::~ContextKeyboardControls2() = default;

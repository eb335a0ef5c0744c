#include "session/ContextKeyboardControls2.h"

#include "session/KeyBindingItem.h"
#include "session/MyGlobal.h"

ContextKeyboardControls2::ContextKeyboardControls2() : ContextKeyboardControls(u"CONTROLS2", 1) {
  auto* chat = new KeyBindingItem(V3(192.0f, -float(itemSpacing), 0.0f), &theGlobal->gameConfiguration.chatKey,
                                  text(u"CONTROLSCHAT"), UString());
  chat->setWidth(192);
  addItem(chat);
  addBackButton();
}

ContextKeyboardControls2::~ContextKeyboardControls2() = default;

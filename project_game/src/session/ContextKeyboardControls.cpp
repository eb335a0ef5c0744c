#include "session/ContextKeyboardControls.h"

#include "menus/TextChoiceSelector.h"
#include "session/KeyBindingItem.h"
#include "session/MyGlobal.h"

ContextKeyboardControls::ContextKeyboardControls(const char16_t* titleKey, int player) : ContextMenuPage(titleKey) {
  GameConfiguration& c = theGlobal->gameConfiguration;
  using G = GameConfiguration;
  const struct {
    int action;
    const char16_t* caption;
  } rows[] = {
      {G::CONTROL_UP, u"CONTROLSUP"},     {G::CONTROL_DOWN, u"CONTROLSDOWN"},
      {G::CONTROL_LEFT, u"CONTROLSLEFT"}, {G::CONTROL_RIGHT, u"CONTROLSRIGHT"},
      {G::CONTROL_FIRE, u"CONTROLSFIRE"}, {G::CONTROL_SATELLITE_FIRE, u"CONTROLSALTFIRE"},
      {G::CONTROL_MISSILE, u"CONTROLSMISSILE"},
  };
  const float s = float(itemSpacing);
  float y = 3.0f * s;
  for (const auto& row : rows) {
    auto* item = new KeyBindingItem(V3(0.0f, y, 0.0f), &c.controls[row.action][player], text(row.caption), UString());
    item->setWidth(192);
    addItem(item);
    y -= s;
  }
}

ContextKeyboardControls::ContextKeyboardControls() : ContextKeyboardControls(u"CONTROLS0", 0) {
  GameConfiguration& c = theGlobal->gameConfiguration;
  const float s = float(itemSpacing);
  for (int k = 0; k < 3; ++k) {
    auto* selector = new TextChoiceSelector(V3(192.0f, -float(k + 1) * s, 0.0f), &c.mouseButtons[k], 0, 2,
                                            textKeyIndex(u"ENUMCONTROLSMOUSEBUTTON0"), UString(),
                                            text(u"CONTROLSMOUSEBUTTONSHINT"));
    selector->setWidth(192);
    addItem(selector);
  }
  addBackButton();
}

ContextKeyboardControls::~ContextKeyboardControls() = default;

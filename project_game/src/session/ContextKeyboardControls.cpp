/*
 * Builds a key page whose items edit the game configuration in place, through pointers to its
 * fields. The protected constructor lays out the seven rows for one player's column; the public
 * one adds the mouse buttons and the Back button. A derived page adds its own extras and Back
 * button after the shared rows.
 */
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
  int n = 0;
  for (const auto& row : rows) {
    auto* item = new KeyBindingItem(V3(0.0f, rowY(n++), 0.0f), &c.controls[row.action][player], text(row.caption),
                                    UString());
    item->setWidth(192);
    addItem(item);
  }
}

ContextKeyboardControls::ContextKeyboardControls() : ContextKeyboardControls(u"CONTROLS0", 0) {
  GameConfiguration& c = theGlobal->gameConfiguration;
  // Beside the three fire rows, touching the key column: 256 wide, so that
  // "Middle-click" fits between the arrows at its full size.
  for (int k = 0; k < 3; ++k) {
    // Rows 4, 5 and 6 are fire, satellite fire and missile, so the order of the table above has to
    // match mouseButtons. The left edge is at 224 - 128 = 96, half of the key column's 192.
    auto* selector = new TextChoiceSelector(V3(224.0f, rowY(4 + k), 0.0f), &c.mouseButtons[k], 0, 2,
                                            textKeyIndex(u"ENUMCONTROLSMOUSEBUTTON0"), UString(),
                                            text(u"CONTROLSMOUSEBUTTONSHINT"));
    addItem(selector);
  }
  addBackButton();
}

float ContextKeyboardControls::rowY(int n) const { return 3.0f * float(itemSpacing) - 10.0f - float(n * itemSpacing); }

ContextKeyboardControls::~ContextKeyboardControls() = default;

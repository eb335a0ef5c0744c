/*
 * Builds the keyboard page in its constructor; the base page does the rest. The sensitivity
 * selector writes straight into the configuration, while the two key rows below it are display
 * items with a label laid over each.
 */
#include "session/ContextKeyboardOptions.h"

#include "engine/Qel.h"
#include "fonts/TextLabel.h"
#include "input/QelInput.h"
#include "menus/MenuItem.h"
#include "menus/TextChoiceSelector.h"
#include "session/MyGlobal.h"

namespace {
// The index of the in-game menu's key in the input's keyNames.
constexpr int32_t kKeyboardOptionsEscape = 1;
} // namespace

ContextKeyboardOptions::ContextKeyboardOptions() : ContextMenuPage(u"DEVICE_KEYBOARD") {
  const float s = float(itemSpacing);
  // The value runs from 0 to 4 and selects among the texts that begin at ENUMSENSITIVITY0.
  auto* sensitivity = new TextChoiceSelector(V3(0.0f, 2.0f * s, 0.0f), &theGlobal->gameConfiguration.keyboardSensitivity,
                                             0, 4, textKeyIndex(u"ENUMSENSITIVITY0"), text(u"SENSITIVITY"),
                                             text(u"SENSITIVITYHINT"));
  sensitivity->setWidth(192);
  addItem(sensitivity);

  const struct {
    float y;
    const char16_t* caption;
    const char16_t* disabledHint;
    UString keyText;
    bool bFixedKeyLook;
  } rows[] = {
      {0.0f, u"CONTROLSINGAMEMENU", u"CONTROLSINGAMEMENUHINT", qel->pQelInput->keyNames[kKeyboardOptionsEscape], true},
      {-s, u"CONTROLSEMERGENCY", u"CONTROLSEMERGENCYHINT", text(u"CONTROLSEMERGENCYCOMBO"), false},
  };
  for (const auto& row : rows) {
    // Only informs: not navigable, never clickable.
    auto* item = new MenuItem(V3(0.0f, row.y, 0.0f), text(row.caption), UString());
    item->captionLocation = readingOrder.skinAlignStart;
    item->bDisabled = true;
    item->setWidth(192);
    item->disabledHint = text(row.disabledHint);
    // Added as a plain child, where the selector above went in through addItem.
    addChild(item);
    // The fixed key in the colour of the disabled captions, which reads on
    // the frame; both keys centred on their rows' frames.
    auto* label = new TextLabel(V3(0.0f, row.y, 0.0f), row.keyText, MenuItem::gameFont(u"fontMedium"),
                                row.bFixedKeyLook ? item->disabledCaptionColour : 0xFFFFFFFFu);
    label->textFlags = 20;
    if (row.bFixedKeyLook) label->bShadow = false;
    addChild(label);
  }
  addBackButton();
}

ContextKeyboardOptions::~ContextKeyboardOptions() = default;

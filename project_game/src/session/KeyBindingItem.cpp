/*
 * Rebinds a key over several ticks: a press on the hovered item gives the capture box the address
 * of capturedKey, and a later tick finds the code there and moves it into the binding.
 */
#include "session/KeyBindingItem.h"

#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "input/QelInput.h"
#include "menus/ContextKeyCapture.h"
#include "menus/ContextMenuPage.h"
#include "session/MyGlobal.h"

namespace {
constexpr int32_t kKeyBindingEscape = 1;
} // namespace

KeyBindingItem::KeyBindingItem(const V3& position, int32_t* binding_, const UString& caption, const UString& hint)
    : MenuItem(position, caption, hint), binding(binding_) {}

KeyBindingItem::~KeyBindingItem() = default;

void KeyBindingItem::tick(double time, double delta) {
  MenuItem::tick(time, delta);
  if (bHovered && !bDisabled && qel->pQelInput->anyTouchWentDown()) {
    if (ContextManager* manager = findContextManager())
      manager->addContext(new ContextKeyCapture(&capturedKey, caption, ContextMenuPage::text(u"CONTROLSHINT")));
  }
  // Escape cancels: it is left in capturedKey until the next capture resets it.
  if (capturedKey == 0 || capturedKey == kKeyBindingEscape) return;
  // Must come before the write below: the binding lies in the same record, so unbinding afterwards
  // could clear the new key again.
  if (theGlobal) theGlobal->gameConfiguration.unbindKey(capturedKey);
  if (binding) *binding = capturedKey;
  // Zero marks the code as used; otherwise every later tick would unbind and bind it again.
  capturedKey = 0;
}

void KeyBindingItem::renderValue(const V3& at) {
  if (!binding) return;
  const int32_t code = *binding;
  // The range check guards the array index; a code such as -1 gives an empty name.
  const UString name = code >= 0 && code < QelInput::KEY_CODES ? qel->pQelInput->keyNames[code] : UString();
  drawValueText(at, name, fitScale(name));
}

/*
 * Raises the close request on the manager's top context after the inherited click; without a
 * manager or top context nothing closes.
 */
#include "menus/CloseButton.h"

#include "engine/ContextManager.h"

CloseButton::CloseButton(const V3& position, const UString& caption, const UString& hint)
    : MenuButton(position, caption, hint) {}

void CloseButton::onClick() {
  MenuItem::onClick();
  if (ContextManager* manager = findContextManager())
    if (Context* top = manager->getTop()) top->bCloseRequested = true;
}

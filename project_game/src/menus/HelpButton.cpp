#include "menus/HelpButton.h"

#include "engine/ContextManager.h"
#include "world/GameServices.h"

HelpButton::HelpButton(const V3& position, const UString& caption, const UString& hint)
    : MenuButton(position, caption, hint) {}

HelpButton::~HelpButton() = default;

void HelpButton::onClick() {
  MenuItem::onClick();
  GameServices& services = GameServices::get();
  services.setDocumentToOpenOnExit(link);
  // The same request as when no screen is left: the program ends after this frame.
  if (ContextManager* manager = services.contextManager()) manager->bNoScreenLeft = true;
}

#include "session/ContextGameMainMenu.h"

#include "engine/ContextManager.h"
#include "menus/ContextCareerHub.h"
#include "session/MyGlobal.h"

void ContextGameMainMenu::onStartGame() {
  auto* hub = new ContextCareerHub();
  hub->bCloseRequested = false;
  theGlobal->contextManager->addContext(hub);
}

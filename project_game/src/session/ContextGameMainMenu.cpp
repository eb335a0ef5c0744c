/*
 * Hands new contexts straight to the context manager: the career hub from the start button, or a
 * network manager whose game type depends on the debug key released.
 */
#include "session/ContextGameMainMenu.h"

#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "input/QelInput.h"
#include "menus/ContextCareerHub.h"
#include "plat/KeyCodes.h"
#include "session/ContextNetManager.h"
#include "session/MyGlobal.h"

void ContextGameMainMenu::onStartGame() {
  auto* hub = new ContextCareerHub();
  hub->bCloseRequested = false;
  theGlobal->contextManager->addContext(hub);
}

void ContextGameMainMenu::tickContents(double time, double delta) {
  ContextMainMenu::tickContents(time, delta);
  // The menu has already ticked by now, so locking the debug features turns off just the shortcuts
  // below, among them F5 for an internet game.
  if (qel->bDebugLocked || !qel->pQelInput) return;
  const QelInput& input = *qel->pQelInput;
  if (input.wasKeyReleased(plat::KEY_F12))
    theGlobal->contextManager->addContext(new ContextNetManager(ContextNetManager::GAME_PLAYBACK));
  else if (input.wasKeyReleased(plat::KEY_F4))
    theGlobal->contextManager->addContext(new ContextNetManager(ContextNetManager::GAME_LAN));
  else if (input.wasKeyReleased(plat::KEY_F5))
    theGlobal->contextManager->addContext(new ContextNetManager(ContextNetManager::GAME_INTERNET));
}

#include "session/ContextGameMainMenu.h"

#include "menus/ContextStartupBlender.h"
#include "session/MyGlobal.h"

ContextGameMainMenu::ContextGameMainMenu() {
  bDeleteWhenDone = true;
  bConfirmClose = true;
  background = theGlobal->startupBlender;
  foreground = theGlobal->menuForeground;
}

void ContextGameMainMenu::onActivate(bool bFirstActivation) {
  ContextMenu::onActivate(bFirstActivation);
  theGlobal->saveUserData();
}

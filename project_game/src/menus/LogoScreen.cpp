#include "menus/LogoScreen.h"

#include "engine/Context.h"

Context* createLogoScreen() {
  Context* screen = new Context();
  screen->bDeleteWhenDone = true;
  screen->bCloseOnSkip = true;
  screen->bShowMousePointer = false;
  screen->lifetime = 3.5;
  screen->clearColour = 0xff000000u;
  return screen;
}

#include "overlays/ContextOverlay.h"

#include "engine/Qel.h"
#include "input/QelInput.h"
#include "net/NetRole.h"
#include "world/GameServices.h"

QEL_REGISTER_CLASS(ContextOverlay, ContextMenu, QEL_FACTORY(ContextOverlay));

void ContextOverlay::tickContents(double time, double step) {
  ContextMenu::tickContents(time, step);
  if (!GameServices::get().isChatEntryOpen() && qel->pQelInput->wasKeyPressed(KEY_ESCAPE)) bEscapePressed = true;
  if (!(THEROLE && THEROLE->bNetTick)) return;
  if (!bCloseRequested && !bEscapePressed) return;
  if (timeInState > minimumShowTime) {
    // The flags stay set: the request goes out again on each network step
    // until the hide arrives.
    GameServices::get().hideOverlayIfCurrent(objectUID);
  } else {
    bCloseRequested = false;
    bEscapePressed = false;
  }
}

#include "overlays/ContextOverlay.h"

#include "engine/Qel.h"
#include "input/QelInput.h"
#include "net/NetRole.h"
#include "overlays/OverlayHooks.h"

QEL_REGISTER_CLASS(ContextOverlay, ContextMenu, QEL_FACTORY(ContextOverlay));

void ContextOverlay::tickContents(double time, double step) {
  ContextMenu::tickContents(time, step);
  if (!OverlayHooks::chatEntryOpen() && qel->pQelInput->wasKeyPressed(KEY_ESCAPE)) bEscapePressed = true;
  if (!(THEROLE && THEROLE->bNetTick)) return;
  if (!bCloseRequested && !bEscapePressed) return;
  if (timeInState > minimumShowTime) {
    // The flags stay set: the request goes out again on each network step
    // until the hide arrives.
    if (OverlayHooks::hideOverlayIfCurrent) OverlayHooks::hideOverlayIfCurrent(objectUID);
  } else {
    bCloseRequested = false;
    bEscapePressed = false;
  }
}

/*
 * Saves the pointer's state on the first activation and restores it on closing, and offers
 * subclasses one drawing routine for game, menu and pointer.
 */
#include "overlays/ModalOverlay.h"

#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "input/QelInput.h"
#include "world/GameServices.h"

QEL_REGISTER_CLASS(ModalOverlay, ContextOverlay, QEL_FACTORY(ModalOverlay));

void ModalOverlay::onActivate(bool bFirstActivation) {
  ContextOverlay::onActivate(bFirstActivation);
  // A later activation must not overwrite the saved state with a cursor moved inside the overlay.
  if (!bFirstActivation) return;
  const QelInput& input = *qel->pQelInput;
  savedCursor = input.getCursor();
  savedInputMode = input.getInputMode();
}

void ModalOverlay::onDeactivate(bool bClosing) {
  ContextOverlay::onDeactivate(bClosing);
  // Decided by the mode saved at opening, not the present one.
  if (!bClosing || savedInputMode == QelInput::INPUT_TOUCH) return;
  qel->pQelInput->setCursorPosition(savedCursor);
  ContextManager* manager = GameServices::get().contextManager();
  if (manager && manager->cursorLayer) manager->cursorLayer->updateMousePosition();
}

void ModalOverlay::renderOverGame() {
  if (Context* game = GameServices::get().gameScreen()) game->doRender();
  ContextOverlay::renderContents();
  ContextManager* manager = GameServices::get().contextManager();
  if (manager && manager->cursorLayer) manager->cursorLayer->doRender();
}

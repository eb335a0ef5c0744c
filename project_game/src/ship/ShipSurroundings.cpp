#include "ship/ShipSurroundings.h"

#include "ingame/ContextBackground.h"
#include "world/GameController.h"
#include "world/GameObject.h"

ShipSurroundings::OverlayShownFunction ShipSurroundings::overlayShown = nullptr;

bool ShipSurroundings::sceneryIsWater() {
  const GameController* controller = GameObject::currentGameController();
  return controller && controller->contextBackground && controller->contextBackground->sceneryStyle == 2;
}

bool ShipSurroundings::exhaustUnderWater() {
  if (overlayShown && overlayShown()) return false;
  return sceneryIsWater();
}

#include "ship/ShipSurroundings.h"

#include "ingame/ContextBackground.h"
#include "world/GameController.h"
#include "world/GameObject.h"
#include "world/GameServices.h"

bool ShipSurroundings::sceneryIsWater() {
  const GameController* controller = GameObject::currentGameController();
  return controller && controller->contextBackground && controller->contextBackground->sceneryStyle == 2;
}

bool ShipSurroundings::exhaustUnderWater() {
  if (GameServices::get().isOverlayShown()) return false;
  return sceneryIsWater();
}

#include "ship/ShipSurroundings.h"

#include "world/BackgroundScreen.h"
#include "world/GameController.h"
#include "world/GameObject.h"
#include "world/GameServices.h"

bool ShipSurroundings::sceneryIsWater() {
  const GameController* controller = GameObject::currentGameController();
  return controller && controller->contextBackground && controller->contextBackground->getSceneryStyle() == 2;
}

bool ShipSurroundings::exhaustUnderWater() {
  if (GameServices::get().isOverlayShown()) return false;
  return sceneryIsWater();
}

/*
 * Answers whether the current scenery is water; a missing controller or background counts as dry.
 */
#include "ship/ShipSurroundings.h"

#include "world/BackgroundScreen.h"
#include "world/GameWorld.h"
#include "world/GameObject.h"
#include "world/GameServices.h"

bool ShipSurroundings::sceneryIsWater() {
  const GameWorld* controller = currentGameController();
  return controller && controller->contextBackground && controller->contextBackground->getSceneryStyle() == 2;
}

bool ShipSurroundings::exhaustUnderWater() {
  // A shown overlay makes the answer false whatever the scenery.
  if (GameServices::get().isOverlayShown()) return false;
  return sceneryIsWater();
}

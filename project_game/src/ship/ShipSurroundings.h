#pragma once
// What the ship's drawing needs to know of the session around it: whether the
// play field is under water, and whether the session root shows an in-game
// overlay (the game root's services tell).

class GameWorld;

class ShipSurroundings {
 public:
  // The running role's controller has a background whose scenery style is 2.
  static bool sceneryIsWater();
  // The same, and no in-game overlay is shown.
  static bool exhaustUnderWater();
};

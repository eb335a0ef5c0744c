#pragma once
// What the ship's drawing needs to know of the session around it: whether the
// play field is under water. The session root's overlay lives above the ship,
// so the session installs a hook that tells whether one is shown.

class GameController;

class ShipSurroundings {
 public:
  // True while the session root shows an in-game overlay. Unset: none shown.
  using OverlayShownFunction = bool (*)();
  static OverlayShownFunction overlayShown;

  // The running role's controller has a background whose scenery style is 2.
  static bool sceneryIsWater();
  // The same, and no in-game overlay is shown.
  static bool exhaustUnderWater();
};

#pragma once
// Settings of the game that effects read when they are built, reached through
// hooks that the game root fills (the engine sees no game code).

class EffectHooks {
 public:
  // The detail setting: 0 low, 1 or more high. While unset, 1.
  using DetailFunction = int (*)();
  static DetailFunction detailSetting;

  static int detail() { return detailSetting ? detailSetting() : 1; }
};

#pragma once
// What the menu widgets and pages need of the game root above them, set by
// the root while it exists.

class Context;
class QelBase;

class MenuHooks {
 public:
  // Applies the configuration record's sound and display settings to the
  // engine (-1, -1 keeps the display mode); null while there is no root.
  static void (*applySoundSettings)(int width, int height);
  // The backdrop that the menu pages stand over; null while there is no root.
  static QelBase* (*menuBackground)();
  // A new session screen for a solo game, for the caller to push; null while
  // there is no root.
  static Context* (*createSoloSession)();
};

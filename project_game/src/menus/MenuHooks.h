#pragma once
// What the menu widgets need of the game root above them, set by the root
// while it exists.

class MenuHooks {
 public:
  // Applies the configuration record's sound and display settings to the
  // engine (-1, -1 keeps the display mode); null while there is no root.
  static void (*applySoundSettings)(int width, int height);
};

#pragma once
// What the game controller needs of the session above it, set by the game
// root while it exists. Each pointer may be null (tools, tests): a null one
// does nothing, shows nothing or answers "none".

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"

class EditorLevel;
class FontQuad;
class GameController;
class QelBase;
class PlayerInfo;
class Wave;

class GameHooks {
 public:
  // The controls that the tips name, the cheat-keys switch and the music
  // switch, from the configuration record.
  struct Controls {
    bool bTips = false;
    bool bCheatKeys = false;
    int32_t firingMethod = 0;
    // The first player's movement keys: up, down, left, right.
    int32_t moveKeys[4] = {};
    int32_t fireKey = 0;
    // 0 left, 1 right, 2 middle.
    int32_t fireMouseButton = 0;
    int32_t chatKey = 0;
    // The in-game music switch.
    bool bInGameMusic = true;
  };

  // Saves the profiles, the configuration record and the engine's settings.
  static void (*saveUserData)();
  // Enters a score into the high-score table of the configuration record and
  // keeps its place for the high-score screen.
  static void (*addHighScore)(int32_t score, int32_t wave, int32_t difficulty, bool bClean, const UString& name);
  // Creates, registers and shows the story overlay stack of that id; while
  // it is shown the game stands still.
  static void (*showOverlayStack)(int32_t stackID);
  // The list of player records of the current role's session root.
  static QelBase* (*playerInfoList)();
  // Fills in the configured controls; false (or null) shows no tips.
  static bool (*readControls)(Controls& out);
  // The screen manager's fade: 1 dark, 0 clear.
  static void (*setScreenFade)(float target);
  // Makes the wave object of the controller's wave in place of the
  // campaign's table; null uses the table.
  static Wave* (*createWave)(GameController& controller);
  // Makes the level document of a scenery planet, numbered as a read one is,
  // in place of reading the planet's level file; the caller owns it. Null
  // reads the file.
  static EditorLevel* (*createLevel)(int32_t planet);
  // The game root's font of that name ("fontSmall", "fontTiny",
  // "fontSmallOutline"), or none.
  static FontQuad* (*gameFont)(const char16_t* name);
  // Create, register and spawn a power-up at the point (linked to the player,
  // or to nobody) or a gift of that weapon type; the controller announces it
  // and puts it into the drop layer. Without them nothing drops.
  static QelBase* (*createAtom)(V3 point, PlayerInfo* player);
  static QelBase* (*createGift)(int32_t weaponType, V3 point);
  // Create and register an enemy's dropping and launch it from the point; the
  // caller puts it into the world. Without it nothing is dropped.
  static QelBase* (*launchDroppings)(V3 point, float angle, float speed, float scale);
  // Create, register and spawn food or a coin of that type, or a key, at the
  // point; the caller announces it and puts it where it belongs. Without them
  // those pick-ups do not drop.
  static QelBase* (*createFood)(int32_t type, V3 point);
  static QelBase* (*createCoin)(int32_t type, V3 point);
  static QelBase* (*createKey)(V3 point);
};

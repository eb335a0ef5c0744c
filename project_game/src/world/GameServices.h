#pragma once
// What the game needs of the game root above it, in one place: the user data
// and the configuration record, the screen manager, the current role's session
// root (its players, messages, chat entry and overlays), the fonts, the menus'
// backdrop and solo session, the speech bubbles and the pick-ups that drops
// make. The game root implements it, installs it once at its start and takes
// it away when it goes.
//
// Without a root (tools, tests) this base answers: it does nothing, shows
// nothing and answers "none". A test stands services of its own over the
// root's with an override; what an override does not answer goes on to the
// services below it (the next override, else the root's, else this base's).

#include <cstdint>
#include <memory>

#include "base/UString.h"
#include "base/V3.h"
#include "world/ReplicatedPtr.h"

class Context;
class ContextManager;
class FontQuad;
class GameWorld;
class GUItheme;
class ProfileData;
class QelBase;
class PlayerInfo;
class SceneryLevel;
class TextBubble;
class Wave;

class GameServices {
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

  // The configuration's input settings, as the players' input reads them.
  struct InputSettings {
    enum Action : int { LEFT, RIGHT, UP, DOWN, FIRE, SATELLITE_FIRE, MISSILE, ACTION_COUNT };
    // Key codes by action; [first, second player]; 0 is no key.
    int32_t keys[ACTION_COUNT][2] = {};
    // Fire, satellite fire, missile: mouse buttons 0..3; others are none.
    int32_t mouseButtons[3] = {0, 1, 2};
    int32_t keyboardSensitivity = 2;  // 0..4
    int32_t dragSensitivity = 2;      // 0..4
    int32_t controlMethod = 0;        // touch: 0 pointer, 1 drag
    int32_t firingMethod = 0;         // 0 automatic, 1 left, 2 right, 3 two fingers
    bool bSatelliteAutoFire = false;
  };

  GameServices() = default;
  virtual ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  // The services in effect: the newest override, else the game root's, else
  // this base's answers.
  static GameServices& get();

  // ---- The user data and the configuration record.
  // Saves the profiles, the configuration record and the engine's settings.
  virtual void saveUserData();
  // Enters a score into the high-score table of the configuration record and
  // keeps its place for the high-score screen.
  virtual void addHighScore(int32_t score, int32_t wave, int32_t difficulty, bool bClean, const UString& name);
  // The profile that a new mission reads and the rules write to: the profile
  // store's current one; a blank profile of this base's own without a root.
  virtual ProfileData& currentProfile();
  // Fills in the configured controls; false shows no tips.
  virtual bool readControls(Controls& out);
  // The settings in force; the defaults above without a root.
  virtual InputSettings inputSettings();
  // The missile bindings that the tips name: the mouse button and player 1's
  // key; left as they are without a root.
  virtual void missileBindings(int* mouseButton, int* keyCode);
  // The configuration record's mute flag, which the pause menu toggles.
  virtual bool* muteAudioFlag();
  // Applies the configuration record's sound and display settings to the
  // engine (-1, -1 keeps the display mode).
  virtual void applySoundSettings(int width, int height);

  // ---- The screens.
  // The game root's screen manager (its fade and pointer layer).
  virtual ContextManager* contextManager();
  // The screen manager's fade: 1 dark, 0 clear.
  virtual void setScreenFade(float target);
  // The backdrop that the menu pages stand over.
  virtual QelBase* menuBackground();
  // The document or web address that the program opens after it has shut down.
  virtual void setDocumentToOpenOnExit(const UString& link);
  // A new session screen for a solo game, for the caller to push.
  virtual Context* createSoloSession();
  // Creates, registers and shows the story overlay stack of that id; while
  // it is shown the game stands still.
  virtual void showOverlayStack(int32_t stackID);
  // Appends the overlays of the story stack's sequence to the list, in
  // showing order (the game root knows the cutscenes); none without a root.
  virtual void buildStoryOverlays(int32_t stackID, QelBase& list);

  // ---- The current role's session root.
  // Its list of player records.
  virtual QelBase* playerInfoList();
  // Its game controller, drawn under an overlay.
  virtual Context* gameScreen();
  // Shows a system message, with its beep when asked, to every player.
  virtual void systemMessage(bool bBeep, const UString& text);
  // Whether its chat entry is open on this machine.
  virtual bool isChatEntryOpen();
  // Asks it to hide the overlay of that object UID on every side if it is
  // still the current one.
  virtual void hideOverlayIfCurrent(int32_t overlayUID);
  // While it shows an in-game overlay.
  virtual bool isOverlayShown();
  // While an in-game overlay or the chat entry takes this machine's keys.
  virtual bool isInputBlocked();
  // While the level editor's screen shows the current level document with
  // its animated preview off (terrain decorations then leave out their depth
  // slant and bulge); false without an editor screen.
  virtual bool isEditorPreviewOff();

  // ---- Texts.
  // The game root's font of that name ("fontTiny", "fontSmall",
  // "fontSmallOutline", "fontMedium", "fontLarge"), or none.
  virtual FontQuad* gameFont(const char16_t* name);
  // The game root's minimal GUI theme (the level editor's property panel
  // draws with it), or none.
  virtual GUItheme* minimalTheme();
  // The points as the current language writes them, thousands separated;
  // plain digits without a root.
  virtual UString formatPoints(int32_t points);
  // A new, empty bubble that stays when its time runs out (its owner keeps
  // it); none while the bubble's pictures and font are not loaded.
  virtual TextBubble* createTextBubble();

  // ---- The drops. Each is created, registered and spawned at the point;
  // without a root nothing drops.
  // A power-up (linked to the player, or to nobody) or a gift of that weapon
  // type; the caller announces it and puts it into the drop layer.
  virtual QelBase* createAtom(V3 point, PlayerInfo* player);
  virtual QelBase* createGift(int32_t weaponType, V3 point);
  // An enemy's dropping launched from the point; the caller puts it into the world.
  virtual QelBase* launchDroppings(V3 point, float angle, float speed, float scale);
  // Food or a coin of that type, or a key; the caller announces it and puts
  // it where it belongs.
  virtual QelBase* createFood(int32_t type, V3 point);
  virtual QelBase* createCoin(int32_t type, V3 point);
  virtual QelBase* createKey(V3 point);
  // A free gun satellite of the type (0 to 3; another is fatal), at rest at
  // the point; the caller sends its post-replication calls and puts it into
  // the satellite layer.
  virtual QelBase* createSatellite(int32_t type, V3 point);

  // ---- What a test puts in the place of the campaign's data.
  // The wave object of the controller's wave in place of the campaign's
  // table; none uses the table.
  virtual ReplicatedPtr<Wave> createWave(GameWorld& controller);
  // The level document of a scenery planet, numbered as a read one is, in
  // place of reading the planet's level file; the caller owns it. None reads
  // the file.
  virtual std::unique_ptr<SceneryLevel> createLevel(int32_t planet);

  // ---- The level editor.
  // The game root's level being edited (its current level); none during
  // play and without a root.
  virtual SceneryLevel* currentLevel();

 protected:
  // The game root's services: installed once at its start and removed when
  // it goes.
  static void installRoot(GameServices* services);
  static void removeRoot(GameServices* services);
  // An override stands over the services in effect until it is taken away
  // (in any order).
  static void installOverride(GameServices* services);
  static void removeOverride(GameServices* services);
  // The services that an override stands over; none for the others.
  GameServices* below() const;
};

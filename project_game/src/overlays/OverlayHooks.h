#pragma once
// What the in-game overlays need of the session root above them, set by the
// root's installation while it exists. While one is unset the overlays act
// as if there were no root: no chat entry is open, hide requests and the
// mute flag go nowhere, and there is no game or player list to draw.

#include <cstdint>

class Context;
class QelBase;
class ContextManager;

class OverlayHooks {
 public:
  // Whether the session root's chat entry is open on this machine.
  static bool (*isChatEntryOpen)();
  // Asks the session root to hide the overlay of that object UID on every
  // side if it is still the current one.
  static void (*hideOverlayIfCurrent)(int32_t overlayUID);
  // The configuration record's mute flag, which the pause menu toggles.
  static bool* (*muteAudioFlag)();
  // The session's game controller, drawn under an overlay; none without one.
  static Context* (*gameScreen)();
  // The session's list of player records; none without one.
  static QelBase* (*playerInfoList)();
  // The game root's screen manager (its fade and pointer layer); none without one.
  static ContextManager* (*contextManager)();

  static ContextManager* getContextManager() { return contextManager ? contextManager() : nullptr; }

  static bool chatEntryOpen() { return isChatEntryOpen && isChatEntryOpen(); }
};

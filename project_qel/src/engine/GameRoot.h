#pragma once
// What the application shell needs of the game root: the screen manager that
// each frame runs on, whether any screen is left, whether it asks for a
// restart, the document to open once the program has closed, and the
// player's switch of full screen. The shell
// builds the game root right after the engine through a factory, and deletes
// it (which saves its data) right before the engine. Without a factory the
// frames run with no screens.

#include <memory>

#include "base/UString.h"

class Context;

class GameRoot {
 public:
  virtual ~GameRoot() = default;
  // The top object of every frame.
  virtual Context* getContextManager() = 0;
  // True once the last screen has closed: the program ends.
  virtual bool isNoScreenLeft() const = 0;
  // True when the game asks for engine and game to be built again after the
  // current frame, in the same window.
  virtual bool isRestartRequested() const { return false; }
  // A document path or web address to open after exit; empty for none.
  virtual UString getDocumentToOpenOnExit() const = 0;
  // Called after a frame in which the player pressed Alt+Enter (see
  // QelInput::wasFullScreenSwitchPressed): the game switches the display
  // between window and full screen and keeps its settings in step.
  virtual void onFullScreenSwitch() {}
};

// Builds the game root and runs its first start-up phase.
using GameRootFactory = std::unique_ptr<GameRoot> (*)();

#pragma once
// The game root: the game's Global, and what the application shell asks of it.

#include <memory>

#include "engine/GameRoot.h"
#include "object/TargetLink.h"
#include "session/Global.h"

class EditorLevel;

// GameRoot comes first: Global holds the megabyte-sized profile store, and a
// base placed after it would sit too far from the object's start for the
// sanitiser's dynamic type checks.
class MyGlobal : public GameRoot, public Global {
 public:
  // Becomes theGlobal.
  MyGlobal();
  ~MyGlobal() override;

  // Pushes the main menu.
  void createFirstContext() override;

  Context* getContextManager() override;
  bool isNoScreenLeft() const override;
  bool isRestartRequested() const override { return bRestartRequested; }
  UString getDocumentToOpenOnExit() const override { return documentToOpenOnExit; }
  void onFullScreenSwitch() override { switchFullScreen(); }

  // The shell's factory: a new root after its first start-up phase.
  static std::unique_ptr<GameRoot> create();

  // The level being edited: a document with its editor on top of the screen
  // stack, else currentLevel (cleared once the level that the console's
  // "edit" made current is gone).
  EditorLevel* editedLevel();

  EditorLevel* currentLevel = nullptr;
  // The level and the editor screen that the console's "edit" made current
  // and gave; the links clear themselves when those go.
  TargetLink editCommandLevel;
  TargetLink editCommandEditor;
  bool bEditedByCommand = false;
  // Set by the options hub's language button: the shell rebuilds engine and
  // game after this frame.
  bool bRestartRequested = false;
};

// The game root while one exists.
extern MyGlobal* theGlobal;

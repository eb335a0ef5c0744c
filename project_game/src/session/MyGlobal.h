#pragma once
// The game root: the game's Global, and what the application shell asks of it.

#include <memory>

#include "engine/GameRoot.h"
#include "session/Global.h"

class EditorLevel;

class MyGlobal : public Global, public GameRoot {
 public:
  // Becomes theGlobal.
  MyGlobal();
  ~MyGlobal() override;

  // Pushes the main menu.
  void createFirstContext() override;

  Context* getContextManager() override;
  bool isNoScreenLeft() const override;
  UString getDocumentToOpenOnExit() const override { return documentToOpenOnExit; }

  // The shell's factory: a new root after its first start-up phase.
  static std::unique_ptr<GameRoot> create();

  EditorLevel* currentLevel = nullptr;
};

// The game root while one exists.
extern MyGlobal* theGlobal;

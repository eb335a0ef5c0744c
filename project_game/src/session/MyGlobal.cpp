/*
 * Publishes the game root through theGlobal and hooks the console's game command for as long as
 * the root lives, so both depend on the engine object being there first. The factory constructs
 * the root before it runs the first start-up phase, and the lookup of the edited level checks the
 * screen stack before the remembered level.
 */
#include "session/MyGlobal.h"

#include "editor/ContextEditor.h"
#include "editor/EditorLevel.h"
#include "engine/Console.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "session/ConsoleEditCommand.h"
#include "session/ContextGameMainMenu.h"

MyGlobal* theGlobal = nullptr;

MyGlobal::MyGlobal() {
  theGlobal = this;
  if (qel && qel->pConsole) qel->pConsole->gameCommand = &ConsoleEditCommand::execute;
}

MyGlobal::~MyGlobal() {
  if (qel && qel->pConsole) qel->pConsole->gameCommand = nullptr;
  // A root created later has taken the pointer over, and it stays with that one.
  if (theGlobal == this) theGlobal = nullptr;
}

EditorLevel* MyGlobal::editedLevel() {
  if (contextManager)
    if (auto* top = dynamic_cast<EditorLevel*>(contextManager->getTop()); top && top->editor) return top;
  // The document that "edit" made current is gone with its game.
  if (bEditedByCommand && !editCommandLevel.get()) {
    currentLevel = nullptr;
    bEditedByCommand = false;
  }
  return currentLevel;
}

void MyGlobal::createFirstContext() { contextManager->addContext(new ContextGameMainMenu()); }

Context* MyGlobal::getContextManager() { return contextManager; }

bool MyGlobal::isNoScreenLeft() const { return contextManager && contextManager->bNoScreenLeft; }

std::unique_ptr<GameRoot> MyGlobal::create() {
  auto root = std::make_unique<MyGlobal>();
  root->initPreLoader();
  return root;
}

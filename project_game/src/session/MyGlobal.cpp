#include "session/MyGlobal.h"

#include "engine/ContextManager.h"
#include "session/ContextGameMainMenu.h"

MyGlobal* theGlobal = nullptr;

MyGlobal::MyGlobal() { theGlobal = this; }

MyGlobal::~MyGlobal() {
  if (theGlobal == this) theGlobal = nullptr;
}

void MyGlobal::createFirstContext() { contextManager->addContext(new ContextGameMainMenu()); }

Context* MyGlobal::getContextManager() { return contextManager; }

bool MyGlobal::isNoScreenLeft() const { return contextManager && contextManager->bNoScreenLeft; }

std::unique_ptr<GameRoot> MyGlobal::create() {
  auto root = std::make_unique<MyGlobal>();
  root->initPreLoader();
  return root;
}

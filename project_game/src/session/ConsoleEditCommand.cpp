/*
 * Turns two exact console texts into changes of which level is being edited. "edit" finds the
 * running document through soloClientLevel and switches the editing state in the global root on or
 * off, while "edit new" builds a document of its own and puts it on the context stack. The root
 * remembers the level and the editor that the command supplied, so that switching off can undo
 * just that.
 */
#include "session/ConsoleEditCommand.h"

#include "editor/ContextEditor.h"
#include "editor/EditorLevel.h"
#include "engine/Console.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "session/ContextNetManager.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "session/SessionClient.h"
#include "world/GameController.h"

namespace console_edit_command {

void say(const UString& text) {
  if (qel && qel->pConsole) qel->pConsole->printLine(text);
}

// The running session's screen on the stack, topmost first.
ContextNetManager* runningSession() {
  if (!theGlobal || !theGlobal->contextManager) return nullptr;
  for (BasicLink* p = theGlobal->contextManager->pLastChild; p; p = p->pPrev)
    if (auto* session = dynamic_cast<ContextNetManager*>(static_cast<QelBase*>(p))) return session;
  return nullptr;
}

void editRunningLevel() {
  bool bSolo = false;
  // Flag and pointer answer different questions: a false flag means no solo session, while a true
  // flag with no level means a solo session without a document.
  EditorLevel* level = ConsoleEditCommand::soloClientLevel(&bSolo);
  if (!bSolo) {
    say(u"edit: only in a solo game.");
    return;
  }
  if (!level) {
    say(u"edit: no level document.");
    return;
  }
  // No null test is needed here: a solo result means runningSession already found theGlobal set.
  MyGlobal& root = *theGlobal;
  if (root.editedLevel() == level) {
    root.currentLevel = nullptr;
    root.bEditedByCommand = false;
    root.editCommandLevel.set(nullptr);
    // Just the editor this command supplied is taken away; one the level had before stays. The
    // level's pointer and the root's record are cleared before the release, so neither is left
    // pointing at a released object.
    if (QelBase* given = root.editCommandEditor.get(); given && given == level->editor) {
      level->editor = nullptr;
      root.editCommandEditor.set(nullptr);
      given->release();
    }
    return;
  }
  if (!level->editor) {
    level->editor = new ContextEditor();
    level->addChild(level->editor);
    // Recorded only when the editor is made here, which is how the second "edit" tells it from one
    // that was already there.
    root.editCommandEditor.set(level->editor);
  }
  root.currentLevel = level;
  root.editCommandLevel.set(level);
  root.bEditedByCommand = true;
}

void editNewLevel() {
  if (!theGlobal || !theGlobal->contextManager) return;
  auto* level = new EditorLevel();
  level->bDeleteWhenDone = true;
  // On top before its construction, so that it is the level being edited.
  theGlobal->contextManager->addContext(level);
  level->local_construct();
  level->local_createDefaultObjects();
  if (ContextEditor* editor = level->editor)
    editor->setEditorCamera(editor->editorCamera.x, editor->editorCamera.y, editor->editorCamera.z);
}

}  // namespace console_edit_command

bool ConsoleEditCommand::execute(const UString& command) {
  if (command == u"edit") {
    console_edit_command::editRunningLevel();
    return true;
  }
  if (command == u"edit new") {
    console_edit_command::editNewLevel();
    return true;
  }
  return false;
}

EditorLevel* ConsoleEditCommand::soloClientLevel(bool* bSolo) {
  *bSolo = false;
  ContextNetManager* session = console_edit_command::runningSession();
  SessionClient* client = session ? session->client.get() : nullptr;
  if (!client || client->gameType != ContextNetManager::GAME_SOLO) return nullptr;
  *bSolo = true;
  // A dynamic_cast of a null pointer gives null, so a gap anywhere from here to the level ends in
  // none while the flag stays true.
  auto* root = dynamic_cast<MyRootObject*>(client->root);
  GameController* controller = root ? root->getGameController() : nullptr;
  return controller ? dynamic_cast<EditorLevel*>(controller->level.get()) : nullptr;
}

#pragma once
// The console's level-editor commands, taken through the console's game
// hook while the debug lock is open:
// - "edit" in a solo game whose local client holds a level document gives
//   the document an editor screen if it has none and makes it the level
//   being edited; "edit" again ends the editing (an editor it gave goes).
//   In any other session it prints "edit: only in a solo game." and changes
//   nothing.
// - "edit new" pushes a new level document with its editor and its starting
//   scene as a screen; it is the level being edited while it is the top
//   screen, and Escape closes it. Nothing is written to a file.

#include "base/UString.h"

class EditorLevel;

class ConsoleEditCommand {
 public:
  // True when the command was one of these.
  static bool execute(const UString& command);

  // The level document that the local client of a solo game holds, or none
  // (also none in another session).
  static EditorLevel* soloClientLevel(bool* bSolo);
};

#pragma once
// The chat line of a network game's client: local to its machine, never
// replicated and never on the screen stack. The session root opens it when
// the chat key goes up, ticks and draws it over the game, and deletes it once
// it asks to close (bCloseRequested). Characters typed go to its field at
// once; Enter going up sends the line as the local player's chat message and
// closes, Escape going up closes without sending.

#include "base/UString.h"
#include "engine/Context.h"

class MenuPanel;
class TextField;

class ContextChatEntry : public Context {
 public:
  // The longest line that can be typed.
  static constexpr int32_t MAX_CHARACTERS = 25;

  // The panel along the bottom edge and the field over it.
  ContextChatEntry();
  ~ContextChatEntry() override;

  // The children (the field takes the typed character), then Enter and Escape.
  void tickContents(double time, double delta) override;

  // The line being typed; the field edits it.
  UString text;

  MenuPanel* panel = nullptr;
  TextField* field = nullptr;

 private:
  // The local player's chat message, when the line is not empty and there is
  // a local player.
  void sendText();
};

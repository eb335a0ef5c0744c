#pragma once
// The chat entry screen of a network game's client: local to its machine,
// never replicated. It sends the typed line as this machine's player and
// asks to close through bCloseRequested once the line is sent or the entry
// is cancelled. Typing into it comes later.

#include "base/UString.h"
#include "engine/Context.h"

class ContextChatEntry : public Context {
 public:
  // Sends the line as the local player's chat message (nothing without a
  // local player) and asks to close.
  void send(const UString& text);
  void cancel();
};

#pragma once
// The chat entry screen of a network game's client: local to its machine,
// never replicated. It asks to close through bCloseRequested.

#include "engine/Context.h"

class ContextChatEntry : public Context {};

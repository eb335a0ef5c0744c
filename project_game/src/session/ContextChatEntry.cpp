#include "session/ContextChatEntry.h"

#include "net/NetRole.h"
#include "session/MyRootObject.h"
#include "world/PlayerInfo.h"

void ContextChatEntry::send(const UString& text) {
  auto* root = THEROLE ? dynamic_cast<MyRootObject*>(THEROLE->root) : nullptr;
  if (PlayerInfo* player = root && THEROLE->isClient() ? root->findLocalPlayerInfo() : nullptr)
    player->sendChatMessage(text);
  bCloseRequested = true;
}

void ContextChatEntry::cancel() { bCloseRequested = true; }

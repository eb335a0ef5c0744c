#pragma once
// The first pilot of a game root's player list, or none.

#include "session/MyRootObject.h"
#include "object/ChildIterator.h"
#include "world/PlayerInfo.h"

inline PlayerInfo* firstPlayer(MyRootObject* root) {
  ChildIterator it(root->getPlayerInfoList());
  return it.bAtEnd ? nullptr : it.get<PlayerInfo>();
}

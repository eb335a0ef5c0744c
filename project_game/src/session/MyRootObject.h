#pragma once
// The session root of the game, registered under UID 1 on every side. For now
// it builds nothing of its own; system messages reach the log only.

#include "base/UString.h"
#include "net/NetRoleSync.h"

class MyRootObject : public NetRoleSync {
  QEL_DECLARE_CLASS(MyRootObject)

 public:
  // A message every player of the session sees.
  void addSystemMessage(const UString& text);
};

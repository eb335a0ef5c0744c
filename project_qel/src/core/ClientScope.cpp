/*
 * While the current role is a server, holds its bExecutesOnClient at false for the scope's
 * lifetime, then puts the saved value back.
 */
#include "core/ClientScope.h"

#include "core/EngineHooks.h"
#include "net/NetRole.h"

ClientScope::ClientScope()
    : bSaved(THEROLE ? THEROLE->bExecutesOnClient : false), bActive(THEROLE && !THEROLE->isServer()) {
  if (!bActive && THEROLE) THEROLE->bExecutesOnClient = false;
}

ClientScope::~ClientScope() {
  if (THEROLE) THEROLE->bExecutesOnClient = bSaved;
}

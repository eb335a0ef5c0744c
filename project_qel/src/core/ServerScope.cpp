/*
 * While the current role is not a server, holds its bExecutesOnServer at false for the scope's
 * lifetime, then puts the saved value back.
 */
#include "core/ServerScope.h"

#include "core/EngineHooks.h"
#include "net/NetRole.h"

ServerScope::ServerScope()
    : bSaved(THEROLE ? THEROLE->bExecutesOnServer : false), bActive(THEROLE && THEROLE->isServer()) {
  if (!bActive && THEROLE) THEROLE->bExecutesOnServer = false;
}

ServerScope::~ServerScope() {
  if (THEROLE) THEROLE->bExecutesOnServer = bSaved;
}

/*
 * Saves the current role's bExecutesOnServer, clears it unless that role is the server, and
 * restores it on leaving; without a role it changes nothing.
 */
#include "object/ServerScope.h"

#include "object/ReplicationRole.h"

ServerScope::ServerScope()
    : bSaved(::ReplicationRole::current ? ::ReplicationRole::current->bExecutesOnServer : false), bActive(::ReplicationRole::current && ::ReplicationRole::current->isServer()) {
  if (!bActive && ::ReplicationRole::current) ::ReplicationRole::current->bExecutesOnServer = false;
}

ServerScope::~ServerScope() {
  if (::ReplicationRole::current) ::ReplicationRole::current->bExecutesOnServer = bSaved;
}

/*
 * The constructor saves the current role's flag and clears it unless that role is a client; the
 * destructor writes the saved value to whichever role is current then.
 */
#include "object/ClientScope.h"

#include "object/ReplicationRole.h"

ClientScope::ClientScope()
    : bSaved(::ReplicationRole::current ? ::ReplicationRole::current->bExecutesOnClient : false), bActive(::ReplicationRole::current && !::ReplicationRole::current->isServer()) {
  if (!bActive && ::ReplicationRole::current) ::ReplicationRole::current->bExecutesOnClient = false;
}

ClientScope::~ClientScope() {
  if (::ReplicationRole::current) ::ReplicationRole::current->bExecutesOnClient = bSaved;
}

#pragma once
// A scope guard that tells code whether this machine is a client and, on the
// server, marks the code inside as not client-side, so that calls made in it
// that run on the clients are sent to them. Scopes nest; they end in the
// reverse order of their making.

class ClientScope {
 public:
  ClientScope();
  ~ClientScope();
  ClientScope(const ClientScope&) = delete;
  ClientScope& operator=(const ClientScope&) = delete;

  bool bSaved;   // the role's bExecutesOnClient before the scope
  bool bActive;  // a role is current and it is a client
};

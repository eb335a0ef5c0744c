#pragma once
// A scope guard that tells code whether this machine is the server and, on a
// client, marks the code inside as not server-side, so that calls made in it
// that run on the server are not taken as server code. Scopes nest; they end
// in the reverse order of their making.

class ServerScope {
 public:
  ServerScope();
  ~ServerScope();
  ServerScope(const ServerScope&) = delete;
  ServerScope& operator=(const ServerScope&) = delete;

  bool bSaved;   // the role's bExecutesOnServer before the scope
  bool bActive;  // a role is current and it is the server
};

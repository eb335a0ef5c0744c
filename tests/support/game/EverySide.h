#pragma once
// Code run on the server and on every client of a session harness the way a
// call that runs everywhere runs: nothing is sent, and what each side
// registers in the same order gets the same UIDs there.

#include <vector>

#include "net/NetRole.h"
#include "support/game/GameSessionHarness.h"

template <class F>
void onEverySide(GameSessionHarness& h, F&& body) {
  std::vector<NetRole*> roles{&h.serverRole()};
  for (int i = 0; i < h.clientCount(); ++i) roles.push_back(&h.clientRole(i));
  for (NetRole* role : roles)
    h.as(*role, [&] {
      const bool bServer = role->bExecutesOnServer, bClient = role->bExecutesOnClient;
      role->bExecutesOnServer = role->bExecutesOnClient = true;
      body(*role);
      role->bExecutesOnServer = bServer;
      role->bExecutesOnClient = bClient;
    });
}

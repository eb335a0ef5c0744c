#pragma once
// A whole session in one process: a server role and client roles joined by
// in-process links, ticked frame by frame with a fixed time step. After every
// net tick the harness compares each client's replicated world with the
// server's, object by object in UID order: class, parent, children, every
// network property, the replicated state's bytes, and the role's UID counter
// and synchronised generator. It keeps the first difference, named by the
// object's path and the property.
//
//   LockstepHarness h([] { return new MyRoot(); });
//   h.start();                      // the server, its root, one client joined
//   h.asServer([&] { ... });        // code that runs as the server's own
//   EXPECT_FALSE(h.runNetTicks(100)) << h.firstDifference.describe();
//
// Clients apply the server's commands before they tick their frame, while the
// server makes them during its tick, so a time that grows each tick after a
// change made inside an object's tick differs by a step: "StateBase.timeInState"
// is left out of the comparison unless a test takes it off ignoredProperties.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/EngineHooks.h"
#include "net/NetRole.h"
#include "net/Packet.h"
#include "support/InProcessLink.h"

class NetRoleSync;

struct LockstepDifference {
  int client = -1;         // the client that differs from the server; -1: none
  std::string objectPath;  // "/Class#UID/Class#UID", or "role" for the role's own fields
  std::string property;    // "StateBase.state", "(class)", "(parent)", "(children)", "(state bytes)" ...
  std::string serverValue;
  std::string clientValue;

  explicit operator bool() const { return client >= 0; }
  std::string describe() const;
};

class LockstepHarness {
 public:
  struct Options {
    int clients = 1;
    double timeStep = 0.05;
    double netTickInterval = 0.05;
    int32_t gameType = 2;
    // Makes a role; the default is a plain role, and a client that runs the
    // late post-replication hooks after its first payload.
    std::function<NetRole*(bool bServer, int32_t gameType, double netTickInterval)> makeRole;
  };

  explicit LockstepHarness(std::function<NetRoleSync*()> makeRoot);
  LockstepHarness(std::function<NetRoleSync*()> makeRoot, Options options);
  // Deletes the clients, then the server, then the links.
  ~LockstepHarness();
  LockstepHarness(const LockstepHarness&) = delete;
  LockstepHarness& operator=(const LockstepHarness&) = delete;

  // The server with its root (registered as UID 1, started, post-replicated),
  // then options.clients clients joined one after the other.
  void start();
  // A client joins the running session: the payload pending for the others
  // goes out, the new client gets the whole world at once, then the root's
  // server_playerConnected runs. Returns the client's index.
  int addClient();

  // One frame of every role: the server, then each client in order. After a
  // net tick of the server the worlds are compared; the first difference is kept.
  void frame();
  // Frames until the server has had n more net ticks, or a difference was found.
  LockstepDifference runNetTicks(int n);
  // Every open client against the server, now.
  LockstepDifference compare();

  NetRole& server() { return *serverRole; }
  NetRole& client(int i) { return *clients[size_t(i)].role; }
  int clientCount() const { return int(clients.size()); }
  // The server's end of the link to client i, and the client's end.
  InProcessLink& serverEnd(int i) { return *clients[size_t(i)].serverEnd; }
  InProcessLink& clientEnd(int i) { return *clients[size_t(i)].clientEnd; }
  // The object of a UID on a side, or none.
  QelBase* onServer(int32_t uid) { return serverRole->lookupObject(uid); }
  QelBase* onClient(int i, int32_t uid) { return client(i).lookupObject(uid); }

  // Runs code as the role's own (THEROLE set, outside any remote-call body).
  template <class F>
  void as(NetRole& role, F&& code) {
    NetRole* previous = THEROLE;
    THEROLE = &role;
    code();
    THEROLE = previous;
  }
  template <class F>
  void asServer(F&& code) {
    as(*serverRole, code);
  }
  template <class F>
  void asClient(int i, F&& code) {
    as(client(i), code);
  }

  // Property paths ("StateBase.state"), leaf names or "(state bytes)" left out of the comparison.
  std::set<std::string> ignoredProperties{"StateBase.timeInState"};
  LockstepDifference firstDifference;
  int32_t frames = 0;

 private:
  struct Peer {
    std::unique_ptr<NetRole> role;
    std::unique_ptr<InProcessLink> serverEnd;  // held by the server, leads to the client
    std::unique_ptr<InProcessLink> clientEnd;  // held by the client, leads to the server
  };

  NetRole* makeRole(bool bServer);
  LockstepDifference compareRoles(NetRole& client, int index);

  std::function<NetRoleSync*()> makeRoot;
  Options options;
  std::unique_ptr<NetRole> serverRole;
  std::vector<Peer> clients;
  // Reused by every comparison: an object's replicated state, a property's packet form.
  std::unique_ptr<Packet> scratchState;
  std::unique_ptr<Packet> scratchValue;
};

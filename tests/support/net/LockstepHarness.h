#pragma once
// A whole session in one process: a server role and client roles on
// connections of 127.0.0.1 (the network subsystem's emulated ones, or real UDP
// sockets), ticked frame by frame with a fixed time step on an engine clock of
// the harness's own. Clients connect through the handshake and get the whole
// world as any client does. After every net tick the harness compares each
// joined client's replicated world with the server's (WorldComparer), object
// by object in UID order: class, parent, children, every network property,
// the replicated state's bytes, and the role's UID counter and synchronised
// generator. It keeps the first difference, named by the object's path and
// the property.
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

#include "net/Client.h"
#include "net/Server.h"
#include "object/EngineHooks.h"
#include "object/Packet.h"
#include "support/net/RunAsRole.h"
#include "support/net/WorldComparer.h"

class NetRoleSync;
class Node;
class QelNetwork;

class LockstepHarness {
 public:
  struct Options {
    int clients = 1;
    double timeStep = 0.05;
    double netTickInterval = 0.05;
    int32_t gameType = 2;
    int32_t maxPlayers = 8;
    // Real UDP sockets on 127.0.0.1 in place of the emulated connections.
    bool bUdp = false;
    // The frames a new client may take to connect and receive the world.
    int joinFrames = 100;
  };

  // One direction between the server and a client: the sending role's node
  // for the other side.
  class End {
   public:
    End(NetRole* role, uint32_t peerUID) : role(role), peerUID(peerUID) {}
    // The node, or none once the role has dropped the peer.
    Node* node() const;
    bool isOpen() const { return node() != nullptr; }
    uint32_t getPeerUID() const { return peerUID; }
    // Sends the bytes as one payload to the peer now, through the transport.
    void sendPayload(Packet& payload);

    NetRole* role;
    uint32_t peerUID;
    // Sees (and may change) every payload that the role's own sending puts
    // on this way; the initial world state goes out untouched.
    std::function<void(std::vector<uint8_t>& bytes)> filter;
    // The payloads the role's own sending put on this way.
    int32_t sentCount = 0;
  };

  explicit LockstepHarness(std::function<NetRoleSync*()> makeRoot);
  LockstepHarness(std::function<NetRoleSync*()> makeRoot, Options options);
  // Deletes the clients, then the server, then the network subsystem it made.
  ~LockstepHarness();
  LockstepHarness(const LockstepHarness&) = delete;
  LockstepHarness& operator=(const LockstepHarness&) = delete;

  // The server with its root (Server::start), then options.clients clients
  // joined one after the other.
  void start();
  // A client starts towards the running server and frames run until it has
  // been accepted and has received the whole world; a client that does not
  // get there within options.joinFrames becomes the first difference, with
  // the property "(join)". Returns the client's index.
  int addClient();

  // One frame: the engine clock moves by the time step, then every role that
  // is not paused ticks, the server first. After a net tick of the server the
  // worlds are compared; the first difference is kept.
  void frame();
  // Frames until the server has had n more net ticks, or a difference was
  // found; nothing while the server is paused.
  LockstepDifference runNetTicks(int n);
  // Every joined client that is still connected against the server, now.
  LockstepDifference compare();
  // The same comparison between roles made elsewhere (a game's own server
  // and client); index names the client in the difference.
  LockstepDifference compareWorlds(NetRole& server, NetRole& client, int index);

  WorldComparer comparer;
  // Runs for every new client before it starts towards the server (a test
  // attaches what must see the client's first payload).
  std::function<void(Client& client)> onClientMade;
  // Made before each comparison and dropped after it, when set: what a
  // game's test puts aside of each machine's own (the ships' shown places).
  std::function<std::shared_ptr<void>(NetRole& server, NetRole& client)> beforeCompare;

  Server& server() { return *serverRole; }
  Client& client(int i) { return *clients[size_t(i)]->role; }
  int clientCount() const { return int(clients.size()); }
  // The server's way to client i, and client i's way to the server; both
  // lead nowhere until the client has joined (a filter set before applies
  // from then on).
  End& serverEnd(int i) { return clients[size_t(i)]->serverEnd; }
  End& clientEnd(int i) { return clients[size_t(i)]->clientEnd; }
  // The object of a UID on a side, or none.
  QelBase* onServer(int32_t uid) { return serverRole->lookupObject(uid); }
  QelBase* onClient(int i, int32_t uid) { return client(i).lookupObject(uid); }
  // The engine time of the transport.
  static double now();

  // Runs code as the role's own (THEROLE set, outside any remote-call body).
  template <class F>
  void as(NetRole& role, F&& code) {
    runAsRole(role, code);
  }
  template <class F>
  void asServer(F&& code) {
    as(*serverRole, code);
  }
  template <class F>
  void asClient(int i, F&& code) {
    as(client(i), code);
  }

  // What the comparison leaves out (see WorldComparer).
  std::set<std::string>& ignoredProperties = comparer.ignoredProperties;
  // Roles that frames do not tick: a host that has hung or lost its network.
  std::set<const NetRole*> paused;
  LockstepDifference firstDifference;
  int32_t frames = 0;

  // What the harness's roles send goes through here: the ends count it and filter it.
  void sendOutgoing(NetRole& role, Packet& payload);

 private:
  struct Peer {
    std::unique_ptr<Client> role;
    End serverEnd{nullptr, 0};
    End clientEnd{nullptr, 0};
    bool bJoined = false;
    // The highest sequence number taken ahead from the client's socket.
    int64_t pulledSequence = 0;
  };

  std::unique_ptr<NetConnection> openConnection();
  bool hasJoined(const Peer& peer) const;
  // Over real sockets: takes the server's datagrams for the client off its
  // socket ahead of the client's tick, until every numbered datagram that the
  // server has sent it is there, so that the client applies them in the same
  // frame as over the emulated connection.
  void awaitServerDatagrams(Peer& peer);
  End* endFor(const NetRole& role, uint32_t peerUID);

  std::function<NetRoleSync*()> makeRoot;
  Options options;
  std::unique_ptr<QelNetwork> ownNetwork;
  QelNetwork* network = nullptr;
  double (*previousTimeSource)() = nullptr;
  bool bPreviousEmulate = true;
  std::unique_ptr<Server> serverRole;
  std::vector<std::unique_ptr<Peer>> clients;
};

/*
 * Runs a server role and its clients in one process on a clock that moves only by frame. A frame
 * advances g_now, ticks the server, then the clients, and after a net tick of the server compares
 * the worlds. What the roles flush comes back to sendOutgoing, which finds the End for the
 * receiver, counts the payload and lets a filter change it. The clock belongs to the process, not
 * to one harness, and so does the current role, which start and addClient put back after working
 * with a new role.
 */
#include "support/net/LockstepHarness.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "base/Format.h"
#include "base/NetAddress.h"
#include "net/NetConnection.h"
#include "net/NetRoleSync.h"
#include "net/Node.h"
#include "net/QelNetwork.h"
#include "object/Packet.h"
#include "object/RuntimeClassManager.h"

namespace {

// The engine time of the transport while a harness runs.
double g_now = 0.0;
// Where the harness's clock starts.
constexpr double START_TIME = 1000.0;
// How long a frame over real sockets waits for the server's datagrams.
constexpr auto DELIVERY_WAIT = std::chrono::seconds(2);

const UString PRODUCT = u"ZK5";
constexpr double VERSION = 5.0;

// The harness's server: the test's root, and its payloads through the ends.
class LockstepServer : public Server {
 public:
  LockstepServer(LockstepHarness& harness_, const LockstepHarness::Options& o, std::function<NetRoleSync*()>& make)
      : Server(o.gameType, o.maxPlayers, PRODUCT, VERSION, u"ServerPlayer", o.netTickInterval),
        harness(harness_),
        makeRoot(make) {}
  NetRoleSync* createRootObject() override { return makeRoot(); }
  void flushOutgoing() override {
    harness.sendOutgoing(*this, outPacket);
    // Emptied after all nodes have been served, so that the next flush does not begin with this
    // payload.
    outPacket.reset();
  }

 private:
  LockstepHarness& harness;
  std::function<NetRoleSync*()>& makeRoot;
};

// The joining side. Like the server it leaves sending to the harness, so that the ends see both
// directions.
class LockstepClient : public Client {
 public:
  LockstepClient(LockstepHarness& harness_, const LockstepHarness::Options& o, const UString& name)
      : Client(o.gameType, PRODUCT, VERSION, name, o.netTickInterval), harness(harness_) {}
  void flushOutgoing() override {
    harness.sendOutgoing(*this, outPacket);
    outPacket.reset();
  }

 private:
  LockstepHarness& harness;
};

} // namespace

// Looked up anew at each call and not kept, because the role may drop the peer at any time. Before
// the join the role is null and the answer is too.
Node* LockstepHarness::End::node() const { return role ? role->findNode(peerUID) : nullptr; }

void LockstepHarness::End::sendPayload(Packet& payload) {
  // Without a node the payload is dropped silently.
  if (Node* n = node()) n->sendPayload(payload);
}

double LockstepHarness::now() { return g_now; }

LockstepHarness::LockstepHarness(std::function<NetRoleSync*()> makeRoot_)
    : LockstepHarness(std::move(makeRoot_), Options()) {}

LockstepHarness::LockstepHarness(std::function<NetRoleSync*()> makeRoot_, Options options_)
    : makeRoot(std::move(makeRoot_)), options(std::move(options_)) {
  RuntimeClassManager::getInstance()->buildClassArray();
  // A network subsystem that already runs is borrowed; otherwise the harness makes one and owns
  // it. Only an owned one is deleted at the end, but the time source is replaced, and later put
  // back, in both cases.
  network = QelNetwork::current();
  if (!network) {
    ownNetwork = std::make_unique<QelNetwork>();
    network = ownNetwork.get();
  }
  previousTimeSource = network->timeSource;
  g_now = START_TIME;
  network->setTimeSource(&LockstepHarness::now);
}

LockstepHarness::~LockstepHarness() {
  for (auto& peer : clients) peer->role.reset();
  serverRole.reset();
  clients.clear();
  // Must come before ownNetwork is reset, since network may point to that very object.
  network->setTimeSource(previousTimeSource);
  ownNetwork.reset();
}

std::unique_ptr<NetConnection> LockstepHarness::openConnection() {
  const bool bEmulate = network->bEmulateLocalhost;
  // The switch is changed just around the constructor call and then put back, so that connections
  // made elsewhere keep their own setting.
  network->bEmulateLocalhost = !options.bUdp;
  auto connection = std::make_unique<NetConnection>(NetAddress(NetAddress::LOOPBACK_ADDRESS, 0));
  network->bEmulateLocalhost = bEmulate;
  return connection;
}

void LockstepHarness::start() {
  NetRole* const previous = THEROLE;
  serverRole = std::make_unique<LockstepServer>(*this, options, makeRoot);
  ::ReplicationRole::current = previous;
  serverRole->adoptConnection(openConnection());
  serverRole->bUseEngineTimeStep = false;
  serverRole->start();
  for (int i = 0; i < options.clients; ++i) addClient();
}

int LockstepHarness::addClient() {
  // Taken before the peer is added: with two clients present the new one gets index 2 and the name
  // "Player 3".
  const int index = int(clients.size());
  NetRole* const previous = THEROLE;
  auto peer = std::make_unique<Peer>();
  peer->role = std::make_unique<LockstepClient>(*this, options, formatString(u"Player %d", index + 1));
  Client& role = *peer->role;
  role.adoptConnection(openConnection());
  role.bUseEngineTimeStep = false;
  // The role's clock and net tick schedule run in step with the server's.
  role.time = serverRole->time;
  role.nextNetTick = serverRole->nextNetTick;
  role.netTickCount = serverRole->netTickCount;
  if (onClientMade) onClientMade(role);
  role.start(serverRole->connection->address);
  ::ReplicationRole::current = previous;
  Peer& joining = *peer;
  // The peer must be in the list before the loop below, because frame ticks the clients it finds
  // there. The reference taken above stays valid, as the move passes on the pointer and not the
  // Peer.
  clients.push_back(std::move(peer));

  // These are whole frames, so the server and the earlier clients move on too and are compared as
  // usual. The joining client is left out of that while bJoined is false. With the default options
  // the limit is 100 frames of 0.05, or 5 seconds of engine time.
  for (int f = 0; f < options.joinFrames && !hasJoined(joining); ++f) frame();
  if (!hasJoined(joining)) {
    // An earlier difference is kept. The client stays in the list, but its ends lead nowhere and
    // compare passes over it.
    if (!firstDifference) firstDifference = {index, "role", "(join)", "joined", "not joined"};
    return index;
  }
  joining.bJoined = true;
  // Only the role and the UID are filled in, so a filter set earlier survives. From here on endFor
  // can match the ends, and their counts begin.
  joining.serverEnd.role = serverRole.get();
  joining.serverEnd.peerUID = role.hostUID;
  joining.clientEnd.role = &role;
  joining.clientEnd.peerUID = serverRole->hostUID;
  return index;
}

bool LockstepHarness::hasJoined(const Peer& peer) const {
  // All three must hold: the client has a peer, its first packet is behind it, and the root object
  // has arrived.
  return peer.role->getPeerCount() > 0 && !peer.role->bFirstPacket && peer.role->root;
}

LockstepHarness::End* LockstepHarness::endFor(const NetRole& role, uint32_t peerUID) {
  for (auto& peer : clients) {
    // The server role is the same in every serverEnd, so the UID is what tells the clients apart.
    if (peer->serverEnd.role == &role && peer->serverEnd.peerUID == peerUID) return &peer->serverEnd;
    if (peer->clientEnd.role == &role && peer->clientEnd.peerUID == peerUID) return &peer->clientEnd;
  }
  return nullptr;
}

void LockstepHarness::sendOutgoing(NetRole& role, Packet& payload) {
  for (Node* node : role.getNodes()) {
    End* end = node->bAddressConfirmed ? endFor(role, node->hostUID) : nullptr;
    if (end) ++end->sentCount;
    if (!end || !end->filter) {
      role.sendPacket(payload, node);
      continue;
    }
    // Each filtered node gets a copy of its own, so that what one client's filter changes does not
    // reach the others.
    std::vector<uint8_t> bytes(payload.buffer, payload.buffer + payload.getLength());
    end->filter(bytes);
    // The filter may have emptied the bytes; the packet is still made, with a capacity of at least
    // 1, and sent with nothing in it.
    Packet damaged(PACKET_NETWORK, std::max<int32_t>(1, int32_t(bytes.size())));
    if (!bytes.empty()) damaged.doBytes(bytes.data(), int32_t(bytes.size()));
    role.sendPacket(damaged, node);
  }
}

void LockstepHarness::awaitServerDatagrams(Peer& peer) {
  NetConnection* connection = peer.role->connection;
  if (!connection || connection->isEmulated()) return;
  Node* toClient = serverRole->findNode(peer.role->hostUID);
  Node* fromServer = peer.role->findNode(serverRole->hostUID);
  if (!toClient || !fromServer || !toClient->bAddressConfirmed) return;
  const auto deadline = std::chrono::steady_clock::now() + DELIVERY_WAIT;
  // If the client's node stands at 7, nothing has been pulled and the server has sent up to 9,
  // this reads on until number 9 has been taken or the deadline passes.
  while (std::max<int64_t>(fromServer->sequenceIn, peer.pulledSequence) < toClient->sequenceOut &&
         std::chrono::steady_clock::now() < deadline) {
    Packet* datagram = connection->receiveRaw();
    if (!datagram) {
      // Sleeps until the socket has a datagram, or at most to the deadline.
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      // The cast cuts off fractions: with 0.4 ms left it gives 0, and the added 1 makes poll sleep
      // instead of spinning. The lower bound also keeps a passed deadline from giving a negative
      // timeout, which poll takes as endless.
      pollfd readable{connection->wsaSocket, POLLIN, 0};
      ::poll(&readable, 1, int(std::clamp<int64_t>(left + 1, 1, 2000)));
      continue;
    }
    std::unique_ptr<Packet> held = datagram->extract(datagram->remaining());
    // The header is read from a second copy, so that the held packet reaches the client with its
    // read position untouched.
    Packet header(PACKET_NETWORK, std::max<int32_t>(1, held->getLength()));
    header.doBytes(held->buffer, held->getLength());
    header.rewindToRead();
    uint32_t uid = 0;
    uint32_t sequence = 0;
    header.doU32(&uid);
    header.doUVarInt(&sequence);
    // Only a readable header with the server's UID moves the mark; the datagram is queued in
    // either case.
    if (!header.hasError() && uid == serverRole->hostUID)
      peer.pulledSequence = std::max<int64_t>(peer.pulledSequence, sequence);
    // Due now: the connection hands it out at the client's next receive.
    held->time = now();
    connection->inQsimulated.push_back(std::move(held));
  }
}

void LockstepHarness::frame() {
  g_now += options.timeStep;
  const bool bServerTicks = !paused.count(serverRole.get());
  if (bServerTicks) serverRole->tick(serverRole->time, options.timeStep);
  for (auto& peer : clients) {
    if (paused.count(peer->role.get())) continue;
    if (options.bUdp) awaitServerDatagrams(*peer);
    peer->role->tick(peer->role->time, options.timeStep);
  }
  ++frames;
  // A paused server still shows the bNetTick of its last tick, so that flag alone would not do.
  // The comparison waits until the clients have ticked and applied what the server sent.
  if (bServerTicks && serverRole->bNetTick && !firstDifference) firstDifference = compare();
}

LockstepDifference LockstepHarness::runNetTicks(int n) {
  // Counts from now: at net tick 40 with n = 100, frames run until the count reaches 140.
  const int32_t target = serverRole->netTickCount + n;
  while (serverRole->netTickCount < target && !firstDifference && !paused.count(serverRole.get())) frame();
  return firstDifference;
}

LockstepDifference LockstepHarness::compare() {
  std::optional<WorldComparer::Round> round;
  // Lets the clients share the server's property trees during this one pass. With a single client
  // there is nothing to share.
  if (clientCount() > 1) round.emplace(comparer);
  for (int i = 0; i < clientCount(); ++i) {
    const Peer& peer = *clients[size_t(i)];
    if (!peer.bJoined || !peer.clientEnd.isOpen()) continue;
    LockstepDifference d = compareWorlds(*serverRole, client(i), i);
    if (d) return d;
  }
  return {};
}

LockstepDifference LockstepHarness::compareWorlds(NetRole& s, NetRole& c, int index) {
  // Held until the comparison has returned; its destructor then puts back what was set aside.
  const std::shared_ptr<void> aside = beforeCompare ? beforeCompare(s, c) : nullptr;
  return comparer.compare(s, c, index);
}

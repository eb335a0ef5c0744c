#include "support/net/LockstepHarness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "base/Format.h"
#include "base/NetAddress.h"
#include "base/StringUtils.h"
#include "net/NetConnection.h"
#include "net/NetRoleSync.h"
#include "net/Node.h"
#include "net/QelNetwork.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyFloat.h"
#include "object/PropertyPointer.h"
#include "object/PropertySubObject.h"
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
    outPacket.reset();
  }

 private:
  LockstepHarness& harness;
  std::function<NetRoleSync*()>& makeRoot;
};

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

std::string utf8(const UString& s) { return toUtf8(s); }

std::string hex(const std::vector<uint8_t>& bytes) {
  std::string s;
  char b[4];
  for (uint8_t c : bytes) {
    std::snprintf(b, sizeof b, "%02x", c);
    s += b;
  }
  return s;
}

std::string refText(const QelBase* o) {
  if (!o) return "none";
  if (o->isValidUID()) return "#" + std::to_string(o->objectUID);
  return "local " + utf8(o->getClass()->name);
}

std::string pathOf(const QelBase* o, const NetRole& role) {
  std::string path;
  for (const QelBase* a = o; a && a != &role; a = a->getParent())
    path = "/" + utf8(a->getClass()->name) + (a->isValidUID() ? "#" + std::to_string(a->objectUID) : "") + path;
  if (o->getParent() == nullptr && o != role.root) path = "(detached)" + path;
  return path;
}

std::string parentText(const QelBase* o, const NetRole& role) {
  const QelBase* parent = o->getParent();
  if (!parent) return "none";
  if (parent == &role) return "role";
  return refText(parent);
}

std::string childrenText(const QelBase* o) {
  std::string s;
  for (BasicLink* c = o->pFirstChild; c; c = c->pNext) {
    const QelBase* child = static_cast<const QelBase*>(c);
    if (!child->isValidUID()) continue;
    if (!s.empty()) s += " ";
    s += "#" + std::to_string(child->objectUID);
  }
  return s;
}

std::vector<uint8_t> stateBytes(QelBase* o, Packet& scratch) {
  scratch.reset();
  o->netSerializeState(scratch);
  return std::vector<uint8_t>(scratch.buffer, scratch.buffer + scratch.getLength());
}

// The value of a leaf property as the comparison sees it: objects by UID,
// floats with every bit, the rest by text and packet form.
std::string valueOf(Property* p, Packet& packet) {
  char b[64];
  if (auto* pointer = dynamic_cast<PropertyPointer*>(p)) return refText(pointer->get());
  if (auto* f = dynamic_cast<PropertyFloat*>(p)) {
    std::snprintf(b, sizeof b, "%.9g", double(*f->pValue));
    return b;
  }
  if (auto* d = dynamic_cast<PropertyDouble*>(p)) {
    std::snprintf(b, sizeof b, "%.17g", *d->pValue);
    return b;
  }
  packet.reset();
  p->netSerializeProperty(packet);
  return utf8(p->toString()) + " [" + hex(std::vector<uint8_t>(packet.buffer, packet.buffer + packet.getLength())) +
         "]";
}

struct PropertyWalk {
  const std::set<std::string>& ignored;
  NetRole& server;
  NetRole& client;
  Packet& scratch;
  std::string property, serverValue, clientValue;

  bool isIgnored(const std::string& path, const std::string& leaf) const {
    return ignored.count(path) || ignored.count(leaf);
  }

  // Builds both trees of an object (each with its own role current) and compares them.
  bool differs(QelBase* a, QelBase* b, const std::string& prefix) {
    ::ReplicationRole::current = &server;
    PropertyContainer* pa = a->buildPropertyContainer();
    ::ReplicationRole::current = &client;
    PropertyContainer* pb = b->buildPropertyContainer();
    ::ReplicationRole::current = nullptr;
    const bool bDiffers = differs(pa, pb, prefix);
    delete pa;
    delete pb;
    return bDiffers;
  }

  bool differs(Property* a, Property* b, const std::string& prefix) {
    BasicLink* ca = a->pFirstChild;
    BasicLink* cb = b->pFirstChild;
    for (; ca && cb; ca = ca->pNext, cb = cb->pNext) {
      auto* x = static_cast<Property*>(ca);
      auto* y = static_cast<Property*>(cb);
      const std::string leaf = utf8(x->name);
      const std::string path = prefix + leaf;
      if (x->getClass() != y->getClass() || x->name != y->name) {
        return found(path, utf8(x->getClass()->name) + " " + leaf, utf8(y->getClass()->name) + " " + utf8(y->name));
      }
      if ((x->flags & PROPERTY_NONETWORK) || isIgnored(path, leaf)) continue;
      if (dynamic_cast<PropertyContainer*>(x)) {
        if (differs(x, y, path + ".")) return true;
      } else if (auto* sub = dynamic_cast<PropertySubObject*>(x)) {
        if (differs(sub->pObject, static_cast<PropertySubObject*>(y)->pObject, path + ".")) return true;
      } else {
        ::ReplicationRole::current = &server;
        std::string va = valueOf(x, scratch);
        ::ReplicationRole::current = &client;
        std::string vb = valueOf(y, scratch);
        ::ReplicationRole::current = nullptr;
        if (va != vb) return found(path, va, vb);
      }
    }
    if (ca || cb) return found(prefix + "(properties)", ca ? "more" : "fewer", cb ? "more" : "fewer");
    return false;
  }

  bool found(const std::string& p, const std::string& a, const std::string& b) {
    property = p;
    serverValue = a;
    clientValue = b;
    return true;
  }
};

std::vector<int32_t> uidsOf(const NetRole& role) {
  std::vector<int32_t> uids;
  for (const auto& entry : role.objectMap) uids.push_back(entry.first);
  std::sort(uids.begin(), uids.end());
  return uids;
}

} // namespace

std::string LockstepDifference::describe() const {
  if (client < 0) return "no difference";
  return "client " + std::to_string(client) + ": " + objectPath + " " + property + ": server " + serverValue +
         ", client " + clientValue;
}

Node* LockstepHarness::End::node() const { return role ? role->findNode(peerUID) : nullptr; }

void LockstepHarness::End::sendPayload(Packet& payload) {
  if (Node* n = node()) n->sendPayload(payload);
}

double LockstepHarness::now() { return g_now; }

LockstepHarness::LockstepHarness(std::function<NetRoleSync*()> makeRoot_)
    : LockstepHarness(std::move(makeRoot_), Options()) {}

LockstepHarness::LockstepHarness(std::function<NetRoleSync*()> makeRoot_, Options options_)
    : makeRoot(std::move(makeRoot_)),
      options(std::move(options_)),
      scratchState(std::make_unique<Packet>(PACKET_NETWORK)),
      scratchValue(std::make_unique<Packet>(0, 65536)) {
  RuntimeClassManager::getInstance()->buildClassArray();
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
  network->setTimeSource(previousTimeSource);
  ownNetwork.reset();
}

std::unique_ptr<NetConnection> LockstepHarness::openConnection() {
  const bool bEmulate = network->bEmulateLocalhost;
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
  role.start(serverRole->connection->address);
  ::ReplicationRole::current = previous;
  Peer& joining = *peer;
  clients.push_back(std::move(peer));

  for (int f = 0; f < options.joinFrames && !hasJoined(joining); ++f) frame();
  if (!hasJoined(joining)) {
    if (!firstDifference) firstDifference = {index, "role", "(join)", "joined", "not joined"};
    return index;
  }
  joining.bJoined = true;
  joining.serverEnd.role = serverRole.get();
  joining.serverEnd.peerUID = role.hostUID;
  joining.clientEnd.role = &role;
  joining.clientEnd.peerUID = serverRole->hostUID;
  return index;
}

bool LockstepHarness::hasJoined(const Peer& peer) const {
  return peer.role->getPeerCount() > 0 && !peer.role->bFirstPacket && peer.role->root;
}

LockstepHarness::End* LockstepHarness::endFor(const NetRole& role, uint32_t peerUID) {
  for (auto& peer : clients) {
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
    std::vector<uint8_t> bytes(payload.buffer, payload.buffer + payload.getLength());
    end->filter(bytes);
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
  while (std::max<int64_t>(fromServer->sequenceIn, peer.pulledSequence) < toClient->sequenceOut &&
         std::chrono::steady_clock::now() < deadline) {
    Packet* datagram = connection->receiveRaw();
    if (!datagram) {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
      continue;
    }
    std::unique_ptr<Packet> held = datagram->extract(datagram->remaining());
    Packet header(PACKET_NETWORK, std::max<int32_t>(1, held->getLength()));
    header.doBytes(held->buffer, held->getLength());
    header.rewindToRead();
    uint32_t uid = 0;
    uint32_t sequence = 0;
    header.doU32(&uid);
    header.doUVarInt(&sequence);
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
  if (bServerTicks && serverRole->bNetTick && !firstDifference) firstDifference = compare();
}

LockstepDifference LockstepHarness::runNetTicks(int n) {
  const int32_t target = serverRole->netTickCount + n;
  while (serverRole->netTickCount < target && !firstDifference && !paused.count(serverRole.get())) frame();
  return firstDifference;
}

LockstepDifference LockstepHarness::compare() {
  for (int i = 0; i < clientCount(); ++i) {
    const Peer& peer = *clients[size_t(i)];
    if (!peer.bJoined || !peer.clientEnd.isOpen()) continue;
    LockstepDifference d = compareWorlds(*serverRole, client(i), i);
    if (d) return d;
  }
  return {};
}

LockstepDifference LockstepHarness::compareWorlds(NetRole& s, NetRole& c, int index) {
  NetRole* const previous = THEROLE;
  LockstepDifference d;
  auto differ = [&](const std::string& path, const std::string& property, const std::string& a,
                    const std::string& b) {
    d.client = index;
    d.objectPath = path;
    d.property = property;
    d.serverValue = a;
    d.clientValue = b;
    ::ReplicationRole::current = previous;
    return d;
  };

  if (s.nextObjectUID != c.nextObjectUID)
    return differ("role", "nextObjectUID", std::to_string(s.nextObjectUID), std::to_string(c.nextObjectUID));
  if (s.netRandom.index != c.netRandom.index)
    return differ("role", "NetRandom.index", std::to_string(s.netRandom.index), std::to_string(c.netRandom.index));
  for (int32_t k = 0; k < NetRandom::N; ++k)
    if (s.netRandom.state[k] != c.netRandom.state[k])
      return differ("role", "NetRandom.state[" + std::to_string(k) + "]", std::to_string(s.netRandom.state[k]),
                    std::to_string(c.netRandom.state[k]));

  const std::vector<int32_t> su = uidsOf(s);
  const std::vector<int32_t> cu = uidsOf(c);
  for (size_t k = 0; k < std::max(su.size(), cu.size()); ++k) {
    const int32_t a = k < su.size() ? su[k] : INT32_MAX;
    const int32_t b = k < cu.size() ? cu[k] : INT32_MAX;
    if (a == b) continue;
    if (a < b) return differ(pathOf(s.lookupObject(a), s), "(object)", "present", "missing");
    return differ(pathOf(c.lookupObject(b), c), "(object)", "missing", "present");
  }

  for (int32_t uid : su) {
    QelBase* a = s.lookupObject(uid);
    QelBase* b = c.lookupObject(uid);
    const std::string path = pathOf(a, s);
    if (a->getClass() != b->getClass())
      return differ(path, "(class)", utf8(a->getClass()->name), utf8(b->getClass()->name));
    if (parentText(a, s) != parentText(b, c)) return differ(path, "(parent)", parentText(a, s), parentText(b, c));
    if (childrenText(a) != childrenText(b)) return differ(path, "(children)", childrenText(a), childrenText(b));
    PropertyWalk walk{ignoredProperties, s, c, *scratchValue, {}, {}, {}};
    if (walk.differs(a, b, "")) return differ(path, walk.property, walk.serverValue, walk.clientValue);
    if (ignoredProperties.count("(state bytes)")) continue;
    ::ReplicationRole::current = &s;
    const std::vector<uint8_t> sa = stateBytes(a, *scratchState);
    ::ReplicationRole::current = &c;
    const std::vector<uint8_t> sb = stateBytes(b, *scratchState);
    ::ReplicationRole::current = previous;
    if (sa != sb) return differ(path, "(state bytes)", hex(sa), hex(sb));
  }
  ::ReplicationRole::current = previous;
  return d;
}

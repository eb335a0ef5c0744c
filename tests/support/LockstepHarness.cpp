/*
 * Runs a server role and its clients in one process and finds the first point where a client's
 * state departs from the server's. start() builds the server's world; addClient() links each
 * client through two InProcessLink ends and sends it the full state. frame() ticks the server,
 * then the clients, and after a net tick compares them until a difference has been kept. THEROLE
 * is global, so it is switched to the role whose objects are being built or read.
 */
#include "support/LockstepHarness.h"

#include <algorithm>
#include <cstdio>

#include "core/ChildIterator.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDouble.h"
#include "core/PropertyFloat.h"
#include "core/PropertyPointer.h"
#include "core/PropertySubObject.h"
#include "core/RuntimeClassManager.h"
#include "core/StringUtils.h"
#include "net/NetRoleSync.h"
#include "net/Packet.h"

namespace {

constexpr uint32_t SERVER_UID = 0x5E000001u;
// The client's index is added to this, so the third client gets 0xC1000003.
constexpr uint32_t FIRST_CLIENT_UID = 0xC1000001u;

// A client that runs every object's late hook once, after its first payload
// (which carries the whole world).
class LockstepClient : public NetRole {
 public:
  using NetRole::NetRole;
  bool processPacket(Packet& p, PeerLink* from) override {
    // The base class goes first, since the late hooks need the objects that this payload creates.
    const bool bOk = NetRole::processPacket(p, from);
    if (bFirstPacket) {
      // Cleared before the hooks run, so they cannot be started a second time from within.
      bFirstPacket = false;
      postReplicateLateAll();
    }
    return bOk;
  }
  bool bFirstPacket = true;
};

std::string utf8(const UString& s) { return toUtf8(s); }

std::string hex(const std::vector<uint8_t>& bytes) {
  std::string s;
  char b[4];
  for (uint8_t c : bytes) {
    // Two digits for each byte, 5 as "05", so equal texts mean equal bytes.
    std::snprintf(b, sizeof b, "%02x", c);
    s += b;
  }
  return s;
}

std::string refText(const QelBase* o) {
  if (!o) return "none";
  // A UID means the same object in every role. An object without one has no such shared identity,
  // so its class name stands for it.
  if (o->isValidUID()) return "#" + std::to_string(o->objectUID);
  return "local " + utf8(o->getClass()->name);
}

// Climbs from the object to the role and puts each parent in front, giving a form like
// "/Root#1/Item#7". An object that has no parent and is not the role's root is marked as detached.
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

// Order counts: "#5 #6" and "#6 #5" are a difference. Children without a valid UID are left out,
// as they belong to one role alone.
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

// The caller must have made the object's own role current. The bytes are copied out, so the
// scratch packet can be used again for the other side.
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
    // Nine significant digits tell any two finite floats apart, as 17 do for doubles.
    std::snprintf(b, sizeof b, "%.9g", double(*f->pValue));
    return b;
  }
  if (auto* d = dynamic_cast<PropertyDouble*>(p)) {
    std::snprintf(b, sizeof b, "%.17g", *d->pValue);
    return b;
  }
  packet.reset();
  p->netSerializeProperty(packet);
  // The text is for the reader; the bytes show a difference that the text would hide.
  return utf8(p->toString()) + " [" + hex(std::vector<uint8_t>(packet.buffer, packet.buffer + packet.getLength())) +
         "]";
}

// Walks two property trees in step and stops at the first difference. The three strings hold a
// result only after differs() has returned true.
struct PropertyWalk {
  const std::set<std::string>& ignored;
  NetRole& server;
  NetRole& client;
  Packet& scratch;
  std::string property, serverValue, clientValue;

  bool isIgnored(const std::string& path, const std::string& leaf) const {
    // An entry can be a full path or a bare name: "body.x" skips that one property, "x" skips
    // every property of that name at any depth.
    return ignored.count(path) || ignored.count(leaf);
  }

  // Builds both trees of an object (each with its own role current) and compares them.
  bool differs(QelBase* a, QelBase* b, const std::string& prefix) {
    THEROLE = &server;
    PropertyContainer* pa = a->buildPropertyContainer();
    THEROLE = &client;
    PropertyContainer* pb = b->buildPropertyContainer();
    THEROLE = nullptr;
    const bool bDiffers = differs(pa, pb, prefix);
    // found() has copied its texts, so they outlive the trees.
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
      // Checked before anything is skipped, even for ignored properties: once class or name
      // disagree, the pairs after them no longer line up.
      if (x->getClass() != y->getClass() || x->name != y->name) {
        return found(path, utf8(x->getClass()->name) + " " + leaf, utf8(y->getClass()->name) + " " + utf8(y->name));
      }
      if ((x->flags & PROPERTY_NONETWORK) || isIgnored(path, leaf)) continue;
      if (dynamic_cast<PropertyContainer*>(x)) {
        if (differs(x, y, path + ".")) return true;
      } else if (auto* sub = dynamic_cast<PropertySubObject*>(x)) {
        // A subobject gets fresh trees of its own through the object overload, and its properties
        // continue the dotted path.
        if (differs(sub->pObject, static_cast<PropertySubObject*>(y)->pObject, path + ".")) return true;
      } else {
        THEROLE = &server;
        std::string va = valueOf(x, scratch);
        THEROLE = &client;
        std::string vb = valueOf(y, scratch);
        THEROLE = nullptr;
        if (va != vb) return found(path, va, vb);
      }
    }
    // One list ended before the other, so the objects have different numbers of properties.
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
  // compareRoles steps through two of these lists together and relies on rising order.
  std::sort(uids.begin(), uids.end());
  return uids;
}

} // namespace

std::string LockstepDifference::describe() const {
  if (client < 0) return "no difference";
  return "client " + std::to_string(client) + ": " + objectPath + " " + property + ": server " + serverValue +
         ", client " + clientValue;
}

LockstepHarness::LockstepHarness(std::function<NetRoleSync*()> makeRoot_)
    : LockstepHarness(std::move(makeRoot_), Options()) {}

LockstepHarness::LockstepHarness(std::function<NetRoleSync*()> makeRoot_, Options options_)
    : makeRoot(std::move(makeRoot_)),
      options(std::move(options_)),
      scratchState(std::make_unique<Packet>(PACKET_NETWORK)),
      scratchValue(std::make_unique<Packet>(0, 65536)) {
  RuntimeClassManager::getInstance()->buildClassArray();
}

LockstepHarness::~LockstepHarness() {
  // Roles go before the links, because they hold plain pointers to the link ends that the peers
  // own. The server's ends live in clients too, so that list is emptied last.
  for (Peer& peer : clients) peer.role.reset();
  serverRole.reset();
  clients.clear();
}

NetRole* LockstepHarness::makeRole(bool bServer) {
  // Kept and put back, so that building a role leaves the caller's current role as it was.
  NetRole* previous = THEROLE;
  NetRole* role = options.makeRole ? options.makeRole(bServer, options.gameType, options.netTickInterval)
                  : bServer        ? new NetRole(options.gameType, true, options.netTickInterval)
                                   : new LockstepClient(options.gameType, false, options.netTickInterval);
  role->bUseEngineTimeStep = false;
  THEROLE = previous;
  return role;
}

void LockstepHarness::start() {
  serverRole.reset(makeRole(true));
  serverRole->hostUID = SERVER_UID;
  asServer([&] {
    NetRoleSync* root = makeRoot();
    serverRole->registerObject(root, 1);
    root->start();
    root->netPostReplicate();
  });
  // Clients come after the root has started, since each is sent the server's world as it stands.
  for (int i = 0; i < options.clients; ++i) addClient();
}

int LockstepHarness::addClient() {
  const int index = int(clients.size());
  const uint32_t uid = FIRST_CLIENT_UID + uint32_t(index);
  Peer peer;
  peer.role.reset(makeRole(false));
  peer.role->hostUID = uid;
  peer.serverEnd = std::make_unique<InProcessLink>(uid, formatString(u"Player %d", index + 1));
  peer.clientEnd = std::make_unique<InProcessLink>(SERVER_UID, u"ServerPlayer");
  InProcessLink::join(*peer.serverEnd, *peer.clientEnd);
  peer.role->addPeer(peer.clientEnd.get());
  // Keep the role's time and schedule in step with the server's.
  peer.role->time = serverRole->time;
  peer.role->nextNetTick = serverRole->nextNetTick;
  peer.role->netTickCount = serverRole->netTickCount;
  // Taken before the peer is moved into the list. The link itself is on the heap, so the pointer
  // holds through the move and when the list grows.
  InProcessLink* end = peer.serverEnd.get();
  clients.push_back(std::move(peer));
  asServer([&] {
    // What is pending for the others predates the new client's world.
    serverRole->flushOutgoing();
    serverRole->addPeer(end);
    // The state goes to this end alone. LockstepClient takes its first payload for the whole
    // world, so nothing else may be sent to it earlier.
    Packet state(PACKET_NETWORK);
    serverRole->writeFullState(&state);
    end->sendPayload(state);
    if (auto* root = dynamic_cast<NetRoleSync*>(serverRole->root)) root->server_playerConnected(end);
  });
  return index;
}

void LockstepHarness::frame() {
  // With the server first, what it sends in this tick is already waiting when the clients tick.
  serverRole->tick(serverRole->time, options.timeStep);
  for (Peer& peer : clients) peer.role->tick(peer.role->time, options.timeStep);
  ++frames;
  if (serverRole->bNetTick && !firstDifference) firstDifference = compare();
}

LockstepDifference LockstepHarness::runNetTicks(int n) {
  // Counts net ticks of the server, not frames: from 10 with n = 5 it runs until 15. A difference
  // kept from an earlier call makes it return at once.
  const int32_t target = serverRole->netTickCount + n;
  while (serverRole->netTickCount < target && !firstDifference) frame();
  return firstDifference;
}

LockstepDifference LockstepHarness::compare() {
  for (int i = 0; i < clientCount(); ++i) {
    // A client whose link is closed gets no more updates, so its state is expected to drift.
    if (!clients[size_t(i)].clientEnd->isOpen()) continue;
    LockstepDifference d = compareRoles(client(i), i);
    if (d) return d;
  }
  return {};
}

// Goes from the role's counters and random state to the set of objects, then object by object
// through class, parent, children, properties and serialized state. Later steps rely on earlier
// ones having matched.
LockstepDifference LockstepHarness::compareRoles(NetRole& c, int index) {
  NetRole& s = *serverRole;
  NetRole* const previous = THEROLE;
  LockstepDifference d;
  auto differ = [&](const std::string& path, const std::string& property, const std::string& a,
                    const std::string& b) {
    d.client = index;
    d.objectPath = path;
    d.property = property;
    d.serverValue = a;
    d.clientValue = b;
    // Every early return passes through here, so the current role is restored on each of them.
    THEROLE = previous;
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
    // INT32_MAX stands for the end of the shorter list. Server {1, 2, 5} against client {1, 5}
    // compares 2 with 5 at the second place; 2 is smaller, so it is the one missing on the client.
    const int32_t a = k < su.size() ? su[k] : INT32_MAX;
    const int32_t b = k < cu.size() ? cu[k] : INT32_MAX;
    if (a == b) continue;
    if (a < b) return differ(pathOf(s.lookupObject(a), s), "(object)", "present", "missing");
    return differ(pathOf(c.lookupObject(b), c), "(object)", "missing", "present");
  }

  for (int32_t uid : su) {
    QelBase* a = s.lookupObject(uid);
    // The UID lists are equal by now, so each server object has its counterpart here.
    QelBase* b = c.lookupObject(uid);
    const std::string path = pathOf(a, s);
    if (a->getClass() != b->getClass())
      return differ(path, "(class)", utf8(a->getClass()->name), utf8(b->getClass()->name));
    if (parentText(a, s) != parentText(b, c)) return differ(path, "(parent)", parentText(a, s), parentText(b, c));
    if (childrenText(a) != childrenText(b)) return differ(path, "(children)", childrenText(a), childrenText(b));
    PropertyWalk walk{ignoredProperties, s, c, *scratchValue, {}, {}, {}};
    if (walk.differs(a, b, "")) return differ(path, walk.property, walk.serverValue, walk.clientValue);
    // This entry in the ignored set turns off only the raw comparison; the properties above are
    // still compared.
    if (ignoredProperties.count("(state bytes)")) continue;
    // The property walk leaves THEROLE null, so it has to be set again before serializing.
    THEROLE = &s;
    const std::vector<uint8_t> sa = stateBytes(a, *scratchState);
    THEROLE = &c;
    const std::vector<uint8_t> sb = stateBytes(b, *scratchState);
    THEROLE = previous;
    if (sa != sb) return differ(path, "(state bytes)", hex(sa), hex(sb));
  }
  THEROLE = previous;
  return d;
}

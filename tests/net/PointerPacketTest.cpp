// Whole object graphs in pointer and document packets: every object once,
// shared and circular references kept, objects both sides hold already,
// networked objects registered anew, and damaged graphs read not at all.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/DocumentPacket.h"
#include "net/NetRole.h"
#include "net/NetTestObjects.h"
#include "net/PointerPacket.h"
#include "object/EngineHooks.h"
#include "object/PropertyContainer.h"
#include "object/PropertyInt.h"
#include "object/PropertyLink.h"
#include "object/QelBaseRPC.h"
#include "object/TargetLink.h"
#include "support/object/PacketTestUtil.h"

namespace PointerPacketTest {

namespace {

std::vector<std::string> g_hooks;

// A node with a value and a weak reference to any node, in its properties
// and in its replicated state. (A weak one, since the fuzz tests reach every
// registered class and may delete the node it refers to.)
class GraphNode : public QelBase {
  QEL_DECLARE_CLASS(GraphNode)

 public:
  ~GraphNode() override { partner.pOwner = nullptr; }
  void addPropertiesTo(PropertyContainer& c) override {
    QelBase::addPropertiesTo(c);
    c.add(new PropertyInt(u"value", 0, &value));
    c.add(new PropertyLink<GraphNode>(u"partner", 0, &partner));
  }
  void netSerializeState(Packet& p) override {
    QelBase::netSerializeState(p);
    p.doVarInt(&value);
    QelBase* o = partner.get();
    p.doPointer2(&o);
    if (p.isWriting()) return;
    auto* other = dynamic_cast<GraphNode*>(o);
    if (o && !other) p.failRead(u"object of the wrong class");
    else partner.set(other);
  }
  void netPostReplicate() override { g_hooks.push_back("post " + std::to_string(value)); }
  void netPostReplicateLate() override { g_hooks.push_back("late " + std::to_string(value)); }
  GraphNode* getPartner() const { return static_cast<GraphNode*>(partner.get()); }

  int32_t value = 0;
  TargetLink partner{this};
};
ClassInfo GraphNode::classInfo_(ClassInfo::hashName(u"GraphNode"), u"GraphNode", &QelBase::classInfo_,
                                QEL_FACTORY(GraphNode));

GraphNode* node(int32_t value, QelBase* parent = nullptr) {
  auto* n = new GraphNode();
  n->value = value;
  if (parent) parent->addChild(n);
  return n;
}

// Copies what a packet wrote into a reading packet of the same kind.
template <class P>
std::unique_ptr<P> readerLike(const Packet& written, uint32_t flags) {
  auto r = std::make_unique<P>(flags, written.getLength());
  r->doBytes(written.buffer, written.getLength());
  r->rewindToRead();
  return r;
}

class PointerPackets : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    g_hooks.clear();
  }
};

TEST_F(PointerPackets, ACyclicGraphRoundTripsWithEveryObjectWrittenOnce) {
  // Children of the root; the first refers back to the root, the root forward
  // to the second, the second to itself.
  GraphNode* root = node(1);
  GraphNode* a = node(2, root);
  GraphNode* b = node(3, root);
  a->partner.set(root);
  root->partner.set(b);
  b->partner.set(b);
  for (bool bDocument : {true, false}) {
    SCOPED_TRACE(bDocument ? "document" : "state");
    std::unique_ptr<PointerPacket> w;
    if (bDocument) w = std::make_unique<DocumentPacket>(PACKET_PERSISTENT, 4096);
    else w = std::make_unique<PointerPacket>(0, 4096);
    QelBase* top = root;
    EXPECT_TRUE(w->doPointer2(&top));
    // The state form carries only children with a UID: the root and the
    // second node, which a reference reaches.
    EXPECT_EQ(w->pointerToIndex.size(), bDocument ? 3u : 2u);
    EXPECT_EQ(w->nextIndex, bDocument ? 4u : 3u);
    auto r = bDocument ? std::unique_ptr<PointerPacket>(readerLike<DocumentPacket>(*w, PACKET_PERSISTENT))
                       : std::unique_ptr<PointerPacket>(readerLike<PointerPacket>(*w, 0));
    auto* back = dynamic_cast<GraphNode*>(r->readRoot());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(r->remaining(), 0);
    ASSERT_EQ(r->created.size(), bDocument ? 3u : 2u);
    EXPECT_EQ(back->value, 1);
    auto* b2 = back->getPartner();
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(b2->value, 3);
    EXPECT_EQ(b2->getPartner(), b2);
    if (bDocument) {
      ASSERT_EQ(back->getChildCount(), 2);
      auto* a2 = static_cast<GraphNode*>(back->pFirstChild);
      EXPECT_EQ(a2->value, 2);
      EXPECT_EQ(a2->getPartner(), back);
      EXPECT_EQ(back->pLastChild, b2);
    } else {
      EXPECT_EQ(back->getChildCount(), 0);
      delete b2;
    }
    delete back;
  }
  delete root;
}

TEST_F(PointerPackets, SharedReferencesNoneAndKnownObjects) {
  GraphNode x;
  PointerPacket w(0, 256);
  QelBase* none = nullptr;
  EXPECT_FALSE(w.doPointer2(&none));
  EXPECT_EQ(bytesOf(w), (Bytes{0x00}));
  QelBase* ref = &x;
  w.doPointer2(&ref);
  const int32_t first = w.getLength();
  w.doPointer2(&ref);
  EXPECT_EQ(w.getLength(), first + 1);  // the index alone
  EXPECT_EQ(w.buffer[first], 0x01);

  // Objects both ends hold: bound to the next index, referenced by it alone.
  GraphNode mine, theirs;
  PointerPacket k(0, 64);
  k.doKnownObject(&mine);
  k.doKnownObject(&mine);  // bound already: index 0
  ref = &mine;
  k.doPointer2(&ref);
  EXPECT_EQ(bytesOf(k), (Bytes{0x01, 0x00, 0x01}));
  auto r = readerLike<PointerPacket>(k, 0);
  r->doKnownObject(&theirs);
  r->doKnownObject(&theirs);
  QelBase* o = nullptr;
  EXPECT_TRUE(r->doPointer2(&o));
  EXPECT_EQ(o, &theirs);
  EXPECT_TRUE(r->created.empty());
  EXPECT_FALSE(r->hasError());
}

TEST_F(PointerPackets, NetworkedObjectsAreRegisteredAnewOnReading) {
  BareRole server(true);
  auto* networked = new Spinner();
  server.registerObject(networked, 0);
  networked->speed = 2.5f;
  GraphNode local;
  local.value = 7;
  auto* holder = node(9);
  holder->addChild(networked);  // a child with a UID travels in the state form
  holder->partner.set(&local);
  DocumentPacket w(0, 4096);
  QelBase* top = holder;
  w.doPointer2(&top);

  const int32_t next = server.nextObjectUID;
  server.outPacket.reset();
  auto r = readerLike<DocumentPacket>(w, 0);
  auto* back = dynamic_cast<GraphNode*>(r->readRoot());
  ASSERT_NE(back, nullptr);
  auto* spinner = dynamic_cast<Spinner*>(back->pFirstChild);
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->objectUID, next);  // this side's next UID, not the one it had
  EXPECT_EQ(spinner->speed, 2.5f);
  EXPECT_EQ(spinner->postReplicates, 1);
  EXPECT_EQ(spinner->lateReplicates, 1);
  EXPECT_GT(server.outPacket.getLength(), 0);  // the clients are told
  EXPECT_EQ(back->objectUID, -1);
  ASSERT_NE(back->getPartner(), nullptr);
  EXPECT_EQ(back->getPartner()->objectUID, -1);
  EXPECT_EQ(back->getPartner()->value, 7);
  delete back->getPartner();
  ::ReplicationRole::current = &server;
  back->release();
  holder->release();
  ::ReplicationRole::current = nullptr;
}

TEST_F(PointerPackets, EveryFirstHookRunsBeforeAnySecondHook) {
  GraphNode* root = node(1);
  node(2, root);
  node(3, root)->partner.set(root);
  DocumentPacket w(0, 4096);
  QelBase* top = root;
  w.doPointer2(&top);
  auto r = readerLike<DocumentPacket>(w, 0);
  QelBase* back = r->readRoot();
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(g_hooks.empty());  // none of them had a UID
  r->postReplicateAll();
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"post 1", "post 2", "post 3", "late 1", "late 2", "late 3"}));
  delete back;
  delete root;
}

// ---------------------------------------------------------------- damaged graphs

// The state form of a chain of n nodes linked by their partners, with no limit
// of depth, written item by item as the packet's writer writes it.
void writeChain(Packet& w, uint32_t index, uint32_t n) {
  w.doUVarInt(&index);
  const ClassInfo* c = GraphNode::staticClass();
  w.doClassID(&c);
  bool bChildren = false;
  w.doBoolean(&bChildren);
  int32_t value = int32_t(index);
  w.doVarInt(&value);
  if (index < n) {
    writeChain(w, index + 1, n);
  } else {
    uint32_t none = 0;
    w.doUVarInt(&none);
  }
  bool bNetworked = false;
  w.doBoolean(&bNetworked);
}

TEST_F(PointerPackets, DamagedGraphsAreReadNotAtAllAndLeaveNothingBehind) {
  GraphNode* root = node(1);
  node(2, root)->partner.set(root);
  node(3, root);
  DocumentPacket good(PACKET_PERSISTENT, 4096);
  QelBase* top = root;
  good.doPointer2(&top);
  const Bytes whole = bytesOf(good);
  delete root;

  const uint32_t hash = GraphNode::staticClass()->hash;
  const uint32_t noFactory = PropertyContainer::staticClass()->hash;
  const struct {
    const char* what;
    Bytes bytes;
    uint32_t flags;
  } cases[] = {
      {"cut short", Bytes(whole.begin(), whole.end() - 3), PACKET_PERSISTENT},
      {"an unknown class", {0x01, 0xDE, 0xC0, 0xAD, 0x0B}, PACKET_PERSISTENT},
      {"a class without a factory",
       {0x01, uint8_t(noFactory), uint8_t(noFactory >> 8), uint8_t(noFactory >> 16), uint8_t(noFactory >> 24)},
       PACKET_PERSISTENT},
      {"an index out of order", {0x02, uint8_t(hash), uint8_t(hash >> 8), uint8_t(hash >> 16), uint8_t(hash >> 24)},
       PACKET_PERSISTENT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentPacket r(c.flags, int32_t(c.bytes.size()));
    Bytes copy = c.bytes;
    r.doBytes(copy.data(), int32_t(copy.size()));
    r.rewindToRead();
    const int live = LiveObjectList::current()->getCount();
    EXPECT_EQ(r.readRoot(), nullptr);
    EXPECT_TRUE(r.hasError());
    EXPECT_TRUE(r.created.empty());
    EXPECT_EQ(LiveObjectList::current()->getCount(), live);
  }

  // A chain deeper than the reader takes ends in the error state, not in the stack's end.
  Packet deep(0, 1 << 16);
  writeChain(deep, 1, PointerPacket::MAX_DEPTH + 10);
  auto r = readerLike<PointerPacket>(deep, 0);
  EXPECT_EQ(r->readRoot(), nullptr);
  ASSERT_TRUE(r->hasError());
  EXPECT_EQ(UString(r->getErrorReason()), u"object graph too deep");
  // Within the limit the same chain reads.
  Packet shallow(0, 1 << 16);
  writeChain(shallow, 1, 100);
  auto ok = readerLike<PointerPacket>(shallow, 0);
  QelBase* chain = ok->readRoot();
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(ok->created.size(), 100u);
  for (QelBase* o : ok->created) delete o;
}

TEST_F(PointerPackets, NetworkedObjectsOfADamagedGraphLeaveEveryMachine) {
  BareRole server(true);
  server.registerObject(new TestRoot(), 1);
  auto* holder = node(9);
  auto* networked = new Spinner();
  server.registerObject(networked, 0);
  holder->addChild(networked);
  PointerPacket w(0, 4096);
  QelBase* top = holder;
  w.doPointer2(&top);
  const Bytes whole = bytesOf(w);
  ::ReplicationRole::current = &server;
  holder->release();
  const size_t registered = server.objectMap.size();
  const int32_t deletes = server.rpcCount[RPC_NetRoleSync_deleteObject::staticClass()->index];
  // Cut in the holder's value, after its networked child was read and registered.
  Bytes cut(whole.begin(), whole.end() - 2);
  PointerPacket r(0, int32_t(cut.size()));
  r.doBytes(cut.data(), int32_t(cut.size()));
  r.rewindToRead();
  const int live = LiveObjectList::current()->getCount();
  EXPECT_EQ(r.readRoot(), nullptr);
  EXPECT_EQ(server.objectMap.size(), registered);
  EXPECT_EQ(LiveObjectList::current()->getCount(), live);
  // The deletion goes to the clients too.
  EXPECT_EQ(server.rpcCount[RPC_NetRoleSync_deleteObject::staticClass()->index], deletes + 1);
  ::ReplicationRole::current = nullptr;
}

// A saved game holds a networked object while the role's next UID is in use
// (here a spawn named of the server took it): the packet is in its error
// state, nothing of it stays, and the session goes on.
TEST_F(PointerPackets, ANetworkedObjectNeedsAFreeUIDOnReading) {
  LockstepHarness h([] { return new TestRoot(); });
  h.start();
  ASSERT_FALSE(h.runNetTicks(2));
  PointerPacket state(0, 4096);
  DocumentPacket document(0, 4096);
  GraphNode* holder = node(9);
  h.asServer([&] {
    auto* networked = new Spinner();
    h.server().registerObject(networked, 0);
    holder->addChild(networked);
    for (PointerPacket* w : {&state, static_cast<PointerPacket*>(&document)}) {
      QelBase* top = holder;
      w->doPointer2(&top);
    }
    holder->release();
  });
  ASSERT_FALSE(h.runNetTicks(1));
  Client& client = h.client(0);
  Packet named(PACKET_NETWORK, 64);
  uint8_t code = 1;
  named.doBits(&code, 2);
  const ClassInfo* c = Spinner::staticClass();
  named.doClassID(&c);
  uint32_t uid = uint32_t(client.nextObjectUID);
  named.doUVarInt(&uid);
  h.serverEnd(0).sendPayload(named);
  h.runNetTicks(1);
  ASSERT_TRUE(h.clientEnd(0).isOpen());
  ASSERT_NE(client.lookupObject(client.nextObjectUID), nullptr);

  for (bool bDocument : {false, true}) {
    SCOPED_TRACE(bDocument ? "document" : "state");
    std::unique_ptr<PointerPacket> r;
    if (bDocument) r = readerLike<DocumentPacket>(document, 0);
    else r = readerLike<PointerPacket>(state, 0);
    const size_t registered = client.objectMap.size();
    const int32_t next = client.nextObjectUID;
    const int live = LiveObjectList::current()->getCount();
    h.asClient(0, [&] { EXPECT_EQ(r->readRoot(), nullptr); });
    ASSERT_TRUE(r->hasError());
    EXPECT_EQ(UString(r->getErrorReason()), u"object ID not free");
    EXPECT_EQ(client.objectMap.size(), registered);
    EXPECT_EQ(client.nextObjectUID, next);
    EXPECT_EQ(LiveObjectList::current()->getCount(), live);
  }
  // The worlds differ by the scripted spinner; the session itself goes on.
  h.runNetTicks(3);
  EXPECT_TRUE(h.clientEnd(0).isOpen());
}

} // namespace

}  // namespace PointerPacketTest

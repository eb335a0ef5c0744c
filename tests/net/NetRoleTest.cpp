// The replication role: UIDs, spawn and state commands, the whole world for a
// joining client, the net tick schedule, and payloads from peers that are
// corrupt or not the sender's to give.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Format.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "net/NetRole.h"
#include "net/NetTestObjects.h"
#include "net/TestLanguageTable.h"
#include "net/Node.h"
#include "object/EngineHooks.h"
#include "object/LiveObjectList.h"
#include "object/PropertyContainer.h"
#include "object/QelBaseRPC.h"
#include "object/TargetLink.h"
#include "support/EngineTestSupport.h"
#include "support/net/LockstepHarness.h"
#include "support/object/PacketTestUtil.h"

namespace NetRoleTest {

namespace {

constexpr int FATAL = 255;  // ErrorManager ends the process with status -1

// Writes commands the way a peer would.
struct PayloadWriter {
  Packet w{PACKET_NETWORK, 4096};

  void code(uint8_t c) { w.doBits(&c, 2); }
  void cls(const ClassInfo* c) { w.doClassID(&c); }
  void uid(uint32_t u) { w.doUVarInt(&u); }
  void spawn(const ClassInfo* c, uint32_t u) {
    code(0);
    cls(c);
    uid(u);
  }
  void call(RPC& rpc) {
    code(3);
    cls(rpc.getClass());
    rpc.serialize(w);
  }
  std::unique_ptr<Packet> payload() { return readerOf(bytesOf(w)); }
};

class Roles : public NetTest {};

TEST_F(Roles, UIDsStartFrom2To257AndCountUpAndSpawnOnTheServer) {
  BareRole server(true);
  const int32_t first = server.nextObjectUID;
  EXPECT_GE(first, 2);
  EXPECT_LE(first, 257);
  auto* a = new Spinner();
  auto* b = new Spinner();
  server.registerObject(a, 0);
  server.registerObject(b, 0);
  EXPECT_EQ(a->objectUID, first);
  EXPECT_EQ(b->objectUID, first + 1);
  EXPECT_EQ(server.findObject(first), a);
  // Two spawn commands: code 0, class, UID.
  auto r = readerOf(bytesOf(server.outPacket));
  for (QelBase* o : {a, b}) {
    uint8_t c = 0;
    r->doBits(&c, 2);
    EXPECT_EQ(c, 0);
    const ClassInfo* cls = nullptr;
    r->doClassID(&cls);
    EXPECT_EQ(cls, Spinner::staticClass());
    uint32_t u = 0;
    r->doUVarInt(&u);
    EXPECT_EQ(int32_t(u), o->objectUID);
  }
  EXPECT_EQ(r->remaining(), 0);

  // Inside a body that runs on both sides the clients make their own copy.
  server.outPacket.reset();
  server.bExecutesOnServer = server.bExecutesOnClient = true;
  auto* c = new Spinner();
  server.registerObject(c, 0);
  EXPECT_EQ(server.outPacket.getLength(), 0);
  server.bExecutesOnServer = server.bExecutesOnClient = false;
  server.unregisterObject(b);
  EXPECT_EQ(b->objectUID, -1);
  EXPECT_EQ(server.lookupObject(first + 1), nullptr);
  delete b;
  // a and c hang in no tree: the role deletes them.
}

// An object that lets go of another one when it goes, as a navigator lets
// go of the command it keeps.
class Keeper : public QelBase {
 public:
  ~Keeper() override {
    QelBase* other = kept.get();
    kept.set(nullptr);
    if (other) other->release();
  }
  TargetLink kept;
};

// Objects that hang in no tree go with the role; one that another one takes
// with it goes once.
TEST_F(Roles, ObjectsInNoTreeThatTakeOthersWithThemGoOnce) {
  const int live = LiveObjectList::current()->getCount();
  {
    BareRole role(false);
    auto* first = new Keeper();
    auto* second = new Keeper();
    auto* third = new Spinner();
    first->kept.set(third);
    second->kept.set(first);
    for (QelBase* o : {static_cast<QelBase*>(first), static_cast<QelBase*>(second), static_cast<QelBase*>(third)})
      role.registerObject(o, 0);
  }
  EXPECT_EQ(LiveObjectList::current()->getCount(), live);
}

TEST_F(Roles, FullStateIsSpawnsInUIDOrderThenStatesInUIDOrder) {
  BareRole server(true);
  server.registerObject(new QelBase(), 1);
  server.registerObject(new QelBase(), 7);
  server.registerObject(new QelBase(), 3);
  EXPECT_EQ(server.getChildCount(), 1);  // the root
  server.outPacket.reset();
  server.writeFullState();
  auto r = readerOf(bytesOf(server.outPacket));
  std::string order;
  while (r->remaining() > 0) {
    uint8_t c = 0;
    r->doBits(&c, 2);
    uint32_t u = 0;
    if (c == 1) {
      const ClassInfo* cls = nullptr;
      r->doClassID(&cls);
      EXPECT_EQ(cls, QelBase::staticClass());
      r->doUVarInt(&u);
    } else {
      ASSERT_EQ(c, 2);
      r->doUVarInt(&u);
      bool bChildren = true;
      r->doBoolean(&bChildren);  // a plain object's state: no children
      EXPECT_FALSE(bChildren);
    }
    order += std::to_string(c) + ":" + std::to_string(u) + " ";
  }
  EXPECT_EQ(order, "1:1 1:3 1:7 2:1 2:3 2:7 ");
  EXPECT_FALSE(r->hasError());
}

TEST_F(Roles, ObjectsRegisteredAfterTheRootReachTheClientWithTheirUIDAndState) {
  LockstepHarness h([] { return new TestRoot(); });
  h.start();
  Spinner* s = spawnSpinner(h, 1.5f);
  h.asServer([&] {
    s->gotoState(2, 0.0);
    s->sendNetPostReplicate();
    s->sendNetPostReplicateLate();
  });
  EXPECT_FALSE(h.runNetTicks(20)) << h.firstDifference.describe();
  auto* copy = dynamic_cast<Spinner*>(h.onClient(0, s->objectUID));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getParent(), h.client(0).root);
  EXPECT_EQ(copy->speed, 1.5f);
  EXPECT_EQ(copy->state, 2);
  EXPECT_EQ(copy->angle, s->angle);
  EXPECT_EQ(copy->postReplicates, 1);
  EXPECT_EQ(copy->lateReplicates, 1);
}

TEST_F(Roles, AJoiningClientGetsTheWholeWorldAndLateHooksOnce) {
  LockstepHarness::Options none;
  none.clients = 0;
  LockstepHarness h([] { return new TestRoot(); }, none);
  h.start();
  for (int k = 0; k < 3; ++k) spawnSpinner(h, float(k));
  h.runNetTicks(5);
  const int i = h.addClient();
  EXPECT_FALSE(h.runNetTicks(10)) << h.firstDifference.describe();
  auto* root = static_cast<TestRoot*>(h.client(i).root);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->getSpinnerCount(), 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(root->getSpinner(k)->lateReplicates, 1);  // after the first payload only
    EXPECT_EQ(root->getSpinner(k)->postReplicates, 1);  // its state copy
  }
  EXPECT_EQ(static_cast<TestRoot*>(h.server().root)->connected, 1);
}

TEST_F(Roles, NetTicksFollowTheIntervalAndAStallGivesOneTick) {
  // Times and interval exact in binary.
  LockstepHarness::Options exact;
  exact.timeStep = 0.25;
  exact.netTickInterval = 0.5;
  LockstepHarness h([] { return new TestRoot(); }, exact);
  h.start();
  NetRole& server = h.server();
  Node* fromServer = h.clientEnd(0).node();
  ASSERT_NE(fromServer, nullptr);
  Packet empty(PACKET_NETWORK, 16);
  std::string ticks;
  const int32_t netTicks = server.netTickCount;
  for (int f = 0; f < 10; ++f) {
    const int32_t sent = h.serverEnd(0).sentCount;
    const int32_t heard = fromServer->sequenceIn;
    const double age = server.root->timeInState;
    h.serverEnd(0).sendPayload(empty);  // waits at the client
    h.frame();
    ticks += server.bNetTick ? "N" : ".";
    // Objects tick every frame; payloads are taken and sent on net ticks only.
    EXPECT_EQ(server.root->timeInState - age, 0.25);
    EXPECT_EQ(h.serverEnd(0).sentCount - sent, server.bNetTick ? 1 : 0);
    EXPECT_EQ(fromServer->sequenceIn != heard, h.client(0).bNetTick);
  }
  EXPECT_TRUE(ticks == "N.N.N.N.N." || ticks == ".N.N.N.N.N") << ticks;
  EXPECT_EQ(server.netTickCount - netTicks, 5);

  // A frame 200 intervals long: one net tick, the next one an interval later.
  const double before = server.time;
  const int32_t count = server.netTickCount;
  server.tick(0.0, 200 * 0.5);
  EXPECT_EQ(server.netTickCount, count + 1);
  EXPECT_EQ(server.nextNetTick, before + 100.0 + 0.5);
  EXPECT_EQ(THEROLE, nullptr);
}

TEST_F(Roles, EmptyAndExactlyConsumedPayloads) {
  LockstepHarness h([] { return new TestRoot(); });
  h.start();
  NetRole& client = h.client(0);
  auto empty = readerOf({});
  EXPECT_TRUE(client.processPacket(*empty, h.clientEnd(0).node()));
  EXPECT_TRUE(client.payloadFault.empty());

  h.runNetTicks(1);
  PayloadWriter w;
  RPC_QelBase_setState set;
  set.target = client.root;
  set.args = {6};
  w.call(set);
  auto one = w.payload();
  ::ReplicationRole::current = &client;
  EXPECT_TRUE(client.processPacket(*one, h.clientEnd(0).node()));
  ::ReplicationRole::current = nullptr;
  EXPECT_EQ(client.root->state, 6);
  EXPECT_EQ(one->remaining(), 0);
}

TEST_F(Roles, QuitTextsAreTheTablesTextsOfTheReasonsKeys) {
  BareRole role(false);
  const struct {
    int32_t reason;
    const char16_t* key;
  } cases[] = {
      {1, u"QUITUSERQUIT"}, {2, u"QUITDISCONNECTED"}, {3, u"QUITGAMEOVER"}, {4, u"QUITPLAYBACKFINISHED"},
      {5, u"QUITUNKNOWN"},  {6, u"QUITUNKNOWN"},      {7, u"QUITEMERGENCY"}, {0, u"QUITUNKNOWN"},
      {-1, u"QUITUNKNOWN"},
  };
  role.quitReason = 1;
  EXPECT_EQ(role.getQuitText(), u"") << "no table, no text";
  const TestLanguageTable table;
  for (const auto& c : cases) {
    role.quitReason = c.reason;
    EXPECT_EQ(UString(NetRole::getQuitKey(c.reason)), c.key) << c.reason;
    EXPECT_EQ(role.getQuitText(), u"<" + UString(c.key) + u">") << c.reason;
  }
}

TEST_F(Roles, TheProgramsOwnFaultsStayFatal) {
  const struct {
    const char* what;
    std::function<void()> code;
    const char* message;
  } cases[] = {
      {"unknown UID", [] { BareRole r(true); r.findObject(42); }, "Error: Could not find object ID 42"},
      {"registered twice",
       [] {
         BareRole r(true);
         auto* o = new QelBase();
         r.registerObject(o, 0);
         r.registerObject(o, 0);
       },
       "Statement: !o->isValidUID\\(\\)"},
      {"a UID in use",
       [] {
         BareRole r(true);
         r.registerObject(new QelBase(), 5);
         r.registerObject(new QelBase(), 5);
       },
       "Statement: objectMap.find"},
      {"unregistering an unregistered object",
       [] {
         BareRole r(true);
         QelBase o;
         r.unregisterObject(&o);
       },
       "Statement: o->isValidUID\\(\\)"},
      {"refusing the program's own call",
       [] {
         BareRole r(true);
         auto* a = new QelBase();
         r.registerObject(a, 0);
         r.addChild(a);
         a->sendAddChild(a);
       },
       "Error: Call refused: no child"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EXIT(c.code(), testing::ExitedWithCode(FATAL), c.message);
  }
}

// ---------------------------------------------------------------- payloads from peers

struct CorruptCase {
  const char* what;
  // Writes the corrupt command for the client of the harness.
  std::function<void(LockstepHarness& h, PayloadWriter& w)> write;
  const char* fault;  // a part of payloadFault
  // A further command follows the corrupt one (it must not run).
  bool bFollowed = true;
};

QelBase* firstSpinner(NetRole& role) { return static_cast<TestRoot*>(role.root)->getSpinner(0); }

const CorruptCase kCorruptToClient[] = {
    {"state copy of an unknown UID",
     [](LockstepHarness&, PayloadWriter& w) {
       w.code(2);
       w.uid(99999);
     },
     "Could not find object ID 99999"},
    {"spawn out of step",
     [](LockstepHarness& h, PayloadWriter& w) {
       w.spawn(Spinner::staticClass(), uint32_t(h.client(0).nextObjectUID + 5));
     },
     "ID should be"},
    {"spawn named of a UID in use",
     [](LockstepHarness& h, PayloadWriter& w) {
       w.code(1);
       w.cls(Spinner::staticClass());
       w.uid(uint32_t(firstSpinner(h.client(0))->objectUID));
     },
     "is not free"},
    {"a second root", [](LockstepHarness&, PayloadWriter& w) {
       w.code(1);
       w.cls(TestRoot::staticClass());
       w.uid(1);
     },
     "object ID 1 is not free"},
    {"spawn of a class without a factory",
     [](LockstepHarness&, PayloadWriter& w) { w.spawn(PropertyContainer::staticClass(), 500); }, "has no factory"},
    {"spawn of a remote call",
     [](LockstepHarness&, PayloadWriter& w) { w.spawn(RPC_Tally_everywhere::staticClass(), 500); },
     "is no tree object"},
    {"class index beyond the array",
     [](LockstepHarness&, PayloadWriter& w) {
       w.code(0);
       w.uid(100000);
     },
     "unknown class"},
    {"a tree object where a call is expected",
     [](LockstepHarness& h, PayloadWriter& w) {
       w.code(3);
       w.cls(Spinner::staticClass());
       w.uid(uint32_t(firstSpinner(h.client(0))->objectUID));
     },
     "is no remote call"},
    {"a call whose target UID is unknown",
     [](LockstepHarness&, PayloadWriter& w) {
       w.code(3);
       w.cls(RPC_QelBase_setState::staticClass());
       w.uid(77777);
     },
     "Could not find object ID"},
    {"a call cut short",
     [](LockstepHarness& h, PayloadWriter& w) {
       w.code(3);
       w.cls(RPC_QelBase_gotoState::staticClass());
       w.uid(uint32_t(firstSpinner(h.client(0))->objectUID));
     },
     "read past the end", false},
};

// Calls that read whole but may not run: a client drops each with a warning
// naming it, and goes on with the payload.
const CorruptCase kRefusedByClient[] = {
    {"a call on an object of the wrong class",
     [](LockstepHarness& h, PayloadWriter& w) {
       RPC_Tally_everywhere call;
       call.target = firstSpinner(h.client(0));
       w.call(call);
     },
     "a target of class Spinner"},
    {"adding the root under a spinner",
     [](LockstepHarness& h, PayloadWriter& w) {
       RPC_QelBase_addChild call;
       call.target = firstSpinner(h.client(0));
       call.args = {h.client(0).root};
       w.call(call);
     },
     "a child with a parent"},
    {"removing an object that is no child",
     [](LockstepHarness& h, PayloadWriter& w) {
       RPC_QelBase_removeChild call;
       call.target = firstSpinner(h.client(0));
       call.args = {firstSpinner(h.client(0))};
       w.call(call);
     },
     "no child of the target"},
    {"removing the root from its place",
     [](LockstepHarness& h, PayloadWriter& w) {
       RPC_QelBase_removeChild call;
       call.target = firstSpinner(h.client(0));
       call.args = {h.client(0).root};
       w.call(call);
     },
     "the removal of a TestRoot that the session holds"},
    {"deleting the root",
     [](LockstepHarness& h, PayloadWriter& w) {
       RPC_NetRoleSync_deleteObject call;
       call.target = h.client(0).root;
       call.args = {h.client(0).root};
       w.call(call);
     },
     "deletion of the root or above it"},
};

class Payloads : public NetTest {
 protected:
  // A session with one spinner under the root, in step on both sides.
  void startSession(LockstepHarness& h) {
    h.start();
    spawnSpinner(h);
    ASSERT_FALSE(h.runNetTicks(2));
  }
};

TEST_F(Payloads, CorruptPayloadsFromTheServerAreDroppedAndReported) {
  for (const CorruptCase& c : kCorruptToClient) {
    SCOPED_TRACE(c.what);
    LockstepHarness h([] { return new TestRoot(); });
    startSession(h);
    NetRole& client = h.client(0);
    PayloadWriter w;
    c.write(h, w);
    // What follows the corrupt command is dropped.
    RPC_QelBase_setState after;
    after.target = client.root;
    after.args = {77};
    if (c.bFollowed) w.call(after);
    auto payload = w.payload();
    const int live = LiveObjectList::current()->getCount();
    ::ReplicationRole::current = &client;
    EXPECT_FALSE(client.processPacket(*payload, h.clientEnd(0).node()));
    ::ReplicationRole::current = nullptr;
    EXPECT_NE(toUtf8(client.payloadFault).find(c.fault), std::string::npos) << toUtf8(client.payloadFault);
    EXPECT_NE(client.root->state, 77);
    // Objects made for a corrupt command are gone again.
    EXPECT_EQ(LiveObjectList::current()->getCount(), live);
  }
}

TEST_F(Payloads, RefusedCallsFromTheServerAreDroppedWithAWarningAndThePayloadGoesOn) {
  for (const CorruptCase& c : kRefusedByClient) {
    SCOPED_TRACE(c.what);
    TestDataFolder data;
    Logger logger;
    LockstepHarness h([] { return new TestRoot(); });
    startSession(h);
    NetRole& client = h.client(0);
    PayloadWriter w;
    c.write(h, w);
    RPC_QelBase_setState after;
    after.target = client.root;
    after.args = {77};
    w.call(after);
    auto payload = w.payload();
    const int live = LiveObjectList::current()->getCount();
    ::ReplicationRole::current = &client;
    EXPECT_TRUE(client.processPacket(*payload, h.clientEnd(0).node()));
    ::ReplicationRole::current = nullptr;
    EXPECT_EQ(client.payloadFault, u"");
    EXPECT_EQ(client.root->state, 77) << "the call after the refused one runs";
    EXPECT_EQ(LiveObjectList::current()->getCount(), live);
    const std::vector<std::string> lines = data.logLines();
    const std::string warning = "NetRole::refuseCall(): Warning: dropped call ";
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.rfind(warning, 0) == 0 && line.find(" from the server: ") != std::string::npos &&
             line.find(c.fault) != std::string::npos;
    });
    EXPECT_NE(found, lines.end()) << c.fault;
    h.runNetTicks(2);
    EXPECT_TRUE(h.clientEnd(0).isOpen()) << "the client stays with its server";
  }
}

// What the root holds by its structure, no call from the server deletes:
// neither the object itself, nor an ancestor with it, nor a release of its
// parent's children; the rest of the tree goes as the server says.
TEST_F(Payloads, AClientKeepsWhatItsRootHoldsAgainstTheServersDeletions) {
  TestDataFolder data;
  Logger logger;
  LockstepHarness h([] { return new TestRoot(); });
  startSession(h);
  Spinner* other = spawnSpinner(h);
  ASSERT_FALSE(h.runNetTicks(2));
  NetRole& client = h.client(0);
  auto* root = static_cast<TestRoot*>(client.root);
  QelBase* heldOne = root->getSpinner(0);
  QelBase* inner = new Spinner();
  heldOne->addChild(inner);
  root->held = inner;
  const int32_t heldUID = heldOne->objectUID;
  PayloadWriter w;
  RPC_NetRoleSync_deleteObject deletion;
  deletion.target = root;
  deletion.args = {heldOne};
  w.call(deletion);
  RPC_QelBase_releaseChildren release;
  release.target = root;
  w.call(release);
  auto payload = w.payload();
  ::ReplicationRole::current = &client;
  EXPECT_TRUE(client.processPacket(*payload, h.clientEnd(0).node()));
  ::ReplicationRole::current = nullptr;
  EXPECT_EQ(client.lookupObject(heldUID), heldOne);
  EXPECT_EQ(inner->getParent(), heldOne);
  const std::vector<std::string> lines = data.logLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("Warning: dropped call") != std::string::npos; }),
            2);
  // The server's own deletion of the other spinner still reaches the client.
  const int32_t otherUID = other->objectUID;
  h.asServer([&] { other->release(); });
  h.runNetTicks(1);
  EXPECT_EQ(client.lookupObject(otherUID), nullptr);
  EXPECT_EQ(client.lookupObject(heldUID), heldOne);
  root->held = nullptr;
}

// A handful of refused calls within a second is let pass; one more, and the
// client leaves its server as a corrupt payload makes it leave.
TEST_F(Payloads, AServerThatKeepsSendingRefusedCallsIsLeft) {
  for (const int32_t refused : {NetRole::MOST_REFUSED_CALLS, NetRole::MOST_REFUSED_CALLS + 1}) {
    SCOPED_TRACE(refused);
    LockstepHarness h([] { return new TestRoot(); });
    startSession(h);
    NetRole& client = h.client(0);
    PayloadWriter w;
    for (int32_t k = 0; k < refused; ++k) {
      RPC_NetRoleSync_deleteObject deletion;
      deletion.target = client.root;
      deletion.args = {client.root};
      w.call(deletion);
    }
    h.serverEnd(0).sendPayload(w.w);
    h.runNetTicks(1);
    const bool bLeft = refused > NetRole::MOST_REFUSED_CALLS;
    EXPECT_EQ(h.clientEnd(0).isOpen(), !bLeft);
    EXPECT_EQ(client.quitReason, bLeft ? QUIT_DISCONNECTED : QUIT_NONE);
    EXPECT_EQ(client.droppedPeerFault.empty(), !bLeft) << toUtf8(client.droppedPeerFault);
    if (bLeft) {
      EXPECT_EQ(toUtf8(client.droppedPeerFault), "the server sent 6 calls within a second that cannot run here");
    }
  }
  // Spread over seconds, as many refused calls leave the server in place.
  LockstepHarness h([] { return new TestRoot(); });
  startSession(h);
  NetRole& client = h.client(0);
  for (int second = 0; second < 3; ++second) {
    PayloadWriter w;
    for (int32_t k = 0; k < NetRole::MOST_REFUSED_CALLS; ++k) {
      RPC_NetRoleSync_deleteObject deletion;
      deletion.target = client.root;
      deletion.args = {nullptr};
      w.call(deletion);
    }
    h.serverEnd(0).sendPayload(w.w);
    h.runNetTicks(int(1.0 / client.netTickInterval) + 1);
  }
  EXPECT_TRUE(h.clientEnd(0).isOpen());
  EXPECT_EQ(client.quitReason, QUIT_NONE);
}

TEST_F(Payloads, ACorruptPayloadDropsThePeerWithADisconnect) {
  LockstepHarness h([] { return new TestRoot(); });
  startSession(h);
  h.serverEnd(0).filter = [](std::vector<uint8_t>& bytes) {
    bytes.push_back(0x02);  // a stray byte after the last command
  };
  h.asServer([&] { h.server().root->gotoState(1, 0.0); });
  h.runNetTicks(1);
  EXPECT_FALSE(h.clientEnd(0).isOpen());
  EXPECT_EQ(h.client(0).getPeerCount(), 0);
  EXPECT_FALSE(h.client(0).payloadFault.empty());
  EXPECT_EQ(h.client(0).quitReason, QUIT_DISCONNECTED);
  // The server hears the disconnect on its next net tick and lets the player go.
  h.runNetTicks(1);
  EXPECT_FALSE(h.serverEnd(0).isOpen());
  EXPECT_EQ(static_cast<TestRoot*>(h.server().root)->disconnected, 1);
}

// A scripted server's payload makes the client register an object under a UID
// that it holds already: a spawn after a spawn named of the client's next UID,
// a UID counter that names an object in use, a remote call whose body
// registers after such a spawn named. The client drops the server with the
// usual log line, its table stays whole and its program goes on.
TEST_F(Payloads, APayloadThatWouldRegisterATakenUIDDropsTheServer) {
  const struct {
    const char* what;
    std::function<void(PayloadWriter& w, uint32_t next)> write;
    std::string fault;  // "#" stands for the client's next UID
    int32_t counterMoved;  // how far the client's counter moved on
  } cases[] = {
      {"a spawn after a spawn named of the next UID",
       [](PayloadWriter& w, uint32_t next) {
         w.code(1);
         w.cls(Spinner::staticClass());
         w.uid(next);
         w.spawn(Spinner::staticClass(), next);
       },
       "object ID # is not free", 0},
      {"the counter set to a UID in use, then a spawn",
       [](PayloadWriter& w, uint32_t next) {
         w.code(1);
         w.cls(Spinner::staticClass());
         w.uid(next + 10);
         w.code(2);  // the root's state: no children, then the counter
         w.uid(1);
         bool bChildren = false;
         w.w.doBoolean(&bChildren);
         w.uid(next + 10);
         w.spawn(Spinner::staticClass(), next + 10);
       },
       "state of object ID 1: object UID counter names an object in use", 0},
      {"a call that registers after a spawn named of the next UID",
       [](PayloadWriter& w, uint32_t next) {
         w.code(1);
         w.cls(Spinner::staticClass());
         w.uid(next);
         // With no spinner under the root, the step spawns one on every side.
         w.code(3);
         w.cls(RPC_TestRoot_step::staticClass());
         w.uid(1);
       },
       // The call's spinner took the next free UID.
       "object ID # is not free", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDataFolder data;
    Logger logger;
    LockstepHarness h([] { return new TestRoot(); });
    h.start();
    ASSERT_FALSE(h.runNetTicks(2));
    Client& client = h.client(0);
    const int32_t next = client.nextObjectUID;
    const uint32_t server = h.clientEnd(0).getPeerUID();
    PayloadWriter w;
    c.write(w, uint32_t(next));
    h.serverEnd(0).sendPayload(w.w);
    h.runNetTicks(1);
    std::string fault = c.fault;
    if (const size_t at = fault.find('#'); at != std::string::npos) fault.replace(at, 1, std::to_string(next));
    EXPECT_EQ(toUtf8(client.payloadFault), fault);
    EXPECT_FALSE(h.clientEnd(0).isOpen());
    EXPECT_EQ(client.quitReason, QUIT_DISCONNECTED);
    const std::vector<std::string> lines = data.logLines();
    const std::string dropped =
        toUtf8(formatString(u"NetRole::processPacket(): Dropped the rest of a payload from peer %08x: %s.", server,
                            fromUtf8(fault)));
    EXPECT_NE(std::find(lines.begin(), lines.end(), dropped), lines.end()) << dropped;
    // Every object is registered under its own UID.
    for (const auto& [uid, object] : client.objectMap) EXPECT_EQ(object->objectUID, uid);
    EXPECT_EQ(client.nextObjectUID, next + c.counterMoved);
    // The program goes on: more frames, and the client's role lets go of everything at the end.
    h.runNetTicks(3);
    EXPECT_EQ(THEROLE, nullptr);
  }
}

TEST_F(Payloads, TheServerTakesOnlyCallsFromClients) {
  const struct {
    const char* what;
    std::function<void(LockstepHarness& h, PayloadWriter& w)> write;
  } cases[] = {
      {"spawn",
       [](LockstepHarness& h, PayloadWriter& w) {
         w.spawn(Spinner::staticClass(), uint32_t(h.server().nextObjectUID));
       }},
      {"spawn named", [](LockstepHarness&, PayloadWriter& w) {
         w.code(1);
         w.cls(Spinner::staticClass());
         w.uid(5000);
       }},
      {"state copy", [](LockstepHarness& h, PayloadWriter& w) {
         w.code(2);
         w.uid(uint32_t(firstSpinner(h.server())->objectUID));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LockstepHarness h([] { return new TestRoot(); });
    startSession(h);
    const int32_t counter = h.server().nextObjectUID;
    const size_t objects = h.server().objectMap.size();
    PayloadWriter w;
    c.write(h, w);
    h.clientEnd(0).sendPayload(w.w);
    h.runNetTicks(1);
    EXPECT_NE(toUtf8(h.server().payloadFault).find("from a client"), std::string::npos);
    EXPECT_FALSE(h.serverEnd(0).isOpen());
    EXPECT_EQ(h.server().nextObjectUID, counter);
    EXPECT_EQ(h.server().objectMap.size(), objects);
    EXPECT_EQ(static_cast<TestRoot*>(h.server().root)->disconnected, 1);
    // The client was told: its session ends as disconnected.
    EXPECT_FALSE(h.clientEnd(0).isOpen());
    EXPECT_EQ(h.client(0).quitReason, QUIT_DISCONNECTED);
  }
}

TEST_F(Payloads, ACallThatClientsMayNotSendIsDroppedAndItsSenderDisconnected) {
  TestDataFolder data;
  Logger logger;
  LockstepHarness h([] { return new TestRoot(); });
  startSession(h);
  NetRole& server = h.server();
  const uint32_t sender = h.serverEnd(0).getPeerUID();
  PayloadWriter w;
  RPC_QelBase_setState set;
  set.target = server.root;
  set.args = {42};
  w.call(set);
  h.clientEnd(0).sendPayload(w.w);
  h.runNetTicks(1);
  EXPECT_NE(server.root->state, 42);
  const UString fault = formatString(u"call %s that clients may not send", RPC_QelBase_setState::staticClass()->name);
  EXPECT_EQ(server.payloadFault, fault);
  const std::vector<std::string> lines = data.logLines();
  const std::string dropped = toUtf8(
      formatString(u"NetRole::processPacket(): Dropped the rest of a payload from peer %08x: %s.", sender, fault));
  EXPECT_NE(std::find(lines.begin(), lines.end(), dropped), lines.end()) << dropped;
  EXPECT_FALSE(h.serverEnd(0).isOpen());
  EXPECT_EQ(static_cast<TestRoot*>(server.root)->disconnected, 1);
  // The server goes on.
  EXPECT_FALSE(h.runNetTicks(2));
}

TEST_F(Payloads, AClientTakesCommandsOnlyFromItsServer) {
  LockstepHarness h([] { return new TestRoot(); });
  startSession(h);
  NetRole& client = h.client(0);
  // The server's node for the client: a peer, but none of the client's.
  PeerLink* stranger = h.serverEnd(0).node();
  ASSERT_NE(stranger, nullptr);
  PayloadWriter w;
  RPC_QelBase_setState set;
  set.target = client.root;
  set.args = {42};
  w.call(set);
  auto payload = w.payload();
  ::ReplicationRole::current = &client;
  EXPECT_FALSE(client.processPacket(*payload, stranger));
  ::ReplicationRole::current = nullptr;
  EXPECT_NE(client.root->state, 42);
  EXPECT_NE(toUtf8(client.payloadFault).find("no peer"), std::string::npos);
}

} // namespace

}  // namespace NetRoleTest

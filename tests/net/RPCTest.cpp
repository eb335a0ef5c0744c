// The side rules of remote calls: where a call is sent and where it runs, the
// execution flags around bodies and nested calls, the call classes made by the
// templates, and client-sent calls carried out on the server for their sender.

#include <gtest/gtest.h>

#include <memory>

#include "base/StringUtils.h"
#include "net/NetRole.h"
#include "net/NetTestObjects.h"
#include "net/Node.h"
#include "object/EngineHooks.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyPointer.h"
#include "object/QelBaseRPC.h"
#include "support/net/LockstepHarness.h"
#include "support/object/PacketTestUtil.h"

namespace RPCTest {

namespace {

constexpr int FATAL = 255;  // ErrorManager ends the process with status -1

using CallFunction = void (*)(Tally*);

struct SideRow {
  const char* name;
  CallFunction call;
  const ClassInfo* cls;
  bool bServerSends, bServerRuns;
  bool bClientFatal, bClientSends, bClientRuns;
};

const SideRow kSideRows[] = {
    {"everywhere", [](Tally* t) { RPC_Tally_everywhere::call(t); }, RPC_Tally_everywhere::staticClass(),
     true, true, true, false, false},
    {"fromClient", [](Tally* t) { RPC_Tally_fromClient::call(t); }, RPC_Tally_fromClient::staticClass(),
     false, true, false, true, false},
    {"serverOnly", [](Tally* t) { RPC_Tally_serverOnly::call(t); }, RPC_Tally_serverOnly::staticClass(),
     false, true, true, false, false},
    {"clientOnly", [](Tally* t) { RPC_Tally_clientOnly::call(t); }, RPC_Tally_clientOnly::staticClass(),
     true, false, false, false, true},
};

// A role of its own with one registered tally, current while the test runs.
struct OneRole {
  explicit OneRole(bool bServer) : role(std::make_unique<BareRole>(bServer)) {
    tally = new Tally();
    role->registerObject(tally, 0);
    role->addChild(tally);
    role->outPacket.reset();
    ::ReplicationRole::current = role.get();
  }
  ~OneRole() {
    ::ReplicationRole::current = nullptr;
    role.reset();
  }
  int32_t sent(const ClassInfo* cls) const { return role->rpcCount[cls->index]; }

  std::unique_ptr<NetRole> role;
  Tally* tally;
};

class RPCSides : public NetTest {};

TEST_F(RPCSides, TableOfCallsOutsideAnyBody) {
  for (const SideRow& row : kSideRows) {
    SCOPED_TRACE(row.name);
    {
      OneRole server(true);
      row.call(server.tally);
      EXPECT_EQ(server.sent(row.cls), row.bServerSends ? 1 : 0);
      EXPECT_EQ(server.tally->runs, row.bServerRuns ? 1 : 0);
      EXPECT_FALSE(server.role->bExecutesOnServer || server.role->bExecutesOnClient);
    }
    if (row.bClientFatal) continue;
    OneRole client(false);
    row.call(client.tally);
    EXPECT_EQ(client.sent(row.cls), row.bClientSends ? 1 : 0);
    EXPECT_EQ(client.tally->runs, row.bClientRuns ? 1 : 0);
    EXPECT_FALSE(client.role->bExecutesOnServer || client.role->bExecutesOnClient);
  }
}

TEST_F(RPCSides, AClientCallingAServerCallThatClientsMayNotSendIsFatal) {
  for (const SideRow& row : kSideRows) {
    if (!row.bClientFatal) continue;
    SCOPED_TRACE(row.name);
    const std::string message = "Error: Can't call 'Tally::" + toUtf8(row.cls->name) + "' client-side\\.";
    EXPECT_EXIT(
        {
          OneRole client(false);
          row.call(client.tally);
        },
        testing::ExitedWithCode(FATAL), message);
  }
}

TEST_F(RPCSides, InsideABothSidesBodyNestedCallsStayLocalOnEverySide) {
  for (bool bServer : {true, false}) {
    SCOPED_TRACE(bServer ? "server" : "client");
    OneRole side(bServer);
    // What a received both-sides call does on a client, and the server's own call.
    RPC_Tally_nest nest;
    nest.target = side.tally;
    if (bServer) RPC::dispatch(nest);
    else RPC::execute(nest);
    EXPECT_EQ(side.tally->nests, 1);
    EXPECT_EQ(side.tally->runs, 1);  // the nested call ran here
    EXPECT_TRUE(side.tally->bSawServer && side.tally->bSawClient);
    EXPECT_EQ(side.sent(RPC_Tally_nest::staticClass()), bServer ? 1 : 0);
    EXPECT_EQ(side.sent(RPC_Tally_everywhere::staticClass()), 0);
    // The flags are back to what they were before.
    EXPECT_FALSE(side.role->bExecutesOnServer || side.role->bExecutesOnClient);
  }
}

TEST_F(RPCSides, FlagsAreRestoredToTheirOwnValuesAfterTheBody) {
  OneRole server(true);
  server.role->bExecutesOnServer = true;  // inside some server-only code
  RPC_Tally_nest nest;
  nest.target = server.tally;
  RPC::execute(nest);
  EXPECT_TRUE(server.role->bExecutesOnServer);
  EXPECT_FALSE(server.role->bExecutesOnClient);
  EXPECT_TRUE(nest.bSavedExecutesOnServer);
  EXPECT_FALSE(nest.bSavedExecutesOnClient);
}

TEST_F(RPCSides, WithoutARoleTheBodyRunsAndNothingIsSent) {
  Tally tally;
  RPC_Tally_clientOnly call;
  call.target = &tally;
  EXPECT_FALSE(RPC::executeRemotely(call));
  RPC::dispatch(call);
  EXPECT_EQ(tally.runs, 1);
}

// ---------------------------------------------------------------- the call classes

TEST_F(RPCSides, TemplateClassesCarryTheirFlagsArgumentsAndWireForm) {
  RPC_QelBase_gotoState call;
  EXPECT_TRUE(call.bRunsOnServer && call.bRunsOnClient);
  EXPECT_FALSE(call.bClientMaySend);
  EXPECT_EQ(call.getClass()->name, u"_7b13321b");
  EXPECT_EQ(call.getClass()->parent, RPC::staticClass());
  std::unique_ptr<RPC> made(RPC_Spinner_push::staticClass()->create<RPC>());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->bRunsOnServer && made->bClientMaySend);
  EXPECT_FALSE(made->bRunsOnClient);

  // Target first, then the state as a signed varint and the delay as a 16-bit float.
  QelBase target;
  target.objectUID = 9;
  call.target = &target;
  call.args = {-3, 0.5};
  Packet w(PACKET_NETWORK, 16);
  call.serialize(w);
  EXPECT_EQ(bytesOf(w), (Bytes{0x09, 0x43, 0x00, 0x38}));

  // The arguments as unnamed properties bound to the call's own fields.
  PropertyContainer args(u"args", 0);
  call.describe(args);
  ASSERT_EQ(args.getChildCount(), 2);
  auto* state = static_cast<Property*>(args.pFirstChild);
  EXPECT_EQ(state->getClass(), PropertyInt::staticClass());
  EXPECT_EQ(state->name, u"");
  state->fromString(u"12");
  EXPECT_EQ(std::get<0>(call.args), 12);
  RPC_NetRoleSync_deleteObject del;
  PropertyContainer ref(u"ref", 0);
  del.describe(ref);
  ASSERT_EQ(ref.getChildCount(), 1);
  EXPECT_EQ(static_cast<Property*>(ref.pFirstChild)->getClass(), PropertyPointer::staticClass());
}

TEST_F(RPCSides, TargetsOfTheWrongClassAreNotValid) {
  Tally tally;
  Spinner spinner;
  RPC_Spinner_push push;
  EXPECT_FALSE(push.isTargetValid());
  push.target = &tally;
  EXPECT_FALSE(push.isTargetValid());
  push.target = &spinner;
  EXPECT_TRUE(push.isTargetValid());
  RPC base;
  EXPECT_FALSE(base.isTargetValid());
}

// ---------------------------------------------------------------- client calls on the server

class ClientCalls : public NetTest {};

TEST_F(ClientCalls, RunOnceOnTheServerAndOnlyForTheSendersOwnObjects) {
  LockstepHarness::Options two;
  two.clients = 2;
  LockstepHarness h([] { return new TestRoot(); }, two);
  h.start();
  Spinner* mine = spawnSpinner(h);
  h.asServer([&] { RPC_Spinner_setOwner::call(mine, h.serverEnd(0).getPeerUID()); });
  ASSERT_FALSE(h.runNetTicks(2)) << h.firstDifference.describe();
  const int32_t uid = mine->objectUID;
  auto* onClient0 = dynamic_cast<Spinner*>(h.onClient(0, uid));
  auto* onClient1 = dynamic_cast<Spinner*>(h.onClient(1, uid));
  ASSERT_NE(onClient0, nullptr);
  ASSERT_NE(onClient1, nullptr);

  h.asClient(0, [&] { onClient0->push(3); });
  EXPECT_EQ(onClient0->pushes, 0);  // not run where it is sent
  h.asClient(1, [&] { onClient1->push(5); });  // not its spinner
  EXPECT_FALSE(h.runNetTicks(3)) << h.firstDifference.describe();
  EXPECT_EQ(mine->pushes, 1);
  EXPECT_FLOAT_EQ(mine->speed, 3.0f);
  EXPECT_FLOAT_EQ(onClient1->speed, 3.0f);
  EXPECT_TRUE(h.clientEnd(0).isOpen() && h.clientEnd(1).isOpen());
}

TEST_F(ClientCalls, DuringABodyTheSenderIsKnown) {
  LockstepHarness h([] { return new TestRoot(); });
  h.start();
  NetRole& server = h.server();
  EXPECT_EQ(server.getCallSender(), nullptr);
  EXPECT_TRUE(server.isCallAllowedFor(0x12345678u));  // the program's own code
  Spinner* spinner = spawnSpinner(h);
  h.asServer([&] { RPC_Spinner_setOwner::call(spinner, h.serverEnd(0).getPeerUID()); });
  ASSERT_FALSE(h.runNetTicks(1));
  h.asClient(0, [&] { static_cast<Spinner*>(h.onClient(0, spinner->objectUID))->push(1); });
  h.runNetTicks(2);
  EXPECT_EQ(spinner->pushes, 1);
  // The server's node for the client that sent it.
  ASSERT_NE(h.serverEnd(0).node(), nullptr);
  EXPECT_EQ(spinner->lastSender, static_cast<PeerLink*>(h.serverEnd(0).node()));
  EXPECT_EQ(server.getCallSender(), nullptr);  // only while the payload is carried out
}

} // namespace

}  // namespace RPCTest

// The remote-call classes made from data/rpc_classes.tsv: every row of the
// table is one registered class with its row's name, hash and flags, and every
// class reads and writes its arguments in the row's wire forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/ClassTable.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "gfx/Skin.h"
#include "object/EngineHooks.h"
#include "object/Packet.h"
#include "object/QelBase.h"
#include "object/RPCCall.h"
#include "pickups/CollectibleGift.h"
#include "net/NetRoleSync.h"
#include "rpc/CollectibleGiftRPCTable.h"
#include "editor/SceneryBendQuad.h"
#include "rpc/SceneryBendQuadRPCTable.h"
#include "editor/SceneryTerrainDeco.h"
#include "rpc/SceneryTerrainDecoRPCTable.h"
#include "rpc/UnboundRPCTable.h"
#include "rpcgen/RpcTable.h"
#include "session/MyRootObject.h"
#include "world/GameObject.h"
#include "support/EngineTestSupport.h"
#include "support/object/PacketTestUtil.h"
#include "world/WorldCalls.h"

namespace RPCClassTableTest {

namespace {

std::vector<RpcRow> readTable() {
  std::ifstream in(ZK5_SOURCE_DATA "/rpc_classes.tsv");
  std::vector<RpcRow> rows;
  std::string error;
  EXPECT_TRUE(readRpcRows(in, "rpc_classes.tsv", rows, error)) << error;
  return rows;
}

// The registered class of a registered name.
const ClassInfo* classOf(const std::string& name) {
  const UString wanted = fromUtf8(name);
  for (const ClassInfo* c = ClassRegistry::process().classList; c; c = c->next)
    if (c->name == wanted) return c;
  return nullptr;
}

// Writes one sample value of a wire form as the packet primitives do: the bytes
// that the class must read and write back unchanged.
void writeSample(Packet& p, const std::string& form) {
  if (form == "VarInt") {
    int32_t v = -123456;
    p.doVarInt(&v);
  } else if (form == "UVarInt") {
    uint32_t v = 300;
    p.doUVarInt(&v);
  } else if (form == "Word") {
    uint32_t v = 0xdeadbeefu;
    p.doU32(&v);
  } else if (form == "Bit") {
    bool v = true;
    p.doBoolean(&v);
  } else if (form == "Float16" || form == "Float16OfDouble") {
    float v = 1.3f;
    p.doFloat16(&v);
  } else if (form == "PointXY") {
    float x = 2.7f, y = -3.3f;
    p.doFloat16(&x);
    p.doFloat16(&y);
  } else if (form == "Float32") {
    uint32_t v = 0x3fa00000u;
    p.doU32(&v);
  } else if (form == "DoubleAsFloat") {
    double v = 0.1;
    p.doDoubleAsFloat(&v);
  } else if (form.rfind("Text<", 0) == 0) {
    const int max = std::stoi(form.substr(5));
    UString v = max < 0 ? UString(u"hello") : UString(size_t(max), u'w');
    p.doUString(&v, max);
  } else if (form.rfind("Bytes<", 0) == 0) {
    std::vector<uint8_t> v(size_t(std::stoi(form.substr(6))));
    for (size_t i = 0; i < v.size(); ++i) v[i] = uint8_t(i * 7 + 1);
    p.doBytes(v.data(), int32_t(v.size()));
  } else if (form.rfind("Ref<", 0) == 0) {
    QelBase* none = nullptr;
    p.doPointer2(&none);
  } else if (form.rfind("Resource<", 0) == 0) {
    QelBase* none = nullptr;
    p.doResourcePointer2(&none);
  } else {
    ADD_FAILURE() << "no sample for " << form;
  }
}

class RPCClassTable : public ::testing::Test {
 protected:
  void TearDown() override {
    Packet::findObjectByUID = nullptr;
    EngineHooks::findResource = nullptr;
  }
};

TEST_F(RPCClassTable, EveryRowOfTheRegistrationTableIsOneClassWithItsNameHashAndFlags) {
  const std::vector<RpcRow> rows = readTable();
  std::set<std::string> registered;
  for (const ClassTableRow& row : ClassTable::rows())
    if (std::string(row.className).rfind("RPC_", 0) == 0) registered.insert(row.className);
  ASSERT_EQ(registered.size(), 633u);
  ASSERT_EQ(rows.size(), 633u);

  std::set<std::string> seen;
  for (const RpcRow& r : rows) {
    SCOPED_TRACE(r.cls);
    EXPECT_TRUE(seen.insert(r.cls).second) << "twice";
    EXPECT_EQ(registered.count(r.cls), 1u);
    const int32_t at = ClassTable::findByClassName(r.cls.c_str());
    ASSERT_GE(at, 0);
    const ClassTableRow& row = ClassTable::rows()[size_t(at)];
    EXPECT_EQ(toUtf8(row.name), r.name);
    EXPECT_EQ(row.hash, uint32_t(std::stoul(r.name.substr(1), nullptr, 16)));

    const ClassInfo* c = classOf(r.name);
    ASSERT_NE(c, nullptr) << "not registered";
    EXPECT_EQ(c->parent, RPC::staticClass());
    ASSERT_NE(c->factory, nullptr);
    const std::unique_ptr<RPC> rpc(c->create<RPC>());
    ASSERT_NE(rpc, nullptr);
    EXPECT_EQ(rpc->getClass(), c);
    EXPECT_EQ(rpc->bRunsOnServer, r.sides.find('S') != std::string::npos);
    EXPECT_EQ(rpc->bRunsOnClient, r.sides.find('C') != std::string::npos);
    EXPECT_EQ(rpc->bClientMaySend, r.clientMaySend);

    // A call binds to its target class, and a reference or a resource is
    // checked against its class's row: a class the table does not know would
    // leave the call unbound or turn away every object sent.
    EXPECT_GE(ClassTable::findByClassName(r.target.c_str()), 0) << "target " << r.target;
    if (r.args != "?" && !r.args.empty())
      for (const std::string& form : splitTopLevel(r.args, ',')) {
        const size_t open = form.find('<');
        if (open == std::string::npos || form.rfind("Text<", 0) == 0 || form.rfind("Bytes<", 0) == 0) continue;
        const std::string named = form.substr(open + 1, form.size() - open - 2);
        EXPECT_GE(ClassTable::findByClassName(named.c_str()), 0) << form;
      }
  }
}

TEST_F(RPCClassTable, EveryClassRoundTripsSampleArgumentsInItsWireForms) {
  int known = 0;
  for (const RpcRow& r : readTable()) {
    SCOPED_TRACE(r.cls + " [" + r.args + "]");
    const ClassInfo* c = classOf(r.name);
    ASSERT_NE(c, nullptr);
    const std::unique_ptr<RPC> rpc(c->create<RPC>());
    Packet sample(PACKET_NETWORK, 4096);
    QelBase* target = nullptr;
    sample.doPointer2(&target);
    if (r.args == "?") {
      // Arguments of unknown form: nothing past them can be read.
      auto reader = readerOf(bytesOf(sample));
      rpc->serialize(*reader);
      EXPECT_TRUE(reader->hasError());
      continue;
    }
    ++known;
    if (!r.args.empty())
      for (const std::string& form : splitTopLevel(r.args, ',')) writeSample(sample, form);
    auto reader = readerOf(bytesOf(sample));
    rpc->serialize(*reader);
    ASSERT_FALSE(reader->hasError()) << toUtf8(reader->getErrorReason() ? reader->getErrorReason() : u"");
    EXPECT_EQ(reader->remaining(), 0);
    Packet again(PACKET_NETWORK, 4096);
    rpc->serialize(again);
    EXPECT_EQ(bytesOf(again), bytesOf(sample));
  }
  EXPECT_GT(known, 0);
}

TEST_F(RPCClassTable, TheSenderKeepsWhatTheReceiversGet) {
  // A spawn point's z is not sent: cleared in the sender's call, 0 on arrival;
  // its x and y are what the 16-bit floats carry.
  RPC_CollectibleGift_spawn spawn;
  spawn.args = {7, V3{1.3f, -2.7f, 5.0f}};
  Packet w(PACKET_NETWORK, 64);
  spawn.serialize(w);
  const V3 sent = std::get<1>(spawn.args);
  EXPECT_EQ(sent.z, 0.0f);
  EXPECT_EQ(sent.x, Wire::float16Value(1.3f));
  EXPECT_NE(sent.x, 1.3f);
  EXPECT_EQ(sent.y, Wire::float16Value(-2.7f));
  RPC_CollectibleGift_spawn got;
  got.args = {0, V3{9.0f, 9.0f, 9.0f}};
  auto r = readerOf(bytesOf(w));
  got.serialize(*r);
  ASSERT_FALSE(r->hasError());
  EXPECT_EQ(std::get<0>(got.args), 7);
  const V3 arrived = std::get<1>(got.args);
  EXPECT_EQ(arrived.x, sent.x);
  EXPECT_EQ(arrived.y, sent.y);
  EXPECT_EQ(arrived.z, 0.0f);

  // A text longer than its form's limit is cut in the sender's call too.
  RPC_MyRootObject_addSystemMessage message;
  message.args = {UString(300, u'x'), true};
  Packet m(PACKET_NETWORK, 1024);
  message.serialize(m);
  EXPECT_EQ(std::get<0>(message.args).size(), 256u);
  RPC_MyRootObject_addSystemMessage shown;
  auto rm = readerOf(bytesOf(m));
  shown.serialize(*rm);
  ASSERT_FALSE(rm->hasError());
  EXPECT_EQ(std::get<0>(shown.args), UString(256, u'x'));
  EXPECT_TRUE(std::get<1>(shown.args));
}

TEST_F(RPCClassTable, ArgumentsThatDoNotFitTheirFormsMakeThePacketMalformed) {
  QelBase plain;
  plain.objectUID = 5;
  static QelBase* known;
  known = &plain;
  Packet::findObjectByUID = [](int32_t uid) { return uid == 5 ? known : nullptr; };

  // A reference to an object of the wrong class: a plain object where a
  // player record is due.
  {
    Packet w(PACKET_NETWORK, 64);
    QelBase* none = nullptr;
    w.doPointer2(&none);
    QelBase* other = &plain;
    w.doPointer2(&other);
    RPC_GameObject_setPlayerOwner call;
    auto r = readerOf(bytesOf(w));
    call.serialize(*r);
    EXPECT_TRUE(r->hasError());
    EXPECT_EQ(std::get<0>(call.args), nullptr);
  }
  // The same object where any object will do is fine.
  {
    Packet w(PACKET_NETWORK, 64);
    QelBase* none = nullptr;
    w.doPointer2(&none);
    QelBase* other = &plain;
    w.doPointer2(&other);
    RPC_NetRoleSync_deleteObject call;
    auto r = readerOf(bytesOf(w));
    call.serialize(*r);
    EXPECT_FALSE(r->hasError());
    EXPECT_EQ(std::get<0>(call.args), &plain);
  }
  // A text longer than its limit.
  {
    Packet w(PACKET_NETWORK, 1024);
    QelBase* none = nullptr;
    w.doPointer2(&none);
    UString text(257, u'x');
    w.doUString(&text, -1);
    bool beep = false;
    w.doBoolean(&beep);
    RPC_MyRootObject_addSystemMessage call;
    auto r = readerOf(bytesOf(w));
    call.serialize(*r);
    EXPECT_TRUE(r->hasError());
  }
  // A resource travels by its name: one of the row's class, or of a class
  // derived from it, is accepted; another class or a name that names no
  // resource is rejected.
  {
    static Skin sheet;
    EngineHooks::findResource = [](const UString& name) -> QelBase* { return name == u"sheet:0" ? &sheet : nullptr; };
    auto constructArguments = [](UString name) {
      Packet w(PACKET_NETWORK, 64);
      QelBase* none = nullptr;
      w.doPointer2(&none);
      w.doUString(&name);
      return bytesOf(w);
    };
    RPC_SceneryBendQuad_construct quad;
    auto r = readerOf(constructArguments(u"sheet:0"));
    quad.serialize(*r);
    EXPECT_TRUE(r->hasError()) << "a skin where a quad is due";
    EXPECT_EQ(std::get<0>(quad.args), nullptr);

    Packet w(PACKET_NETWORK, 64);
    QelBase* none = nullptr;
    w.doPointer2(&none);  // the target
    w.doPointer2(&none);  // no terrain
    UString name = u"sheet:0";
    w.doUString(&name);
    int32_t segments = 4, flags = 1;
    w.doVarInt(&segments);
    w.doVarInt(&flags);
    RPC_SceneryTerrainDeco_construct deco;
    auto rd = readerOf(bytesOf(w));
    deco.serialize(*rd);
    EXPECT_FALSE(rd->hasError()) << toUtf8(rd->getErrorReason() ? rd->getErrorReason() : u"");
    EXPECT_EQ(std::get<1>(deco.args), &sheet);
    EXPECT_EQ(std::get<3>(deco.args), 1);

    RPC_SceneryBendQuad_construct missing;
    auto rm = readerOf(constructArguments(u"nosuch:0"));
    missing.serialize(*rm);
    EXPECT_TRUE(rm->hasError());
  }
  EXPECT_TRUE(Wire::isOfClassNamed(&plain, "QelBase"));
  EXPECT_FALSE(Wire::isOfClassNamed(&plain, "PlayerInfo"));
  EXPECT_FALSE(Wire::isOfClassNamed(&plain, "NoSuchClass"));
}

TEST_F(RPCClassTable, ACallOfATargetClassNotBuiltIsLoggedAndDropped) {
  TestDataFolder data;
  Logger logger;
  QelBase target;
  RPC_BossSpecialNeeds_construct call;
  call.target = &target;
  EXPECT_TRUE(call.isTargetValid());
  RPC::execute(call);
  const std::vector<std::string> lines = data.logLines();
  const std::string dropped = "logUnboundCall(): Dropped call _cfb5334f: its target class BossSpecialNeeds is not built.";
  EXPECT_NE(std::find(lines.begin(), lines.end(), dropped), lines.end()) << dropped;
}

} // namespace

}  // namespace RPCClassTableTest

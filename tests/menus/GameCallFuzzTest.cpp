// Every remote-call class of the game's table, and state copies of the
// session's objects, forged with random arguments in their wire forms: fed to
// a client of a running network game as if its server had sent them, and to
// the server as if a client had. Neither side may end, crash, hang or read or
// write out of bounds (the sanitizer build checks that); between the forged
// payloads the game runs on. The game root is the loaded one, with every
// picture, sound and text of the program's data.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/ClassTable.h"
#include "base/GameRandom.h"
#include "base/StringUtils.h"
#include "menus/MenuFixture.h"
#include "net/NetRole.h"
#include "net/Node.h"
#include "object/Packet.h"
#include "object/QelBase.h"
#include "object/RPC.h"
#include "object/RPCCall.h"
#include "rpcgen/RpcTable.h"
#include "session/SessionClient.h"
#include "session/SessionServer.h"
#include "support/FuzzRun.h"
#include "support/game/GameSessionHarness.h"
#include "support/object/PacketTestUtil.h"

namespace GameCallFuzzTest {

namespace {

using Harness = GameSessionHarness;

constexpr double kStep = 0.05;

// One row of the call table: its registered class and the wire forms of its arguments.
struct CallRow {
  const ClassInfo* cls = nullptr;
  std::string target;
  std::vector<std::string> forms;
  bool bClientMaySend = false;
  bool bUnknownForms = false;
};

const ClassInfo* registeredClass(const std::string& name) {
  const UString wanted = fromUtf8(name);
  for (const ClassInfo* c = ClassRegistry::process().classList; c; c = c->next)
    if (c->name == wanted) return c;
  return nullptr;
}

std::vector<CallRow> callRows() {
  std::ifstream in(ZK5_SOURCE_DATA "/rpc_classes.tsv");
  std::vector<RpcRow> rows;
  std::string error;
  EXPECT_TRUE(readRpcRows(in, "rpc_classes.tsv", rows, error)) << error;
  std::vector<CallRow> out;
  for (const RpcRow& r : rows) {
    CallRow row;
    row.cls = registeredClass(r.name);
    EXPECT_NE(row.cls, nullptr) << r.cls;
    if (!row.cls) continue;
    row.target = r.target;
    row.bClientMaySend = r.clientMaySend;
    row.bUnknownForms = r.args == "?";
    if (!r.args.empty() && !row.bUnknownForms) row.forms = splitTopLevel(r.args, ',');
    out.push_back(row);
  }
  return out;
}

// Random values of the wire forms, and objects of the receiving side.
class Forger {
 public:
  Forger(std::mt19937& rng, NetRole& receiver) : rng(rng), receiver(receiver) {}

  uint32_t pick(uint32_t n) { return n ? uint32_t(rng() % n) : 0; }
  bool chance(int percent) { return int(rng() % 100) < percent; }

  int32_t anInt() {
    static constexpr int32_t kEdges[] = {0, 1, -1, 2, 3, 5, 7, 9, 10, 11, 12, 15, 16, 31, 99, 100, 119, 120, 121,
                                         127, 128, 255, 256, -2, -100, 1000, 65535, 65536, INT32_MAX, -INT32_MAX};
    switch (pick(3)) {
      case 0: return kEdges[pick(uint32_t(std::size(kEdges)))];
      case 1: return int32_t(pick(40)) - 8;
      default: {
        const int32_t v = int32_t(rng());
        return v == INT32_MIN ? INT32_MAX : v;
      }
    }
  }
  float aFloat() {
    static constexpr float kEdges[] = {0.0f, 1.0f, -1.0f, 0.5f, -0.5f, 2.0f, 100.0f, -100.0f, 400.0f, 65504.0f,
                                       -65504.0f, 1e-6f};
    switch (pick(5)) {
      case 0: return kEdges[pick(uint32_t(std::size(kEdges)))];
      case 1: return std::numeric_limits<float>::infinity() * (chance(50) ? 1.0f : -1.0f);
      case 2: return std::numeric_limits<float>::quiet_NaN();
      case 3: return std::bit_cast<float>(uint32_t(rng()));
      default: return float(int32_t(pick(4000)) - 2000) * 0.37f;
    }
  }
  UString aText(int32_t max) {
    static constexpr char16_t kUnits[] = {u'a', u'Z', u' ', u'%', u's', u'd', u'|', u'\n', u'\r', 0x1E, 0x0000, 0x00E9,
                                          0x20AC, 0xD83D, 0xDE00, 0xDC00, 0xFFFF, 0xFFFD, u'0', u'9'};
    const int32_t limit = max < 0 ? 300 : max;
    const int32_t n = chance(10) ? limit : int32_t(pick(uint32_t(std::min(limit, 40) + 1)));
    UString text;
    for (int32_t k = 0; k < n; ++k) text.push_back(kUnits[pick(uint32_t(std::size(kUnits)))]);
    return text;
  }
  // A registered object of the side, of the class the table names when one
  // exists (most of the time), else any; sometimes none.
  QelBase* anObject(const std::string& className, int nonePercent) {
    if (chance(nonePercent)) return nullptr;
    std::vector<QelBase*> fitting, any;
    for (const auto& [uid, object] : receiver.objectMap) {
      any.push_back(object);
      if (Wire::isOfClassNamed(object, className.c_str())) fitting.push_back(object);
    }
    // The map's order is no order: UIDs decide, for runs that repeat.
    const auto byUID = [](const QelBase* a, const QelBase* b) { return a->objectUID < b->objectUID; };
    std::sort(fitting.begin(), fitting.end(), byUID);
    std::sort(any.begin(), any.end(), byUID);
    const std::vector<QelBase*>& from = !fitting.empty() && chance(85) ? fitting : any;
    return from.empty() ? nullptr : from[pick(uint32_t(from.size()))];
  }

  // The value of one wire form, written as the form writes it.
  void write(Packet& p, const std::string& form) {
    if (form == "VarInt") {
      int32_t v = anInt();
      p.doVarInt(&v);
    } else if (form == "UVarInt") {
      uint32_t v = uint32_t(anInt()) & 0x7FFFFFFFu;
      p.doUVarInt(&v);
    } else if (form == "Word") {
      uint32_t v = chance(30) ? receiver.hostUID : uint32_t(anInt());
      p.doU32(&v);
    } else if (form == "Bit") {
      bool v = chance(50);
      p.doBoolean(&v);
    } else if (form == "Float16" || form == "Float16OfDouble") {
      float v = aFloat();
      p.doFloat16(&v);
    } else if (form == "PointXY") {
      float x = aFloat(), y = aFloat();
      p.doFloat16(&x);
      p.doFloat16(&y);
    } else if (form == "Float32") {
      uint32_t bits = std::bit_cast<uint32_t>(aFloat());
      p.doU32(&bits);
    } else if (form == "DoubleAsFloat") {
      double v = double(aFloat());
      p.doDoubleAsFloat(&v);
    } else if (form.rfind("Text<", 0) == 0) {
      const int32_t max = std::stoi(form.substr(5));
      UString v = aText(max);
      p.doUString(&v, max);
    } else if (form.rfind("Bytes<", 0) == 0) {
      const int32_t n = std::stoi(form.substr(6));
      std::vector<uint8_t> v(size_t(n), chance(30) ? 0 : 0xFF);
      if (chance(60))
        for (uint8_t& b : v) b = uint8_t(rng());
      p.doBytes(v.data(), n);
    } else if (form.rfind("Ref<", 0) == 0) {
      QelBase* o = anObject(form.substr(4, form.size() - 5), 10);
      p.doPointer2(&o);
    } else if (form.rfind("Resource<", 0) == 0) {
      UString name = chance(85) ? UString() : aText(12);
      p.doUString(&name);
    }
  }

  // A remote-call command of the row: its class, a target and its arguments.
  void writeCall(Packet& p, const CallRow& row) {
    uint8_t code = 3;
    p.doBits(&code, 2);
    const ClassInfo* c = row.cls;
    p.doClassID(&c);
    QelBase* target = anObject(row.target, 5);
    p.doPointer2(&target);
    for (const std::string& form : row.forms) write(p, form);
  }

  // A state-copy command of an object of the side: the state that the
  // sender's copy of it writes, with some of its bytes damaged now and then.
  void writeStateCopy(Packet& p, NetRole& sender) {
    QelBase* o = anObject("QelBase", 0);
    QelBase* original = o ? sender.lookupObject(o->objectUID) : nullptr;
    if (!original) return;
    uint8_t code = 2;
    p.doBits(&code, 2);
    uint32_t uid = uint32_t(o->objectUID);
    p.doUVarInt(&uid);
    const int32_t from = p.getLength();
    NetRole* const previous = THEROLE;
    ::ReplicationRole::current = &sender;
    original->netSerializeState(p);
    ::ReplicationRole::current = previous;
    const uint32_t written = uint32_t(p.getLength() - from);
    const int damage = written ? int(pick(4)) : 0;
    for (int k = 0; k < damage; ++k) {
      uint8_t& b = p.buffer[from + int32_t(pick(written))];
      b = chance(50) ? uint8_t(b ^ (1u << pick(8))) : uint8_t(rng());
    }
  }

 private:
  std::mt19937& rng;
  NetRole& receiver;
};

// What the forged payloads came to.
struct Tally {
  int sessions = 0, payloads = 0, taken = 0, refused = 0, lost = 0;
};

// The payload's commands carried out by the receiver, as from that peer;
// false when the receiver found it corrupt.
bool feed(Harness& h, NetRole& receiver, PeerLink* from, const Packet& written) {
  auto reader = readerOf(bytesOf(written));
  bool bTaken = false;
  h.as(receiver, [&] { bTaken = receiver.processPacket(*reader, from); });
  return bTaken;
}

PeerLink* serverNodeOf(NetRole& client) {
  const std::vector<Node*> nodes = client.getNodes();
  return nodes.empty() ? nullptr : nodes.front();
}

PeerLink* clientNodeOnServer(NetRole& server, uint32_t clientHostUID) {
  for (Node* node : server.getNodes())
    if (node->hostUID == clientHostUID) return node;
  return nullptr;
}

// A network game of one client, run until the first wave's enemies fly.
std::unique_ptr<Harness> startedGame(std::mt19937& rng) {
  auto h = std::make_unique<Harness>(Harness::Options{.gameType = 2, .clients = 1, .timeStep = kStep, .bCompare = false});
  h->start();
  h->runFrames(int(8.0 / kStep) + int(rng() % uint32_t(6.0 / kStep)));
  return h;
}

using GameCallFuzz = menutest::MenuFixture;

TEST_F(GameCallFuzz, ForgedCallsAndStateCopiesFromAHostileServerIntoAClient) {
  const FuzzRun fuzz(20260517u, 1400);
  std::mt19937 rng(fuzz.seed());
  setGameRandomSeed(fuzz.seed());
  const std::vector<CallRow> rows = callRows();
  ASSERT_FALSE(rows.empty());
  std::vector<size_t> order(rows.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::shuffle(order.begin(), order.end(), rng);

  Tally tally;
  std::unique_ptr<Harness> h;
  for (int round = 0; round < fuzz.rounds(); ++round) {
    if (!h || h->client(0).getPeerCount() == 0 || round % 300 == 0) {
      h.reset();
      h = startedGame(rng);
      ++tally.sessions;
    }
    NetRole& client = h->clientRole(0);
    PeerLink* server = serverNodeOf(client);
    ASSERT_NE(server, nullptr);
    Forger forger(rng, client);
    Packet payload(PACKET_NETWORK, 1 << 17);
    const int commands = 1 + int(rng() % 3);
    for (int k = 0; k < commands; ++k) {
      if (rng() % 6 == 0) forger.writeStateCopy(payload, h->serverRole());
      else forger.writeCall(payload, rows[order[size_t(round * 3 + k) % order.size()]]);
    }
    ++tally.payloads;
    if (feed(*h, client, server, payload)) ++tally.taken;
    else ++tally.refused;
    h->runFrames(1);
    if (h->client(0).getPeerCount() == 0) ++tally.lost;
  }
  h.reset();
  EXPECT_EQ(THEROLE, nullptr);
  // Both kinds of outcome were seen, in proportion to the rounds.
  EXPECT_GT(tally.taken, fuzz.scaled(200)) << tally.refused << " refused";
  EXPECT_GT(tally.refused, fuzz.scaled(200)) << tally.taken << " taken";
  std::fprintf(stderr, "sessions %d, payloads %d: %d taken, %d refused; the client left its server %d times\n",
               tally.sessions, tally.payloads, tally.taken, tally.refused, tally.lost);
}

TEST_F(GameCallFuzz, ForgedCallsAndStateCopiesFromAHostileClientIntoTheServer) {
  const FuzzRun fuzz(20260518u, 1400);
  std::mt19937 rng(fuzz.seed());
  setGameRandomSeed(fuzz.seed());
  const std::vector<CallRow> rows = callRows();
  std::vector<const CallRow*> clientCalls;
  for (const CallRow& r : rows)
    if (r.bClientMaySend) clientCalls.push_back(&r);
  ASSERT_FALSE(clientCalls.empty());

  Tally tally;
  int roundInSession = 0;
  std::unique_ptr<Harness> h;
  for (int round = 0; round < fuzz.rounds(); ++round) {
    if (!h || h->server().getPeerCount() == 0 || roundInSession == 300) {
      h.reset();
      h = startedGame(rng);
      roundInSession = 0;
      ++tally.sessions;
    }
    ++roundInSession;
    NetRole& server = h->serverRole();
    PeerLink* client = clientNodeOnServer(server, h->client(0).hostUID);
    ASSERT_NE(client, nullptr);
    Forger forger(rng, server);
    Packet payload(PACKET_NETWORK, 1 << 17);
    const int commands = 1 + int(rng() % 3);
    for (int k = 0; k < commands; ++k) {
      const uint32_t kind = rng() % 10;
      if (kind == 0) forger.writeStateCopy(payload, h->clientRole(0));
      else if (kind < 3) forger.writeCall(payload, rows[rng() % rows.size()]);
      else forger.writeCall(payload, *clientCalls[rng() % clientCalls.size()]);
    }
    ++tally.payloads;
    if (feed(*h, server, client, payload)) ++tally.taken;
    else ++tally.refused;
    h->runFrames(1);
  }
  h.reset();
  EXPECT_EQ(THEROLE, nullptr);
  EXPECT_GT(tally.taken, fuzz.scaled(100)) << tally.refused << " refused";
  EXPECT_GT(tally.refused, fuzz.scaled(200)) << tally.taken << " taken";
  std::fprintf(stderr, "sessions %d, payloads %d: %d taken, %d refused\n", tally.sessions, tally.payloads,
               tally.taken, tally.refused);
}

} // namespace

}  // namespace GameCallFuzzTest

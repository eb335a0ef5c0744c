// Every remote-call class of the game's table, and state copies of the
// session's objects, forged with random arguments in their wire forms: fed to
// a client of a running network game as if its server had sent them, and to
// the server as if a client had. Neither side may end, crash, hang or read or
// write out of bounds (the sanitizer build checks that); between the forged
// payloads the game runs on. The game root is the loaded one, with every
// picture, sound and text of the program's data.
//
// The hostile-value runs send each numeric argument of every call its
// extremes (a level, count, index or size far below 0 or far above any that
// the game uses, a float that is no number or the largest one), followed by
// calls that use what it set: the target's other calls and a wave's set-up.
// Under a memory cap: a side that allocates without end fails the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <new>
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
#include "support/MemoryCap.h"
#include "support/game/GameSessionHarness.h"
#include "support/object/PacketTestUtil.h"
#include "world/GameWorld.h"

namespace GameCallFuzzTest {

namespace {

using Harness = GameSessionHarness;

constexpr double kStep = 0.05;

// One row of the call table: its registered class and the wire forms of its arguments.
struct CallRow {
  const ClassInfo* cls = nullptr;
  std::string name;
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
    row.name = r.cls;
    row.target = r.target;
    row.bClientMaySend = r.clientMaySend;
    row.bUnknownForms = r.args == "?";
    if (!r.args.empty() && !row.bUnknownForms) row.forms = splitTopLevel(r.args, ',');
    out.push_back(row);
  }
  return out;
}

// A hostile value of a numeric wire form: the integer forms take integer,
// the float forms real.
struct HostileValue {
  int64_t integer = 0;
  float real = 0.0f;
};

bool isIntegerForm(const std::string& form) { return form == "VarInt" || form == "UVarInt" || form == "Word"; }
bool isFloatForm(const std::string& form) {
  return form == "Float16" || form == "Float16OfDouble" || form == "PointXY" || form == "Float32" ||
         form == "DoubleAsFloat";
}

// The extremes of a form: far below 0 (a level such as -524520558 among
// them), just below 0, far above any level, count, index or size of the game,
// and the floats that are no number, endless or the largest.
std::vector<HostileValue> hostileValuesOf(const std::string& form) {
  std::vector<HostileValue> out;
  if (form == "VarInt") {
    for (int64_t v : {int64_t(-INT32_MAX), int64_t(-524520558), int64_t(-65536), int64_t(-2), int64_t(-1),
                      int64_t(1000), int64_t(65536), int64_t(1) << 24, int64_t(INT32_MAX)})
      out.push_back({v, 0.0f});
  } else if (form == "UVarInt") {
    for (int64_t v : {int64_t(1000), int64_t(65536), int64_t(1) << 24, int64_t(INT32_MAX)}) out.push_back({v, 0.0f});
  } else if (form == "Word") {
    for (int64_t v : {int64_t(0xFFFFFFFF), int64_t(0x80000000), int64_t(0x7FFFFFFF), int64_t(65536)})
      out.push_back({v, 0.0f});
  } else if (isFloatForm(form)) {
    const bool bHalf = form == "Float16" || form == "Float16OfDouble" || form == "PointXY";
    const float largest = bHalf ? 65504.0f : std::numeric_limits<float>::max();
    for (float v : {largest, -largest, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
      out.push_back({0, v});
  }
  return out;
}

// One hostile call: the row, the argument and its value.
struct HostileCase {
  const CallRow* row = nullptr;
  size_t index = 0;
  HostileValue value;
};

// Every hostile value of every numeric argument of the rows, in the seed's
// order: the integer arguments (levels, counts, indices and sizes) first,
// then the float ones.
std::vector<HostileCase> hostileCases(const std::vector<const CallRow*>& rows, std::mt19937& rng) {
  std::vector<HostileCase> integers, floats;
  for (const CallRow* row : rows)
    for (size_t k = 0; k < row->forms.size(); ++k)
      for (const HostileValue& v : hostileValuesOf(row->forms[k]))
        (isIntegerForm(row->forms[k]) ? integers : floats).push_back({row, k, v});
  std::shuffle(integers.begin(), integers.end(), rng);
  std::shuffle(floats.begin(), floats.end(), rng);
  integers.insert(integers.end(), floats.begin(), floats.end());
  return integers;
}

std::string describe(const HostileCase& c) {
  const std::string& form = c.row->forms[c.index];
  return c.row->name + " argument " + std::to_string(c.index) + " (" + form + ") = " +
         (isIntegerForm(form) ? std::to_string(c.value.integer) : std::to_string(c.value.real));
}

// Random values of the wire forms, and objects of the receiving side.
class Forger {
 public:
  Forger(std::mt19937& rng, NetRole& receiver) : rng(rng), receiver(receiver) {}

  uint32_t pick(uint32_t n) { return n ? uint32_t(rng() % n) : 0; }
  bool chance(int percent) { return int(rng() % 100) < percent; }

  int32_t anInt() {
    if (bSane) return int32_t(pick(21));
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
    if (bSane) return float(int32_t(pick(2001)) - 1000) * 0.1f;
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

  // The value of a numeric wire form forced to the hostile value.
  void writeForced(Packet& p, const std::string& form, const HostileValue& value) {
    if (form == "VarInt") {
      int32_t v = int32_t(value.integer);
      p.doVarInt(&v);
    } else if (form == "UVarInt") {
      uint32_t v = uint32_t(value.integer) & 0x7FFFFFFFu;
      p.doUVarInt(&v);
    } else if (form == "Word") {
      uint32_t v = uint32_t(value.integer);
      p.doU32(&v);
    } else if (form == "Float16" || form == "Float16OfDouble") {
      float v = value.real;
      p.doFloat16(&v);
    } else if (form == "PointXY") {
      float x = value.real, y = chance(50) ? value.real : aFloat();
      p.doFloat16(&x);
      p.doFloat16(&y);
    } else if (form == "Float32") {
      uint32_t bits = std::bit_cast<uint32_t>(value.real);
      p.doU32(&bits);
    } else if (form == "DoubleAsFloat") {
      double v = double(value.real);
      p.doDoubleAsFloat(&v);
    } else {
      write(p, form);
    }
  }

  // A remote-call command of the row: its class, a target and its arguments;
  // the argument at forcedIndex, when given, takes the hostile value.
  void writeCall(Packet& p, const CallRow& row, QelBase* target, size_t forcedIndex = SIZE_MAX,
                 const HostileValue& value = {}) {
    uint8_t code = 3;
    p.doBits(&code, 2);
    const ClassInfo* c = row.cls;
    p.doClassID(&c);
    p.doPointer2(&target);
    for (size_t k = 0; k < row.forms.size(); ++k) {
      if (k == forcedIndex) writeForced(p, row.forms[k], value);
      else write(p, row.forms[k]);
    }
  }
  void writeCall(Packet& p, const CallRow& row) { writeCall(p, row, anObject(row.target, 5)); }

  // Small numbers only: the calls that follow a hostile value use what it set.
  bool bSane = false;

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

// The rows by the class of their targets.
std::map<std::string, std::vector<const CallRow*>> rowsByTarget(const std::vector<CallRow>& rows) {
  std::map<std::string, std::vector<const CallRow*>> out;
  for (const CallRow& r : rows) out[r.target].push_back(&r);
  return out;
}

const CallRow* rowNamed(const std::vector<CallRow>& rows, const std::string& name) {
  for (const CallRow& r : rows)
    if (r.name == name) return &r;
  return nullptr;
}

// What a side may add to its memory in a hostile-value run: far more than a
// session of the game holds, far less than a step that allocates without end.
constexpr uint64_t kMemoryBudget = uint64_t(1) << 30;
// Frames after each payload: a second's worth of refused calls stays under
// the count that makes a client leave its server, so sessions last.
constexpr int kFramesPerPayload = 5;

// Each hostile case in turn, as calls from one side into the other (a
// client's into the server, or the server's into client 0), each followed by
// up to two calls of its target's class with small numbers and, on a
// client, a wave's set-up (which tops every ship up by one power-up per
// missing level); the receiver's memory is checked after each.
void runHostileValues(const FuzzRun& fuzz, const std::vector<CallRow>& rows, bool bIntoServer) {
  std::mt19937 rng(fuzz.seed());
  setGameRandomSeed(fuzz.seed());
  std::vector<const CallRow*> sent;
  for (const CallRow& r : rows)
    if (!bIntoServer || r.bClientMaySend) sent.push_back(&r);
  const std::vector<HostileCase> cases = hostileCases(sent, rng);
  ASSERT_FALSE(cases.empty());
  const auto byTarget = rowsByTarget(rows);
  const CallRow* setState = rowNamed(rows, "RPC_QelBase_setState");
  const CallRow* onStateChange = rowNamed(rows, "RPC_GameController_onStateChange");
  ASSERT_TRUE(setState && onStateChange);

  const MemoryCap cap(kMemoryBudget);
  Tally tally;
  int roundInSession = 0;
  std::unique_ptr<Harness> h;
  for (int round = 0; round < fuzz.rounds(); ++round) {
    const bool bLost = h && (bIntoServer ? h->server().getPeerCount() : h->client(0).getPeerCount()) == 0;
    if (!h || bLost || roundInSession == 300) {
      h.reset();
      h = startedGame(rng);
      roundInSession = 0;
      ++tally.sessions;
    }
    ++roundInSession;
    NetRole& receiver = bIntoServer ? h->serverRole() : h->clientRole(0);
    PeerLink* from =
        bIntoServer ? clientNodeOnServer(receiver, h->client(0).hostUID) : serverNodeOf(h->clientRole(0));
    ASSERT_NE(from, nullptr);
    const HostileCase& c = cases[size_t(round) % cases.size()];
    Forger forger(rng, receiver);
    Packet payload(PACKET_NETWORK, 1 << 17);
    QelBase* target = forger.anObject(c.row->target, 0);
    forger.writeCall(payload, *c.row, target, c.index, c.value);
    forger.bSane = true;
    const auto followers = byTarget.find(c.row->target);
    for (int k = int(rng() % 3); k > 0 && followers != byTarget.end(); --k) {
      const CallRow* next = followers->second[rng() % followers->second.size()];
      if (!bIntoServer || next->bClientMaySend) forger.writeCall(payload, *next, target);
    }
    if (!bIntoServer) {
      QelBase* controller = forger.anObject("GameController", 0);
      forger.writeCall(payload, *setState, controller, 0, {GameWorld::GAMESTATE_WAVE_SETUP, 0.0f});
      forger.writeCall(payload, *onStateChange, controller);
    }
    ++tally.payloads;
    try {
      if (feed(*h, receiver, from, payload)) ++tally.taken;
      else ++tally.refused;
      h->runFrames(kFramesPerPayload);
    } catch (const std::bad_alloc&) {
      FAIL() << "the address space ran out after " << describe(c) << " in round " << round;
    }
    const std::string over = cap.check();
    ASSERT_EQ(over, "") << "after " << describe(c) << " in round " << round;
  }
  h.reset();
  EXPECT_EQ(THEROLE, nullptr);
  EXPECT_GT(tally.taken, 0);
  EXPECT_GT(tally.refused, 0);
  std::fprintf(stderr, "%zu hostile values; sessions %d, payloads %d: %d taken, %d refused; %llu MB held at the end\n",
               cases.size(), tally.sessions, tally.payloads, tally.taken, tally.refused,
               static_cast<unsigned long long>(MemoryCap::residentBytes() >> 20));
}

TEST_F(GameCallFuzz, HostileValuesOfEveryNumericArgumentFromAServerIntoAClient) {
  const FuzzRun fuzz(20260519u, 1300);
  runHostileValues(fuzz, callRows(), false);
}

TEST_F(GameCallFuzz, HostileValuesOfEveryNumericArgumentFromAClientIntoTheServer) {
  const FuzzRun fuzz(20260520u, 400);
  runHostileValues(fuzz, callRows(), true);
}

} // namespace

}  // namespace GameCallFuzzTest

#pragma once
// A network subsystem on an engine clock that the tests move, a log file to
// look into, hosts that record what reaches their role, and builders for the
// datagrams that a peer might send.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/GameRandom.h"
#include "base/Logger.h"
#include "base/NetAddress.h"
#include "base/StringUtils.h"
#include "net/EmulatedPacket.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"
#include "net/Node.h"
#include "net/QelNetwork.h"
#include "object/Packet.h"
#include "support/object/PacketTestUtil.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TestUtf.h"

inline double g_netNow = 0.0;
inline double fakeNetTime() { return g_netNow; }

inline std::vector<UString> g_consoleLines;
inline void captureConsole(const UString& line) { g_consoleLines.push_back(line); }

inline const NetAddress LOOPBACK_ANY_PORT(NetAddress::LOOPBACK_ADDRESS, 0);

// A host whose role records what the transport tells it.
class TestHost : public NetHost {
 public:
  TestHost(bool bServer, const UString& name = u"Player", int peers = 4, const UString& product = u"ZK5",
           double productVersion = 5.0)
      : NetHost(2, bServer, product, productVersion, name) {
    adoptConnection(std::make_unique<NetConnection>(LOOPBACK_ANY_PORT));
    maxPeers = peers;
    if (bServer) hostUID = 0x5E4E4001u;
  }
  ~TestHost() override = default;

  void onConnect(Node* node) override { connected.push_back(node->name); }
  void onDisconnect(Node* node) override { disconnected.push_back(node->name); }
  void processPacket(Packet& payload) override {
    payloads.emplace_back(payload.buffer, payload.buffer + payload.getLength());
  }
  void onFailure(const UString& text) override { failures.push_back(text); }
  void flushOutgoing() override { ++flushes; }

  const NetAddress& address() const { return connection->address; }
  Node* firstNode() const {
    const std::vector<Node*> list = getNodes();
    return list.empty() ? nullptr : list.front();
  }
  int nodeCount() const { return int(getNodes().size()); }

  std::vector<UString> connected;
  std::vector<UString> disconnected;
  std::vector<UString> failures;
  std::vector<Bytes> payloads;
  int flushes = 0;
};

// The subsystem, a fresh log and a clock at 100 s; the game random generator
// starts from the same seed in every test.
class TransportTest : public ::testing::Test {
 protected:
  TransportTest() : dataHome("XDG_DATA_HOME", root.path().c_str()), headless("ZK5_HEADLESS", "1") {}

  void SetUp() override {
    logger = std::make_unique<Logger>();
    network = std::make_unique<QelNetwork>();
    network->setTimeSource(&fakeNetTime);
    g_netNow = 100.0;
    gameRandomSeed = 12345;
    g_consoleLines.clear();
    NetHost::consolePrint = &captureConsole;
  }
  void TearDown() override {
    NetHost::consolePrint = savedConsole;
    network.reset();
    logger.reset();
  }

  std::string logText() const {
    std::ifstream in(toUtf8(getLogPath()), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // The log holds a line that ends with this text.
  bool logHas(const std::string& text) const { return logText().find(text + "\r\n") != std::string::npos; }
  bool consoleHas(const UString& text) const {
    for (const UString& line : g_consoleLines)
      if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0)
        return true;
    return false;
  }

  // Lets a datagram arrive at the host's connection as if the sender had sent it.
  void inject(TestHost& host, const Bytes& bytes, const NetAddress& from) {
    ASSERT_TRUE(host.connection->isEmulated());
    network->queueEmulatedPacket(bytes.data(), int32_t(bytes.size()), from, host.address());
  }
  // The emulated datagrams waiting for that receiver.
  std::vector<Bytes> queuedFor(const NetAddress& receiver) {
    std::vector<Bytes> out;
    for (BasicLink* c = network->emulatedQueue.pFirstChild; c; c = c->pNext) {
      auto* packet = static_cast<EmulatedPacket*>(c);
      if (sameNetAddress(packet->to, receiver)) out.emplace_back(packet->data.get(), packet->data.get() + packet->length);
    }
    return out;
  }

  TempFolder root;
  ScopedEnv dataHome;
  ScopedEnv headless;
  NetHost::ConsolePrint savedConsole = NetHost::consolePrint;
  std::unique_ptr<Logger> logger;
  std::unique_ptr<QelNetwork> network;
};

// Sends the bytes as one datagram from the connection.
inline void sendBytes(NetConnection& from, const Bytes& bytes, const NetAddress& to) {
  Packet p(PACKET_NETWORK, int32_t(bytes.size()));
  Bytes copy = bytes;
  p.doBytes(copy.data(), int32_t(copy.size()));
  from.sendRaw(p, to);
}

// Services the hosts until the condition holds: loopback delivery is quick but
// not synchronous. At most a second of real time.
template <class Condition>
bool serviceUntil(std::initializer_list<NetHost*> hosts, Condition condition) {
  for (int i = 0; i < 1000; ++i) {
    for (NetHost* host : hosts) host->serviceIncoming();
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Services the hosts a few times, for emulated and loopback connections alike.
inline void serviceAll(std::initializer_list<NetHost*> hosts) {
  for (int i = 0; i < 3; ++i) {
    for (NetHost* host : hosts) host->serviceIncoming();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Takes the next datagram off the connection without handling it.
inline bool dropNextDatagram(NetConnection& connection) {
  for (int i = 0; i < 1000; ++i) {
    if (connection.receive()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

inline Bytes payloadBytes(int32_t n, uint32_t seed = 1) {
  Bytes b(static_cast<size_t>(n));
  for (int32_t k = 0; k < n; ++k) b[size_t(k)] = uint8_t((uint32_t(k) * 2654435761u + seed) >> 13);
  return b;
}

// A payload packet as a role writes it.
inline std::unique_ptr<Packet> payloadOf(const Bytes& bytes) {
  auto p = std::make_unique<Packet>(PACKET_NETWORK, int32_t(bytes.size()));
  Bytes copy = bytes;
  p->doBytes(copy.data(), int32_t(copy.size()));
  return p;
}

// The fields of a sequenced datagram.
struct Sequenced {
  uint32_t uid = 0;
  uint32_t sequence = 0;
  bool bContinued = false;
  uint32_t ack = 0;
  std::vector<uint32_t> resends;
  uint32_t pieceLength = 0;
  uint32_t check = 0;
  Bytes piece;
  bool bError = false;
};

inline Sequenced parseSequenced(const Bytes& bytes) {
  Sequenced s;
  auto p = readerOf(bytes);
  p->doU32(&s.uid);
  p->doUVarInt(&s.sequence);
  p->doBoolean(&s.bContinued);
  p->doUVarInt(&s.ack);
  while (p->remaining() > 0 && !p->hasError()) {
    bool bPiece = false;
    p->doBoolean(&bPiece);
    if (!bPiece) {
      uint32_t r = 0;
      p->doUVarInt(&r);
      s.resends.push_back(r);
      continue;
    }
    p->doUVarInt(&s.pieceLength);
    p->doU32(&s.check);
    s.piece.resize(s.pieceLength);
    p->doBytes(s.piece.data(), int32_t(s.pieceLength));
  }
  s.bError = p->hasError();
  return s;
}

// Writes the datagrams a peer might send, well-formed or not.
class DatagramWriter {
 public:
  DatagramWriter() : p(std::make_unique<Packet>(PACKET_NETWORK, 8192)) {}
  // A sequenced datagram's head.
  static DatagramWriter sequenced(uint32_t uid, uint32_t sequence, bool bContinued, uint32_t ack) {
    DatagramWriter w;
    w.u32(uid);
    w.p->doUVarInt(&sequence);
    w.p->doBoolean(&bContinued);
    w.p->doUVarInt(&ack);
    return w;
  }
  static DatagramWriter connection(uint32_t command) {
    DatagramWriter w;
    w.u32(Node::CONNECTION_MARKER);
    w.u32(command);
    return w;
  }
  DatagramWriter& u32(uint32_t v) {
    p->doU32(&v);
    return *this;
  }
  DatagramWriter& text(const UString& s) {
    UString copy = s;
    p->doUString(&copy);
    return *this;
  }
  DatagramWriter& version(double v) {
    p->doDoubleAsFloat(&v);
    return *this;
  }
  DatagramWriter& resend(uint32_t sequence) {
    bool bPiece = false;
    p->doBoolean(&bPiece);
    p->doUVarInt(&sequence);
    return *this;
  }
  // A piece with its true length and check unless told otherwise.
  DatagramWriter& piece(const Bytes& bytes, int64_t length = -1, int64_t check = -1) {
    bool bPiece = true;
    p->doBoolean(&bPiece);
    uint32_t n = uint32_t(length < 0 ? int64_t(bytes.size()) : length);
    p->doUVarInt(&n);
    Packet crc(PACKET_NETWORK, int32_t(bytes.size()));
    Bytes copy = bytes;
    crc.doBytes(copy.data(), int32_t(copy.size()));
    uint32_t word = check < 0 ? crc.doCRC32(0, int32_t(bytes.size())) : uint32_t(check);
    p->doU32(&word);
    p->doBytes(copy.data(), int32_t(copy.size()));
    return *this;
  }
  Bytes bytes() const { return bytesOf(*p); }

 private:
  std::unique_ptr<Packet> p;
};

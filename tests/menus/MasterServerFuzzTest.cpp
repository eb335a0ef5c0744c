// The master server's replies to an Internet session, forged: every message
// type (and types that do not exist) with fields of any value, cut short or
// followed by more bytes, from the master server's address into a session
// that registers, waits for a match or plays. The session manager may stop,
// try again or go on, but the program neither ends nor reads out of bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "base/GameRandom.h"
#include "base/NetAddress.h"
#include "base/StringUtils.h"
#include "engine/ContextManager.h"
#include "menus/MenuFixture.h"
#include "net/NetConnection.h"
#include "object/Packet.h"
#include "plat/Clock.h"
#include "plat/Sockets.h"
#include "session/ContextNetManager.h"
#include "session/MyGlobal.h"
#include "support/FuzzRun.h"

namespace MasterServerFuzzTest {

namespace {

int64_t g_clockNs = 0;
int64_t testClock() { return g_clockNs; }

class MasterServerFuzz : public menutest::MenuFixture {
 protected:
  void SetUp() override {
    g_clockNs = 1'000'000'000;
    plat::setClockSource(&testClock);
    MenuFixture::SetUp();
    for (plat::SocketHandle* s : {&master}) {
      ASSERT_EQ(plat::openUdpSocket(*s), 0);
      ASSERT_EQ(plat::bindSocket(*s, NetAddress(NetAddress::LOOPBACK_ADDRESS, 0).getSockAddr()), 0);
    }
    plat::SocketAddress bound;
    ASSERT_EQ(plat::getLocalAddress(master, bound), 0);
    theGlobal->gameConfiguration.masterServer = NetAddress(NetAddress::LOOPBACK_ADDRESS, bound.port);
  }
  void TearDown() override {
    theGlobal->gameConfiguration.masterServer = NetAddress();
    plat::closeSocket(master);
    MenuFixture::TearDown();
    plat::setClockSource(nullptr);
  }
  void step() {
    g_clockNs += int64_t(kStep * 1e9);
    frame();
  }
  bool isOnStack(const Context* c) const {
    for (BasicLink* l = manager().pFirstChild; l; l = l->pNext)
      if (l == c) return true;
    return false;
  }
  // The bytes to the manager's connection, from the master server.
  void send(const ContextNetManager* m, const Packet& reply) const {
    if (!m->connection) return;
    const NetAddress to(NetAddress::LOOPBACK_ADDRESS, m->connection->address.getPort());
    EXPECT_EQ(plat::sendTo(master, reply.buffer, size_t(reply.getLength()), to.getSockAddr()), 0);
  }

  plat::SocketHandle master = plat::INVALID_SOCKET_HANDLE;
};

// A reply of a random type with random fields of the forms the types carry.
std::unique_ptr<Packet> forgedReply(std::mt19937& rng) {
  auto p = std::make_unique<Packet>(PACKET_NETWORK, 8192);
  int32_t type = rng() % 8 == 0 ? int32_t(rng() % 200) - 100 : int32_t(rng() % 5);
  p->doVarInt(&type);
  const auto aFloat = [&rng]() -> double {
    switch (rng() % 6) {
      case 0: return std::nan("");
      case 1: return std::numeric_limits<double>::infinity() * (rng() % 2 ? 1 : -1);
      case 2: return 0.0;
      case 3: return -double(rng() % 1000);
      case 4: return 1e30;
      default: return double(rng() % 100000) * 0.01;
    }
  };
  const int fields = int(rng() % 6);
  for (int k = 0; k < fields; ++k) {
    switch (rng() % 6) {
      case 0: {
        bool b = rng() % 2;
        p->doBoolean(&b);
        break;
      }
      case 1: {
        // A peer: loopback, nothing, broadcast or any address, any port.
        const uint32_t addresses[] = {NetAddress::LOOPBACK_ADDRESS, 0u, 0xFFFFFFFFu, uint32_t(rng())};
        NetAddress a(addresses[rng() % 4], int(rng() % 65536));
        p->doAddress(&a);
        break;
      }
      case 2: {
        V3 v{float(aFloat()), float(aFloat()), float(aFloat())};
        p->doVector16(&v);
        break;
      }
      case 3: {
        double d = aFloat();
        p->doDoubleAsFloat(&d);
        break;
      }
      case 4: {
        UString text;
        const int n = int(rng() % 300);
        for (int i = 0; i < n; ++i) text.push_back(char16_t(rng() % 4 == 0 ? 0x1E : 0x20 + rng() % 0x3000));
        p->doUString(&text);
        break;
      }
      default: {
        uint32_t w = rng();
        p->doU32(&w);
        break;
      }
    }
  }
  // Cut short now and then.
  if (rng() % 5 == 0 && p->getLength() > 1) {
    auto cut = std::make_unique<Packet>(PACKET_NETWORK, 8192);
    cut->doBytes(p->buffer, int32_t(rng() % uint32_t(p->getLength())));
    return cut;
  }
  return p;
}

TEST_F(MasterServerFuzz, ForgedRepliesNeverEndTheProgram) {
  const FuzzRun fuzz(20260525u, 400);
  std::mt19937 rng(fuzz.seed());
  setGameRandomSeed(fuzz.seed());
  ContextNetManager* m = nullptr;
  int sessions = 0, stopped = 0, played = 0, matching = 0;
  for (int round = 0; round < fuzz.rounds(); ++round) {
    if (!m || !isOnStack(m) || m->state == ContextNetManager::STATE_STOP || round % 40 == 0) {
      if (m && isOnStack(m)) {
        stopped += m->state == ContextNetManager::STATE_STOP;
        manager().BasicLink::removeChild(m);
        manager().activeContext = manager().topContext = nullptr;
        delete m;
      }
      m = new ContextNetManager(ContextNetManager::GAME_INTERNET);
      manager().addContext(m);
      ++sessions;
    }
    send(m, *forgedReply(rng));
    const int frames = 1 + int(rng() % 4);
    for (int k = 0; k < frames && isOnStack(m); ++k) step();
    played += isOnStack(m) && m->state == ContextNetManager::STATE_PLAY;
    matching += isOnStack(m) && m->state != ContextNetManager::STATE_REGISTERING && m->state != ContextNetManager::STATE_STOP;
  }
  if (m && isOnStack(m)) {
    manager().BasicLink::removeChild(m);
    manager().activeContext = manager().topContext = nullptr;
    delete m;
  }
  // Replies moved sessions on: some stopped on an error, some went past the registration.
  EXPECT_GT(stopped, fuzz.scaled(2));
  EXPECT_GT(matching, fuzz.scaled(20));
  std::fprintf(stderr, "sessions %d, stopped %d, rounds past the registration %d, in play %d\n", sessions, stopped,
               matching, played);
}

} // namespace

}  // namespace MasterServerFuzzTest

// Damaged, truncated and random payloads into a client role and a server role
// of a running session: the program must neither end nor read or write out of
// bounds (the sanitizer build checks that); a payload it cannot take drops the
// peer that sent it, and the roles go on.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "base/GameRandom.h"
#include "engine/Qel.h"
#include "net/NetTestObjects.h"
#include "net/Node.h"
#include "object/EngineHooks.h"
#include "object/RuntimeClassManager.h"
#include "support/EngineTestSupport.h"
#include "support/file/TestCore.h"
#include "support/FuzzRun.h"
#include "support/net/LockstepHarness.h"
#include "support/object/PacketTestUtil.h"

namespace RoleFuzzTest {

namespace {

void mutate(std::vector<uint8_t>& bytes, std::mt19937& rng) {
  const int kind = int(rng() % 7);
  const size_t n = bytes.size();
  switch (kind) {
    case 0:
      if (n) bytes[rng() % n] ^= uint8_t(1u << (rng() % 8));
      break;
    case 1:
      if (n) bytes[rng() % n] = uint8_t(rng());
      break;
    case 2:
      bytes.resize(n ? rng() % n : 0);
      break;
    case 3:
      bytes.insert(bytes.begin() + long(n ? rng() % (n + 1) : 0), uint8_t(rng()));
      break;
    case 4:
      if (n) bytes.erase(bytes.begin() + long(rng() % n));
      break;
    case 5:
      for (int k = int(rng() % 8); k >= 0; --k) bytes.push_back(uint8_t(rng()));
      break;
    default:
      bytes.resize(rng() % 48);
      for (uint8_t& b : bytes) b = uint8_t(rng());
      break;
  }
}

std::unique_ptr<Packet> randomPayload(std::mt19937& rng) {
  Bytes bytes(rng() % 40);
  for (uint8_t& b : bytes) b = uint8_t(rng());
  return readerOf(bytes);
}

// Sessions run inside an engine state, as in the game: spawned classes may
// read the engine's state when they are made.
class RoleFuzz : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<TestCore>(TestCore::NO_FILE_MANAGER);
    RuntimeClassManager::getInstance()->buildClassArray();
  }
  void TearDown() override { engine.reset(); }

  TestDataFolder data;
  ScopedEnv headless{"ZK5_HEADLESS", "1"};
  std::unique_ptr<TestCore> engine;
};

TEST_F(RoleFuzz, DamagedPayloadsIntoClientsAndServers) {
  const FuzzRun fuzz(20240613u, 150);
  std::mt19937 rng(fuzz.seed());
  // The UIDs and host identities come from the game generator, which the
  // engine seeded from the clock: the seed decides them too.
  setGameRandomSeed(fuzz.seed());
  int mutated = 0, clientDrops = 0, serverDrops = 0, randomRejected = 0;
  for (int session = 0; session < fuzz.rounds(); ++session) {
    LockstepHarness::Options two;
    two.clients = 2;
    LockstepHarness h([] { return new TestRoot(); }, two);
    h.start();
    static_cast<TestRoot*>(h.server().root)->bStepping = true;
    // What the server sends to client 0, and what client 1 sends to the server.
    h.serverEnd(0).filter = [&](std::vector<uint8_t>& bytes) {
      if (rng() % 12 == 0) {
        mutate(bytes, rng);
        ++mutated;
      }
    };
    h.clientEnd(1).filter = [&](std::vector<uint8_t>& bytes) {
      if (rng() % 6 == 0) mutate(bytes, rng);
    };
    for (int tick = 0; tick < 150; ++tick) {
      h.runNetTicks(1);
      h.compare();  // the comparison copes with damaged worlds too
      if (!h.clientEnd(1).isOpen()) continue;
      // Client 1 sends calls of its own.
      if (auto* root = static_cast<TestRoot*>(h.client(1).root); root && root->getSpinnerCount() > 0) {
        Spinner* s = root->getSpinner(int32_t(rng() % uint32_t(root->getSpinnerCount())));
        h.asClient(1, [&] { s->push(int32_t(rng() % 5)); });
      }
      // Random payloads straight into each role, from its own peer.
      if (h.clientEnd(0).isOpen() && rng() % 4 == 0) {
        auto p = randomPayload(rng);
        h.asClient(0, [&] { randomRejected += h.client(0).processPacket(*p, h.clientEnd(0).node()) ? 0 : 1; });
      }
      if (h.serverEnd(1).isOpen() && rng() % 4 == 0) {
        auto p = randomPayload(rng);
        h.asServer([&] { randomRejected += h.server().processPacket(*p, h.serverEnd(1).node()) ? 0 : 1; });
      }
    }
    clientDrops += h.clientEnd(0).isOpen() ? 0 : 1;
    serverDrops += h.serverEnd(1).isOpen() ? 0 : 1;
    EXPECT_EQ(THEROLE, nullptr);
  }
  // The damage was found, and not every damaged payload was refused.
  EXPECT_GT(clientDrops, fuzz.scaled(30));
  EXPECT_GT(serverDrops, fuzz.scaled(30));
  EXPECT_GT(randomRejected, fuzz.scaled(100));
  EXPECT_GT(mutated, clientDrops + fuzz.scaled(5));
}

} // namespace

}  // namespace RoleFuzzTest

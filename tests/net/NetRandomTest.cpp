// The synchronised generator: the standard Mersenne Twister sequence, the
// draws that take no number, and the rule that only code running on both
// sides may draw.

#include <gtest/gtest.h>

#include <cstdint>

#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "net/NetTestObjects.h"
#include "object/EngineHooks.h"

namespace NetRandomTest {

namespace {

constexpr int FATAL = 255;  // ErrorManager ends the process with status -1

class NetRandomTest : public NetTest {
 protected:
  // A server role inside a body that runs on both sides.
  void SetUp() override {
    NetTest::SetUp();
    role = new BareRole(true);
    role->bExecutesOnServer = role->bExecutesOnClient = true;
  }
  void TearDown() override {
    delete role;
    NetTest::TearDown();
  }
  NetRole* role = nullptr;
};

TEST_F(NetRandomTest, TheStandardSequence) {
  NetRandom seeded;
  seeded.seed(5489);
  EXPECT_EQ(seeded.next(), 3499211612u);
  EXPECT_EQ(seeded.next(), 581869302u);
  EXPECT_EQ(seeded.next(), 3890346734u);
  // An unseeded generator behaves as seeded with 5489.
  NetRandom unseeded;
  EXPECT_EQ(unseeded.index, NetRandom::UNSEEDED);
  EXPECT_EQ(unseeded.next(), 3499211612u);
  // The 10000th output of the standard generator, across many regenerations.
  NetRandom far;
  far.seed(5489);
  uint32_t v = 0;
  for (int k = 0; k < 10000; ++k) v = far.next();
  EXPECT_EQ(v, 4123659995u);
  // A restored record with an index that cannot be right starts again from the default seed.
  NetRandom damaged;
  damaged.index = -7;
  EXPECT_EQ(damaged.next(), 3499211612u);
}

TEST_F(NetRandomTest, DrawsThatTakeNoNumber) {
  NetRandom& r = role->netRandom;
  r.seed(5489);
  EXPECT_EQ(r.getI(0), 0u);
  EXPECT_EQ(r.getF(0.0f), 0.0f);
  EXPECT_EQ(r.index, NetRandom::N);  // nothing drawn yet
  EXPECT_EQ(r.getI(1), 0u);
  EXPECT_EQ(r.index, 1);  // one number drawn
  EXPECT_EQ(r.getI(1000), 581869302u % 1000);
  // 3890346734 / (2^32 - 1) of 10.
  EXPECT_FLOAT_EQ(r.getF(10.0f), float(3890346734.0 * 10.0 / 4294967295.0));
  for (int k = 0; k < 1000; ++k) {
    const float f = r.getF(0.25f);
    EXPECT_GE(f, 0.0f);
    EXPECT_LT(f, 0.25f);
  }
}

TEST_F(NetRandomTest, DrawingOutsideBothSidesCodeIsFatal) {
  const char* message = "Statement: THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient";
  // A server-only handler, also on the server.
  EXPECT_EXIT(
      {
        role->bExecutesOnClient = false;
        role->netRandom.getI(6);
      },
      testing::ExitedWithCode(FATAL), message);
  EXPECT_EXIT(
      {
        role->bExecutesOnServer = false;
        role->netRandom.getF(1.0f);
      },
      testing::ExitedWithCode(FATAL), message);
  EXPECT_EXIT(
      {
        NetRandom r;
        ::ReplicationRole::current = nullptr;
        r.getI(6);
      },
      testing::ExitedWithCode(FATAL), message);
}

} // namespace

}  // namespace NetRandomTest

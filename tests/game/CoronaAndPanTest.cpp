// The key corona's life and the key gate of the enemies' tick; the frying
// pan's orbit, angle wrap and swing, and its tick without an owner.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/GameRandom.h"
#include "gfx/Texture.h"
#include "net/NetRole.h"
#include "object/ReplicationRole.h"
#include "enemies/Corona.h"
#include "enemies/Enemy.h"
#include "ship/FryingPan.h"
#include "rpc/FryingPanRPCTable.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "SoloServerFixture.h"

namespace CoronaAndPanTest {

namespace {

using CoronaAndPan = SoloServerFixture;

TEST_F(CoronaAndPan, ACoronaFadesInShinesFadesOutAndGoesSixteenSecondsAfterItsStart) {
  // Where no role decides, both the rules and the looks run here.
  ASSERT_EQ(ReplicationRole::current, nullptr);
  Corona corona;
  EXPECT_EQ(corona.state, 0);
  // The glow's skin is 32 wide: a width of 64 is twice its size.
  corona.start(64.0f);
  EXPECT_EQ(corona.sizeFactor, 2.0f);
  EXPECT_EQ(corona.state, 1);
  EXPECT_EQ(corona.fade.value, 0.0f);
  // A quarter second is exact in binary floating point, so the sums in t carry no rounding and the
  // comparison with 16.0 further down can be exact.
  constexpr double kStep = 0.25;
  double t = 0.0;
  auto step = [&] {
    t += kStep;
    corona.tick(t, kStep);
  };
  step();
  EXPECT_GT(corona.picture.scale.x, 0.0f);
  EXPECT_LT(corona.picture.scale.x, 2.0f);
  step();
  EXPECT_EQ(corona.fade.value, 1.0f);
  EXPECT_EQ(corona.picture.scale.x, 2.0f);
  EXPECT_EQ(corona.picture.scale.y, 2.0f);
  while (t < Corona::SHINE_TIME) step();
  // The loop stops at t = 15.0, since the four steps below end at 16.0. The first two take the
  // fade from 1 back to 0, the mirror of the two that raised it.
  EXPECT_EQ(corona.state, 2);
  step();
  step();
  EXPECT_EQ(corona.fade.value, 0.0f);
  EXPECT_EQ(corona.picture.scale.x, 0.0f);
  step();
  // At 15.75 the corona is already invisible but still alive; its end follows the clock, not the
  // fade reaching 0.
  EXPECT_FALSE(corona.bDead);
  step();
  EXPECT_EQ(t, 16.0);
  EXPECT_EQ(corona.state, 3);
  EXPECT_TRUE(corona.bDead);
}

TEST_F(CoronaAndPan, ACoronaStateOutOfRangeIsRefused) {
  Corona sent, got;
  // One past 3, the state a corona ends in.
  sent.state = 4;
  Packet w(PACKET_NETWORK, 256);
  sent.netSerializeState(w);
  Packet r(PACKET_NETWORK, 256);
  // Copies the written bytes into a second packet, which must then be rewound so that reading
  // begins at the first of them.
  r.doBytes(w.buffer, w.getLength());
  r.rewindToRead();
  got.netSerializeState(r);
  EXPECT_TRUE(r.hasError());
  // The refused value must not reach the field, which keeps its initial 0.
  EXPECT_EQ(got.state, 0);
}

TEST_F(CoronaAndPan, AKeyCarrierTakesOneCoronaWhenTheGateOpens) {
  // A seed whose next draw is one of the gate's hundred.
  uint32_t seed = 1;
  while (((seed * 214013u + 2531011u) >> 16) % 100 != 0) ++seed;
  server([&] {
    auto& carrier = make<Enemy>();
    carrier.bMayCarryKey = true;
    carrier.coronaSize = 16.0f;
    carrier.setScale(2.0f, 2.0f, 1.0f);
    carrier.setPosition(30.0f, 40.0f, 0.0f);
    auto& plain = make<Enemy>();
    gc->cheatCount = 0;
    // Scheduled and due: not the session's first win.
    gc->nextCoronaTime = -1.0;
    const int32_t keys = gc->waveStats.keysAvailable;
    // The same winning seed goes to both enemies, so only bMayCarryKey can explain why the plain
    // one gets nothing.
    gameRandomSeed = seed;
    plain.tick(0.0, 0.0);
    EXPECT_EQ(plain.getCorona(), nullptr);
    // Set again so that the carrier meets the winning draw whether or not the plain enemy's tick
    // used one up.
    gameRandomSeed = seed;
    carrier.tick(0.0, 0.0);
    Corona* corona = carrier.getCorona();
    // Inside a lambda a failed ASSERT returns from the lambda only, which is enough to keep the
    // lines below from using a null corona.
    ASSERT_NE(corona, nullptr);
    EXPECT_EQ(gc->waveStats.keysAvailable, keys + 1);
    EXPECT_EQ(corona->getParent(), gc->enemyLayerBack);
    EXPECT_EQ(corona->sizeFactor, 1.0f);  // 16 x 2 on a 32-wide skin
    EXPECT_EQ(corona->position, carrier.position);
    // A carrier asks no more once it carries one.
    gc->nextCoronaTime = -1.0;
    gameRandomSeed = seed;
    carrier.tick(0.0, 0.0);
    EXPECT_EQ(carrier.getCorona(), corona);
    EXPECT_EQ(gc->waveStats.keysAvailable, keys + 1);
    corona->release();
    EXPECT_EQ(carrier.getCorona(), nullptr);
  });
}

TEST_F(CoronaAndPan, WithoutAnOwnerOrItsShipAPanDoesNothing) {
  ASSERT_EQ(ReplicationRole::current, nullptr);
  FryingPan pan;
  // With speed and radius set, a tick that went ahead would show: half a second at speed 1 would
  // turn the angle by 0.5.
  pan.spinSpeed = 1.0f;
  pan.orbitRadius = 50.0f;
  const V3 at = pan.position;
  pan.tick(0.0, 0.5);
  PlayerInfo owner;
  pan.local_setPlayerOwner(&owner);
  pan.tick(0.5, 0.5);
  EXPECT_EQ(pan.spinAngle, 0.0f);
  EXPECT_EQ(pan.position, at);
  // The owner is declared after the pan and so is destroyed first; the pan must let go of it
  // before that.
  pan.local_setPlayerOwner(nullptr);
}

TEST_F(CoronaAndPan, APanCirclesItsOwnersShipAndSwingsThroughItsFrames) {
  ASSERT_EQ(ReplicationRole::current, nullptr);
  PlayerObject ship;
  ship.setPosition(100.0f, -20.0f, 0.0f);
  PlayerInfo owner;
  owner.ship.set(&ship);
  FryingPan pan;
  pan.local_setPlayerOwner(&owner);
  pan.orbitRadius = 50.0f;
  // A tick of zero length places the pan without turning it: at angle 0 it lies one radius to the
  // right, 100 + 50 = 150.
  pan.tick(0.0, 0.0);
  EXPECT_EQ(pan.position, V3(150.0f, -20.0f, 0.0f));
  EXPECT_FLOAT_EQ(pan.rotation.z, -1.5707964f);
  // The angle wraps into [0, 2 pi).
  pan.spinSpeed = -1.0f;
  pan.spinAngle = 0.1f;
  pan.tick(0.0, 0.2);
  // 0.1 - 0.2 gives -0.1, which comes back as one full turn less 0.1.
  EXPECT_FLOAT_EQ(pan.spinAngle, 6.2831855f - 0.1f);
  pan.spinSpeed = 20.0f;
  pan.tick(0.0, 1.0);
  // About 6.18 + 20 = 26.18 is more than four full turns, so taking off a single turn would not be
  // enough.
  EXPECT_GE(pan.spinAngle, 0.0f);
  EXPECT_LT(pan.spinAngle, 6.2831855f);
  pan.spinSpeed = 0.0f;
  pan.spinAngle = 0.0f;
  // The offset adds to the angle: a quarter turn puts the pan above the ship, at y = -20 + 50 =
  // 30.
  pan.spinOffset = 1.5707964f;
  pan.tick(0.0, 0.0);
  EXPECT_NEAR(pan.position.x, 100.0f, 1e-4f);
  EXPECT_EQ(pan.position.y, 30.0f);
  // The swing from the first frame to the last and back, once a second.
  const struct {
    float phase;
    size_t frame;
  } frames[] = {{0.0f, 0}, {0.25f, 3}, {0.5f, 7}, {0.75f, 3}, {0.999f, 0}};
  ASSERT_EQ(pan.animSheet->skins.size(), 8u);
  for (const auto& f : frames) {
    // At phase 0.25 the swing is halfway, between frames 3 and 4, and the lower one is shown.
    pan.animPhase = f.phase;
    pan.tick(0.0, 0.0);
    EXPECT_EQ(pan.pSkin, pan.animSheet->skins[f.frame]) << f.phase;
  }
  pan.local_setPlayerOwner(nullptr);
  owner.ship.set(nullptr);
}

TEST_F(CoronaAndPan, TheServerPullsThePansAngleBackOnEveryHundredthSendingFrame) {
  PlayerObject ship;
  PlayerInfo owner;
  owner.ship.set(&ship);
  auto& pan = make<FryingPan>();
  pan.local_setPlayerOwner(&owner);
  pan.spinSpeed = 1.0f;
  const ClassInfo* setSpin = RPC_FryingPan_setSpin::staticClass();
  std::vector<int32_t> sentAt;
  for (int i = 0; i < 230; ++i) {
    h.frame();
    server([&] {
      NetRole& role = h.serverRole();
      const int32_t before = role.rpcCount[setSpin->index];
      pan.tick(0.0, 1.0 / 60);
      // A send outside a net tick is noted as -1, and since -1 % 100 is -1 in C++, the check below
      // fails on it.
      if (role.rpcCount[setSpin->index] != before) sentAt.push_back(role.bNetTick ? role.netTickCount : -1);
    });
  }
  // Without a single send the loop below would pass without checking anything.
  ASSERT_FALSE(sentAt.empty());
  for (int32_t tick : sentAt) EXPECT_EQ(tick % 100, 0) << tick;
  // 230 counts in a row hold at most three multiples of 100, such as 0, 100 and 200.
  EXPECT_LE(sentAt.size(), 3u);
  // The pan was made through the fixture while ship and owner are locals, so the link is cut
  // before they go out of scope.
  pan.local_setPlayerOwner(nullptr);
  owner.ship.set(nullptr);
}

} // namespace

}  // namespace CoronaAndPanTest

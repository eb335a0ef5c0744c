// Keys, plant fruit and popcorn: what each gives its collector, the key's
// frames and its profile key on the collector's own machine only, the
// fruit's curve, sinking, sway and shrinking, and popcorn's leaving fall and
// its checked picture.
#include <gtest/gtest.h>

#include <cmath>

#include "game/SoloServerFixture.h"
#include "object/Packet.h"
#include "pickups/CollectibleKey.h"
#include "pickups/CollectiblePlant.h"
#include "pickups/CollectiblePopcorn.h"
#include "pickups/CollectiblePopcorn1.h"
#include "rpc/CollectiblePlantRPCTable.h"
#include "rpc/CollectiblePopcornRPCTable.h"
#include "support/game/BulletTarget.h"
#include "support/object/PacketTestUtil.h"
#include "world/CurrentProfile.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "world/ProfileData.h"
#include "world/Stats.h"
#include "world/HitSphere.h"

namespace SmallPickupsTest {

namespace {

TEST(SmallPickups, AKeysFrameNeverPassesTheLastEvenAtPhaseOne) {
  const struct {
    float phase;
    int32_t frames, frame;
  } cases[] = {{0.0f, 4, 0}, {0.2499f, 4, 0}, {0.25f, 4, 1}, {0.99f, 4, 3}, {1.0f, 4, 3}, {0.5f, 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(CollectibleKey::frameAt(c.phase, c.frames), c.frame) << c.phase;
}

// The ship's primary sphere of the solo player, on the server.
HitSphere* shipSphere(PlayerInfo* p) {
  PlayerObject* ship = PlayerObject::of(p);
  return ship ? static_cast<HitSphere*>(static_cast<QelBase*>(ship->hitSpheres.pFirstChild)) : nullptr;
}

struct SoloKeys : SoloServerFixture {
  // A key spawned, replicated and collected by the solo player's ship; the
  // profile's key count after the game ran on.
  int32_t keysAfterCollect() {
    const int32_t before = CurrentProfile::get().keys.value;
    CollectibleKey* key = nullptr;
    server([&] {
      key = new CollectibleKey();
      h.serverRole().registerObject(key);
      // Far from the ship, so that only the test's collect takes it.
      key->spawn(V3(-300, 200, 0));
      key->sendNetPostReplicate();
      key->sendNetPostReplicateLate();
      gc->dropLayer->sendAddChild(key);
    });
    h.runFrames(3);
    const int32_t score = player->score;
    server([&] { key->collect(shipSphere(player)); });
    h.runFrames(3);
    pointsGained = player->score - score;
    return CurrentProfile::get().keys.value - before;
  }
  int32_t pointsGained = 0;
};

TEST_F(SoloKeys, TheCollectorsOwnMachineGainsOneKeyButNotOutOfLivesOrInARecording) {
  const int32_t spawned = gc->waveStats.keysSpawned, collected = gc->waveStats.keysCollected;
  // The server's copy adds nothing: the client's, the player's own, adds one.
  EXPECT_EQ(keysAfterCollect(), 1);
  EXPECT_EQ(pointsGained, CollectibleKey::kPoints);
  EXPECT_EQ(gc->waveStats.keysSpawned - spawned, 1);
  EXPECT_EQ(gc->waveStats.keysCollected - collected, 1);
  PlayerInfo* own = nullptr;
  h.asClient(0, [&] { own = h.clientRoot(0)->findSoloPlayerInfo(); });
  ASSERT_NE(own, nullptr);
  player->bOutOfLives = own->bOutOfLives = true;
  EXPECT_EQ(keysAfterCollect(), 0);
  player->bOutOfLives = own->bOutOfLives = false;
  // A machine that watches a recording replays keys won before: none for
  // its viewer.
  const int32_t game = h.clientRole(0).gameType;
  h.clientRole(0).gameType = 4;
  EXPECT_EQ(keysAfterCollect(), 0);
  h.clientRole(0).gameType = game;
  EXPECT_EQ(keysAfterCollect(), 1);
}

struct SmallPickupKinds : SoloServerFixture {
  void SetUp() override {
    SoloServerFixture::SetUp();
    server([&] {
      BulletTarget& t = make<BulletTarget>(V3{0, 0, 0}, 10.0f);
      t.local_setPlayerOwner(player);
      sphere = t.sphere;
    });
  }
  HitSphere* sphere = nullptr;
};

TEST_F(SmallPickupKinds, APlantFruitFliesOutSinksSwaysAndShrinksOverItsLastFifteenPercent) {
  server([&] {
    CollectiblePlant& fruit = make<CollectiblePlant>();
    RPC_CollectiblePlant_spawn::call(&fruit, V3(10, 20, 0), 0.0f, 0.0f, 0xFF336699u);
    EXPECT_GE(fruit.duration, 1.0);
    EXPECT_LT(fruit.duration, 3.0);
    EXPECT_GE(fruit.swayFrequency, 2.0);
    EXPECT_LT(fruit.swayFrequency, 4.0);
    fruit.duration = 2.0;
    fruit.swayPhase = 0.0;
    fruit.swayFrequency = 2.0;
    // Distance 0: only the sinking and the sway move it.
    fruit.tick(1.0, 1.0);
    EXPECT_FLOAT_EQ(fruit.position.y, 20.0f - 64.0f);
    EXPECT_NEAR(fruit.position.x, 10.0f + std::cos(2.0) * 16.0 * 0.5, 1e-4);
    EXPECT_EQ(fruit.scale.x, 1.0f);
    fruit.tick(1.85, 0.85);
    EXPECT_NEAR(fruit.scale.x, 0.5f, 1e-4f);
    EXPECT_FALSE(fruit.bDead);
    // Past its duration the server removes it before any collect test.
    fruit.tick(2.01, 0.16);
    EXPECT_TRUE(fruit.bDead);
    CollectiblePlant& taken = make<CollectiblePlant>();
    RPC_CollectiblePlant_spawn::call(&taken, V3(0, 0, 0), 1.0f, 100.0f, 0xFFFFFFFFu);
    const int32_t score = player->score;
    taken.collect(sphere);
    EXPECT_EQ(player->score - score, CollectiblePlant::kPoints);
  });
}

TEST_F(SmallPickupKinds, PopcornFallsWithoutBouncingAndGivesAFoodThePlainOneOnePointAndNone) {
  server([&] {
    const struct {
      bool bPlain;
      int32_t points, food;
    } cases[] = {{false, 1000, 1}, {true, 1, 0}};
    for (const auto& c : cases) {
      CollectiblePopcorn& corn = c.bPlain ? make<CollectiblePopcorn1>() : make<CollectiblePopcorn>();
      RPC_CollectiblePopcorn_spawn::call(&corn, V3(5, 5, 0), 0.5f);
      EXPECT_FALSE(corn.bBounce);
      EXPECT_EQ(corn.scale.x, 0.5f);
      EXPECT_GE(corn.popcornFrame, 0);
      EXPECT_LT(corn.popcornFrame, 4);
      const float speed = corn.velocity.length();
      EXPECT_GE(speed, 100.0f);
      EXPECT_LT(speed, 300.0f);
      EXPECT_GE(std::fabs(corn.spinSpeed), 0.25f);
      EXPECT_LT(std::fabs(corn.spinSpeed), 1.0f);
      player->food = 0;
      const int32_t score = player->score;
      corn.collect(sphere);
      EXPECT_EQ(player->score - score, c.points) << c.bPlain;
      EXPECT_EQ(player->food, c.food) << c.bPlain;
    }
  });
}

TEST_F(SmallPickupKinds, APopcornPictureOutsideTheSheetFromAPeerSpoilsTheState) {
  server([&] {
    for (int32_t frame : {3, 4, -1}) {
      CollectiblePopcorn sent;
      sent.popcornFrame = frame;
      Packet w(PACKET_NETWORK, 256);
      sent.netSerializeState(w);
      CollectiblePopcorn read;
      auto r = readerOf(bytesOf(w));
      read.netSerializeState(*r);
      EXPECT_EQ(r->hasError(), frame != 3) << frame;
      EXPECT_EQ(read.popcornFrame, frame == 3 ? 3 : 0) << frame;
    }
  });
}

}  // namespace

}  // namespace SmallPickupsTest

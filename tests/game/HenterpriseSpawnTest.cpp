// The Henterprise's craft on the server of a solo game: its construct, the
// knock of a typed shot that leaves it unhurt and at 75 units a second or
// faster, the coin it sheds once, its removal beyond an edge of the play
// field only while it moves out, and its death by a hit of bit 5; the boss's
// form worth 1 point and no kill.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "enemies/HenterpriseSpawn.h"
#include "enemies/HenterpriseSpawn1.h"
#include "engine/ContextBlender.h"
#include "engine/ResourceManager.h"
#include "gfx/ScreenView.h"
#include "gfx/Skin.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "pickups/CollectibleFloatingCoin.h"
#include "support/object/PacketTestUtil.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "SoloServerFixture.h"

namespace HenterpriseSpawnTest {

namespace {

constexpr float kPi = 3.1415927f;

template <class T>
std::vector<T*> childrenOf(QelBase* layer) {
  std::vector<T*> found;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* t = dynamic_cast<T*>(it.get<QelBase>())) found.push_back(t);
  return found;
}

float speedOf(V3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

struct SpawnFixture : SoloServerFixture {
  template <class T = HenterpriseSpawn>
  T& spawn(V3 at, float speed, float angle, int32_t coin = 0) {
    auto* s = new T();
    h.serverRole().registerObject(s);
    s->construct(at, speed, angle, 1.0f, coin);
    s->sendNetPostReplicate();
    s->sendNetPostReplicateLate();
    gc->enemyLayer->addChild(s);
    return *s;
  }
  // A shot of the player's along the heading.
  GameObject& shot(float heading) {
    auto& o = make<GameObject>();
    o.local_setPlayerOwner(player);
    o.heading = heading;
    return o;
  }
};

TEST_F(SpawnFixture, TheConstructSetsTheFlightTheTurnAndThreeSpheres) {
  server([&] {
    // The rotation and then the spin are the construct's only draws.
    NetRandom expected = THEROLE->netRandom;
    HenterpriseSpawn& s = spawn(V3{10, 20, 0}, 100.0f, kPi / 2);
    const auto draw = [&](float max) {
      return float(std::fmod(double(expected.next()) * double(max) / 4294967295.0, double(max)));
    };
    const float rotation = draw(6.28319f);
    const float spin = draw(0.785398f) - 0.392699f;
    EXPECT_EQ(THEROLE->netRandom.index, expected.index);
    EXPECT_FLOAT_EQ(s.rotation.z, rotation);
    EXPECT_FLOAT_EQ(s.spin, spin);
    EXPECT_EQ(s.health, 10);
    EXPECT_EQ(s.points, 999);
    EXPECT_EQ(s.immunityMask, 0xFFFFFFDFu);
    EXPECT_TRUE(s.bCountsAsEnemy);
    EXPECT_EQ(s.pSkin, dynamic_cast<Skin*>(qelCore->pResourceManager->find(false, u"henterpriseCutscene:1")));
    EXPECT_EQ(s.position, (V3{10, 20, 0}));
    EXPECT_NEAR(s.velocity.x, 0.0f, 0.1f);
    EXPECT_NEAR(s.velocity.y, 100.0f, 0.1f);
    EXPECT_GE(s.spin, -kPi / 8 - 1e-3f);
    EXPECT_LT(s.spin, kPi / 8 + 1e-3f);
    EXPECT_GE(s.rotation.z, 0.0f);
    EXPECT_LT(s.rotation.z, 6.2832f);
    const struct {
      V3 offset;
      float radius;
    } spheres[] = {{{15, 10, 0}, 30}, {{-35, 10, 0}, 30}, {{65, 5, 0}, 25}};
    ASSERT_EQ(s.hitSpheres.getChildCount(), 3);
    int i = 0;
    for (ChildIterator it(&s.hitSpheres); !it.bAtEnd; it.step(), ++i) {
      auto* sphere = it.get<HitSphere>();
      EXPECT_EQ(sphere->getOwner(), &s);
      EXPECT_EQ(sphere->offset, spheres[i].offset) << i;
      EXPECT_EQ(sphere->baseRadius, spheres[i].radius) << i;
    }
    HenterpriseSpawn1& one = spawn<HenterpriseSpawn1>(V3{}, 100.0f, 0.0f);
    EXPECT_EQ(one.points, 1);
    EXPECT_FALSE(one.bCountsAsEnemy);
    EXPECT_EQ(HenterpriseSpawn1::staticClass()->parent, HenterpriseSpawn::staticClass());
  });
}

TEST(HenterpriseSpawnKnock, TheShotTurnsAndPushesAlongTheHitWithAFloorOf75) {
  const struct {
    const char* what;
    V3 n, velocity;
    float a, spin;
    V3 velocityAfter;
    float spinAfter;
  } cases[] = {
      // A shot along +x hitting the left side head-on pushes along -x.
      {"head-on from the left", {-1, 0, 0}, {0, 0, 0}, 0.0f, 0.0f, {150, 0, 0}, 0.0f},
      // What is left of a push against the flight is raised to 75.
      {"a weak push", {-1, 0, 0}, {-140, 0, 0}, 0.0f, 0.0f, {75, 0, 0}, 0.0f},
      // A glancing hit from below turns it; the push is across n.
      {"glancing", {0, -1, 0}, {100, 0, 0}, 0.0f, 0.5f, {100, 0, 0}, 1.5f},
      {"the spin is clamped", {0, -1, 0}, {100, 0, 0}, 0.0f, 6.0f, {100, 0, 0}, 6.2831855f},
      {"a hit at the centre", {0, 0, 0}, {10, 0, 0}, 0.0f, 0.25f, {75, 0, 0}, 0.25f},
      {"still, hit at the centre", {0, 0, 0}, {0, 0, 0}, 0.0f, 0.25f, {0, 0, 0}, 0.25f},
      {"no upper limit", {1, 0, 0}, {500, 0, 0}, 0.0f, 0.0f, {650, 0, 0}, 0.0f},
  };
  for (const auto& c : cases) {
    float spin = c.spin;
    V3 v = c.velocity;
    HenterpriseSpawn::knock(c.n, c.a, spin, v);
    EXPECT_NEAR(v.x, c.velocityAfter.x, 1e-3f) << c.what;
    EXPECT_NEAR(v.y, c.velocityAfter.y, 1e-3f) << c.what;
    EXPECT_NEAR(spin, c.spinAfter, 1e-5f) << c.what;
  }
}

TEST_F(SpawnFixture, ATypedShotLeavesItUnhurtKnockedAndShedsItsCoinOnce) {
  server([&] {
    HenterpriseSpawn& s = spawn(V3{0, 0, 0}, 10.0f, 0.0f, 2);
    const size_t coins = childrenOf<CollectibleFloatingCoin>(gc->dropLayer).size();
    GameObject& bullet = shot(0.0f);
    EXPECT_EQ(s.damage(&bullet, 1000, 0x1, false, V3{-20, 0, 0}, nullptr), 0);
    EXPECT_EQ(s.health, 10);
    EXPECT_FALSE(s.bDead);
    EXPECT_GE(speedOf(s.velocity), 75.0f - 0.1f);
    EXPECT_EQ(s.coinType, 0);
    auto shed = childrenOf<CollectibleFloatingCoin>(gc->dropLayer);
    ASSERT_EQ(shed.size(), coins + 1);
    EXPECT_EQ(shed.back()->coinType, 2);
    // The coin took the craft's velocity before the knock.
    EXPECT_NEAR(shed.back()->velocity.x, 10.0f, 0.1f);
    EXPECT_EQ(s.damage(&bullet, 1000, 0x4, false, V3{-20, 0, 0}, nullptr), 0);
    EXPECT_EQ(childrenOf<CollectibleFloatingCoin>(gc->dropLayer).size(), coins + 1);
    EXPECT_EQ(s.health, 10);
  });
}

TEST_F(SpawnFixture, BeyondAnEdgeItStaysWhileMovingInAndGoesUnkilledWhileMovingOut) {
  server([&] {
    gc->visibleRect = GameWorld::Rect{-400, 240, 400, -240};
    ScreenView* saved = ScreenView::current;
    ScreenView::current = gc->contextPlayfield;
    const int32_t score = player->score, kills = player->killCount;
    const struct {
      V3 at;
      float angle;
      bool bGoes;
    } cases[] = {{{2000, 0, 0}, kPi, false}, {{2000, 0, 0}, 0.0f, true},   {{-2000, 0, 0}, 0.0f, false},
                 {{-2000, 0, 0}, kPi, true}, {{0, 2000, 0}, -kPi / 2, false}, {{0, -2000, 0}, -kPi / 2, true},
                 {{0, 0, 0}, 0.0f, false}};
    for (const auto& c : cases) {
      HenterpriseSpawn& s = spawn(c.at, 100.0f, c.angle);
      s.tick(0, 1.0 / 60);
      EXPECT_EQ(s.bDead, c.bGoes) << c.at.x << "," << c.at.y << " " << c.angle;
      EXPECT_EQ(s.health, 10);
    }
    EXPECT_EQ(player->score, score);
    EXPECT_EQ(player->killCount, kills);
    ScreenView::current = saved;
  });
}

TEST_F(SpawnFixture, AHitOfBitFiveKillsItForItsPointsAndTheBossFormForOne) {
  server([&] {
    // No extra life's bonus mixes into the score.
    player->nextExtraLifeScore = std::numeric_limits<int32_t>::max();
    // Nor the early bird's of a first kill in the first seconds.
    gc->waveStats.flightTime = 60.0;
    for (int32_t difficulty : {0, 2}) {
      gc->difficulty = difficulty;
      HenterpriseSpawn& s = spawn(V3{}, 100.0f, 0.0f);
      HenterpriseSpawn1& one = spawn<HenterpriseSpawn1>(V3{}, 100.0f, 0.0f);
      GameObject& bomb = shot(0.0f);
      const int32_t score = player->score, kills = player->killCount;
      // The divisor of the difficulty takes the hit's amount down.
      const int32_t amount = 10 * (difficulty + 1);
      EXPECT_EQ(s.damage(&bomb, amount, 0x20, true, V3{}, nullptr), 10);
      EXPECT_TRUE(s.bDead);
      EXPECT_EQ(player->score - score, difficulty == 0 ? 999 : 999 * 9);
      EXPECT_EQ(player->killCount, kills + 1);
      EXPECT_EQ(one.damage(&bomb, amount, 0, true, V3{}, nullptr), 10);
      EXPECT_EQ(player->score - score, difficulty == 0 ? 1000 : 1000 * 9);
      EXPECT_EQ(player->killCount, kills + 1);
    }
    gc->difficulty = 0;
  });
}

TEST_F(SpawnFixture, TheStateCarriesVelocitySpinAndCoin) {
  HenterpriseSpawn sent;
  sent.velocity = V3{100, -50, 4};
  sent.spin = 0.25f;
  sent.coinType = 3;
  Packet out(PACKET_NETWORK, 512);
  sent.netSerializeState(out);
  HenterpriseSpawn copy;
  auto in = readerOf(bytesOf(out));
  copy.netSerializeState(*in);
  ASSERT_FALSE(in->hasError());
  EXPECT_EQ(copy.velocity, (V3{100, -50, 0}));
  EXPECT_EQ(copy.spin, 0.25f);
  EXPECT_EQ(copy.coinType, 3);
}

} // namespace

}  // namespace HenterpriseSpawnTest

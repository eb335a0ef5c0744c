// Ice rocks in a running solo game, the client compared with the server: the
// split of a shot rock by size and kind (coin, pieces, points), the points by
// the wave's place in its planet, the terrain strip's burst and break, the
// removal off the play field, the float16 values the server flies, and what a
// peer may send as a size or a chunk.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "base/Logger.h"
#include "base/StringUtils.h"
#include "editor/EditorLevel.h"
#include "editor/EditorTerrain.h"
#include "engine/ContextBlender.h"
#include "enemies/IceRock.h"
#include "enemies/IceRock1.h"
#include "object/Packet.h"
#include "object/RPCCall.h"
#include "pickups/CollectibleFloatingCoin.h"
#include "HazardGame.h"

namespace IceRockTest {

using hazardtest::childrenOf;
using hazardtest::HazardGame;

constexpr float kPi = 3.1415927f;

float speedOf(V3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The text of the program's log so far.
std::string logText() {
  std::ifstream in(toUtf8(getLogPath()).c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The rocks of a layer of the given size.
template <class T = IceRock>
std::vector<T*> rocksIn(QelBase* layer, int32_t size) {
  std::vector<T*> out;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* r = dynamic_cast<T*>(it.get<QelBase>()); r && !r->bDead && r->rockSize == size) out.push_back(r);
  return out;
}

class RockGame : public HazardGame {
 protected:
  template <class T = IceRock>
  T* rock(int32_t size, V3 at, float speed, float angle) {
    return spawn<T>([&](T& r) { r.construct(size, at, speed, angle); }, at);
  }
  // A kill by the first player's shot on a sphere.
  void kill(IceRock* r) { hit(r, shot(0.0f), 1000, r->position); }
};

TEST_F(RockGame, AShotRockSplitsIntoTheNextSizeAndALargeOneReleasesACoinDown) {
  IceRock* large = rock(2, V3(0, 100, 0), 150.0f, 0.0f);
  EXPECT_EQ(large->velocity, V3(150, 0, 0));
  kill(large);
  // The coin falls straight down the play field at a quarter of the speed.
  ASSERT_EQ(childrenOf<CollectibleFloatingCoin>(server->dropLayer), 1);
  CollectibleFloatingCoin* coin = nullptr;
  for (ChildIterator it(server->dropLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd && !coin; it.step())
    coin = dynamic_cast<CollectibleFloatingCoin*>(it.get<QelBase>());
  ASSERT_NE(coin, nullptr);
  EXPECT_NEAR(coin->velocity.x, 0.0f, 1e-3f);
  EXPECT_NEAR(coin->velocity.y, -37.5f, 1e-3f);
  std::vector<IceRock*> medium = rocksIn(server->enemyLayer, 1);
  ASSERT_EQ(medium.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const float a = (i == 0 ? -1.0f : 1.0f) * kPi / 8.0f;
    EXPECT_NEAR(speedOf(medium[i]->velocity), 150.0f, 0.1f) << i;
    EXPECT_NEAR(std::atan2(medium[i]->velocity.y, medium[i]->velocity.x), a, 2e-3f) << i;
    EXPECT_EQ(medium[i]->scale.x, 0.5f);
  }
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  for (IceRock* m : medium) {
    IceRock* c = copyOf(m);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->velocity, m->velocity);
    EXPECT_EQ(c->chunk, m->chunk);
    EXPECT_EQ(c->hitSpheres.getChildCount(), m->hitSpheres.getChildCount());
  }
  // A medium one gives two small ones pi/16 either side; small ones nothing.
  const V3 v = medium[0]->velocity;
  kill(medium[0]);
  std::vector<IceRock*> small = rocksIn(server->enemyLayer, 0);
  ASSERT_EQ(small.size(), 2u);
  const float h0 = std::atan2(v.y, v.x);
  EXPECT_NEAR(std::atan2(small[0]->velocity.y, small[0]->velocity.x), h0 - kPi / 16.0f, 2e-3f);
  EXPECT_NEAR(std::atan2(small[1]->velocity.y, small[1]->velocity.x), h0 + kPi / 16.0f, 2e-3f);
  EXPECT_EQ(small[0]->scale.x, 0.25f);
  kill(small[0]);
  EXPECT_EQ(rocksIn(server->enemyLayer, 0).size(), 1u);
  EXPECT_EQ(childrenOf<CollectibleFloatingCoin>(server->dropLayer), 1) << "only the large rock's coin";
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
}

TEST_F(RockGame, PiecesTakeTheSpeedCutToAWholeNumber) {
  IceRock* r = rock(1, V3(0, 100, 0), 0.0f, 0.0f);
  h.asServer([&] { r->velocity = V3(123.9f, 0, 0); });
  kill(r);
  for (IceRock* piece : rocksIn(server->enemyLayer, 0)) EXPECT_NEAR(speedOf(piece->velocity), 123.0f, 0.05f);
}

TEST_F(RockGame, TheBossesRockIsWorthOnePointCountsNoKillAndSplitsIntoItsOwnKind) {
  IceRock1* r = rock<IceRock1>(2, V3(0, 100, 0), 100.0f, 0.5f);
  EXPECT_EQ(r->points, 1);
  PlayerInfo* player = firstPlayer();
  ASSERT_NE(player, nullptr);
  const int32_t before = server->waveStats.enemiesKilled;
  kill(r);
  EXPECT_EQ(server->waveStats.enemiesKilled, before);
  EXPECT_EQ(childrenOf<CollectibleFloatingCoin>(server->dropLayer), 0);
  EXPECT_EQ(rocksIn<IceRock1>(server->enemyLayer, 1).size(), 2u);
  EXPECT_EQ(rocksIn<IceRock>(server->enemyLayer, 1).size(), 2u) << "no plain rock among the pieces";
}

TEST_F(RockGame, PointsGrowByTenAWaveOfThePlanetBeforeTheDifficultyFactor) {
  server->waveInPlanet = client->waveInPlanet = 4;
  const struct {
    int32_t size, points;
  } cases[] = {{2, 2040}, {1, 1040}, {0, 540}};
  for (const auto& c : cases) {
    IceRock* r = rock(c.size, V3(0, 100, 0), 0.0f, 0.0f);
    EXPECT_EQ(r->points, c.points) << c.size;
    EXPECT_EQ(IceRock::pointsFor(c.size, 4), c.points);
  }
}

TEST_F(RockGame, ConstructionDrawsTheChunkAndItsSpheresAndFliesTheSentValues) {
  // 0.1 has no exact 16-bit form: the server keeps what the client reads.
  IceRock* r = rock(2, V3(10.1f, 20.3f, 5.0f), 133.3f, 0.1f);
  const float speed = Wire::float16Value(133.3f), angle = Wire::float16Value(0.1f);
  EXPECT_EQ(r->velocity, V3(speed * std::cos(angle), speed * std::sin(angle), 0.0f));
  EXPECT_EQ(r->position, V3(Wire::float16Value(10.1f), Wire::float16Value(20.3f), 0.0f));
  EXPECT_EQ(r->health, IceRock::kHealth);
  EXPECT_GE(r->chunk, 0);
  EXPECT_LT(r->chunk, IceRock::kChunks);
  EXPECT_EQ(r->hitSpheres.getChildCount(), int32_t(IceRock::spheresOf(r->chunk).size()));
  EXPECT_GE(r->spin, -kPi / 4.0f);
  EXPECT_LT(r->spin, kPi / 4.0f);
  EXPECT_FLOAT_EQ(r->dropChance[Enemy::DROP_POWERUP], 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(r->dropChance[Enemy::DROP_GIFT], 1.0f / 60.0f);
  ASSERT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
  IceRock* c = copyOf(r);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->velocity, r->velocity);
  EXPECT_EQ(c->position, r->position);
  EXPECT_EQ(c->rotation, r->rotation);
  EXPECT_EQ(c->pSkin, r->pSkin);
  EXPECT_NE(r->pSkin, nullptr);
}

TEST_F(RockGame, ASizeOrAChunkOutOfRangeIsDroppedWithAWarning) {
  IceRock* bad = rock(3, V3(0, 100, 0), 100.0f, 0.0f);
  EXPECT_EQ(bad->health, 0) << "not constructed";
  EXPECT_EQ(bad->hitSpheres.getChildCount(), 0);
  EXPECT_EQ(bad->rockSize, 2);
  EXPECT_NE(logText().find("constructed with size 3; the call is dropped."), std::string::npos);

  // The unconstructed rock has no spheres or navigator: its state reads
  // back whole into a new rock, up to its size and chunk.
  IceRock fresh;
  IceRock* copy = &fresh;
  for (const auto& [size, chunk, bValid] : {std::tuple{1, 4, true}, std::tuple{1, 5, false},
                                            std::tuple{0, -1, false}, std::tuple{7, 0, false}}) {
    Packet packet(PACKET_NETWORK);
    h.asServer([&] {
      bad->rockSize = size;
      bad->chunk = chunk;
      bad->netSerializeState(packet);
    });
    packet.rewindToRead();
    h.asClient(0, [&] {
      copy->rockSize = 2;
      copy->chunk = 3;
      copy->netSerializeState(packet);
    });
    EXPECT_EQ(packet.hasError(), !bValid) << size << " " << chunk;
    EXPECT_EQ(copy->rockSize, bValid ? size : 2) << size << " " << chunk;
    EXPECT_EQ(copy->chunk, bValid ? chunk : 3) << size << " " << chunk;
  }
  EXPECT_NE(logText().find("read with size 7 and chunk 0; the state is dropped."), std::string::npos);
}

class RockOnTerrain : public RockGame {
 protected:
  void TearDown() override {
    server->level = nullptr;
    RockGame::TearDown();
  }
  // A strip 200 wide and 50 deep whose flat top (normal up) lies just under
  // the play-field point.
  EditorTerrain& stripUnder(V3 at) {
    server->level = new EditorLevel();
    auto* strip = new EditorTerrain();
    strip->resizeTerrain(3, 100);
    for (int32_t i = 0; i < strip->segments; ++i) strip->setHeights(i, 0.0f, -50.0f);
    const V3 p = server->level->convertPoint(server->contextPlayfield, at);
    strip->position = V3(p.x, p.y - 0.5f, 0.0f);
    strip->updateXform();
    static_cast<EditorLevel*>(server->level.get())->terrainList->addChild(strip);
    return *strip;
  }
  // A large rock falling onto the strip, which it meets in its second frame
  // at the speed given (plus a frame's gravity): its first frame lets the
  // client's UID counter catch up with the rock's registration, so that the
  // pieces that both sides make get the same UIDs.
  IceRock* fallingRock(float speed) {
    const V3 at(0, 50, 0);
    stripUnder(at + V3(0, -1.0f, 0));
    return rock(2, at, speed - IceRock::kGravity / 60.0f, -kPi / 2.0f);
  }
  // Frames until the rock is gone on the server (at most ten); its velocity
  // as it met the strip: the last one seen plus the frame's gravity, as the
  // break call carries it.
  V3 runUntilGone(int32_t uid) {
    V3 v;
    for (int i = 0; i < 10; ++i) {
      IceRock* r = h.onServer<IceRock>(uid);
      if (!r || r->bDead) break;
      v = r->velocity;
      EXPECT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    }
    v.y -= IceRock::kGravity / 60.0f;
    return V3(Wire::float16Value(v.x), Wire::float16Value(v.y), 0.0f);
  }
};

TEST_F(RockOnTerrain, ASlowHitVanishesWithoutPiecesAFastOneBreaksOffTheSurface) {
  const int32_t slowUID = fallingRock(40.0f)->objectUID;
  const V3 slowHit = runUntilGone(slowUID);
  EXPECT_LE(speedOf(slowHit), IceRock::kBreakSpeed);
  EXPECT_EQ(rocksIn(server->enemyLayer, 1).size(), 0u);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(h.onClient<IceRock>(0, slowUID), nullptr);

  IceRock* fast = fallingRock(60.0f);
  const V3 hitVelocity = runUntilGone(fast->objectUID);
  EXPECT_NEAR(speedOf(hitVelocity), 61.0f, 0.2f);
  std::vector<IceRock*> pieces = rocksIn(server->enemyLayer, 1);
  ASSERT_GE(pieces.size(), 2u);
  ASSERT_LE(pieces.size(), 3u);
  for (IceRock* p : pieces) {
    // The pieces have flown the frame of the break.
    const V3 v = p->velocity + V3(0, IceRock::kGravity / 60.0f, 0);
    EXPECT_NEAR(speedOf(v), speedOf(hitVelocity) * 0.5f, 0.05f);
    EXPECT_LE(std::fabs(std::atan2(v.y, v.x) - kPi / 2.0f), kPi / 4.0f + 2e-3f);
  }
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  std::vector<IceRock*> copies = rocksIn(client->enemyLayer, 1);
  ASSERT_EQ(copies.size(), pieces.size()) << "the same pieces from the one call";
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(copies[i]->objectUID, pieces[i]->objectUID);
    EXPECT_EQ(copies[i]->velocity, pieces[i]->velocity);
  }
}

TEST_F(RockOnTerrain, ARockMovingAwayFromTheSurfaceOrOverAStripNotForCollisionsIsNotAffected) {
  const V3 at(0, 50, 0);
  EditorTerrain& strip = stripUnder(at);
  // Rising out of the strip's top.
  IceRock* rising = rock(2, at + V3(0, -1.0f, 0), 100.0f, kPi / 2.0f);
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_FALSE(rising->bDead);
  strip.bUseForCollisions = false;
  IceRock* falling = rock(2, at, 100.0f, -kPi / 2.0f);
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_FALSE(falling->bDead);
}

TEST_F(RockGame, OffTheScreenARockLeavingTheFieldGoesOneFallingBackStays) {
  const GameWorld::Rect& r = server->visibleRect;
  IceRock* rising = rock(0, V3(0, r.top + 300.0f, 0), 100.0f, kPi / 2.0f);
  IceRock* back = rock(0, V3(0, r.top + 300.0f, 0), 100.0f, -kPi / 2.0f);
  IceRock* leftward = rock(0, V3(r.left - 300.0f, 0, 0), 100.0f, kPi);
  const int32_t risingUID = rising->objectUID, leftUID = leftward->objectUID;
  ASSERT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<IceRock>(risingUID), nullptr);
  EXPECT_EQ(h.onServer<IceRock>(leftUID), nullptr);
  EXPECT_EQ(h.onClient<IceRock>(0, risingUID), nullptr);
  EXPECT_FALSE(back->bDead);
}

}  // namespace IceRockTest

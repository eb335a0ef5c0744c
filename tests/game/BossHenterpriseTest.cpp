// The Henterprise's body in a solo game with one client: the back plate in
// the warning layer follows the front on both sides, the one large hit
// sphere is among the crash targets, the zoom gives the scale, and the kill
// clears every enemy shot in flight; the replicated worlds agree field by
// field after every net tick.
#include <gtest/gtest.h>

#include <memory>

#include "bosses/BossHenterprise.h"
#include "bosses/BossHenterpriseA.h"
#include "bosses/BossHenterpriseB.h"
#include "bosses/HenterpriseBack.h"
#include "bullets/BulletBolt.h"
#include "enemies/MorbletZapper.h"
#include "enemies/Shockwave.h"
#include "fx/EffectHooks.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "fx/SparkEffect.h"
#include "nav/BezierPath.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/PathEnemy.h"
#include "support/game/ProjectileSheets.h"
#include "support/game/ShipsInPlay.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/QelObjectRef.h"
#include "game/MorblingGame.h"

namespace BossHenterpriseTest {

namespace {

struct BossInPlay {
  BossInPlay() {
    h.start();
    sheets = std::make_unique<ProjectileSheets>();
    server = h.serverRoot()->getGameWorld();
    client = h.clientRoot(0)->getGameWorld();
    player = firstPlayer(h.serverRoot());
  }
  ~BossInPlay() { sheets.reset(); }

  // The boss as a wave adds it: constructed, post-replicated, in the enemy layer.
  template <class T>
  T* boss() {
    return h.createOnServer<T>([](T& b) { b.construct(); }, [&](T* b) { server->enemyLayer->sendAddChild(b); });
  }

  bool run(int frames) { return !h.runFrames(frames); }

  // A fight held in state 0, which enters nothing, resting at the point:
  // the body alone, moved only by the test.
  void park(BossHenterprise* b, V3 at) {
    h.asServer([&] {
      b->gotoState(0, 0.0);
      b->navigator->setPosition(at, 0.0f, nullptr);
    });
  }

  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = 1.0 / 60, .bCompare = true}};
  std::unique_ptr<ProjectileSheets> sheets;
  GameWorld* server = nullptr;
  GameWorld* client = nullptr;
  PlayerInfo* player = nullptr;
};

TEST(BossHenterpriseBody, ThePlateFollowsTheSphereCountsAndTheKillClearsTheShotsInFlight) {
  BossInPlay play;
  GameSessionHarness& h = play.h;
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  BossHenterprise* boss = play.boss<BossHenterpriseA>();
  ASSERT_TRUE(play.run(2)) << h.firstDifference.describe();
  auto* copy = h.onClient<BossHenterprise>(0, boss->objectUID);
  ASSERT_NE(copy, nullptr);
  for (BossHenterprise* b : {boss, copy}) {
    GameWorld* gc = b == boss ? play.server : play.client;
    auto* plate = dynamic_cast<HenterpriseBack*>(b->backPlate.get());
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getParent(), gc->underlayLayer);
    EXPECT_EQ(b->scale.x, gc->cameraDistance);
    EXPECT_EQ(b->scale.y, gc->cameraDistance);
    EXPECT_TRUE(b->bCountsAsEnemy);
    EXPECT_TRUE(b->bCountsForWave);
    EXPECT_FALSE(b->bDieWhenEmpty);
    EXPECT_EQ(b->resistanceMask, 8u);
    ASSERT_EQ(b->hitSpheres.getChildCount(), 1);
    auto* sphere = ChildIterator(&b->hitSpheres).get<HitSphere>();
    EXPECT_EQ(sphere->offset, (V3{0, 600, 0}));
    EXPECT_EQ(sphere->baseRadius, 700.0f);
    bool listed = false;
    for (ChildIterator it(&gc->enemyHitSphereList); !it.bAtEnd; it.step())
      if (auto* ref = dynamic_cast<QelObjectRef*>(it.get<QelBase>())) listed = listed || ref->get() == sphere;
    EXPECT_TRUE(listed);
  }
  // The plate keeps exactly behind the front, turned with it (the tilt is
  // set on every side, as the fights set it).
  h.asServer([&] {
    boss->navigator->setPosition(V3{120, 340, 0}, 0.0f, nullptr);
    boss->angleOffset = 0.3f;
  });
  h.asClient(0, [&] { copy->angleOffset = 0.3f; });
  ASSERT_TRUE(play.run(2)) << h.firstDifference.describe();
  for (BossHenterprise* b : {boss, copy}) {
    auto* plate = dynamic_cast<HenterpriseBack*>(b->backPlate.get());
    EXPECT_EQ(plate->position, b->position);
    EXPECT_EQ(plate->rotation.z, b->rotation.z);
    EXPECT_NEAR(b->rotation.z, 0.3f, 1e-6f);
  }

  // Shots in flight, then the killing hit: no enemy shot is left anywhere.
  BezierPath path;
  buildLoopingPath(path, 4);
  MorbletZapper* zapper = nullptr;
  h.asServer([&] {
    zapper = new MorbletZapper();
    h.serverRole().registerObject(zapper);
    zapper->construct();
    zapper->firstFireSeparation = 1000.0;
  });
  flyPath(h, *zapper, path, 8, 60.0f);
  h.asServer([&] {
    zapper->sendNetPostReplicate();
    zapper->sendNetPostReplicateLate();
    play.server->enemyLayer->sendAddChild(zapper);
  });
  ASSERT_TRUE(play.run(1)) << h.firstDifference.describe();
  for (int i = 0; i < 3; ++i) {
    h.asServer([&] { zapper->attack(zapper->position, 0); });
    ASSERT_TRUE(play.run(5)) << h.firstDifference.describe();
  }
  ASSERT_GE(countOfClass<BulletBolt4>(play.client->enemyBulletLayer), 1);
  const int32_t uid = boss->objectUID;
  const int32_t score = play.player->score;
  // The killing hit comes from a player's shockwave, which hits on every side.
  h.asServer([&] {
    auto* wave = new Shockwave();
    h.serverRole().registerObject(wave);
    wave->construct(play.player, boss->position, 1000.0f, 100000, 100000, 0x20, 4.0f);
    wave->sendNetPostReplicate();
    wave->sendNetPostReplicateLate();
    play.server->playerBulletLayer->sendAddChild(wave);
  });
  for (int i = 0; i < 60 && h.onServer<BossHenterprise>(uid); ++i)
    ASSERT_TRUE(play.run(1)) << i << ": " << h.firstDifference.describe();
  EXPECT_GT(play.player->score, score);
  EXPECT_EQ(play.server->enemyBulletLayer->getChildCount(), 0);
  EXPECT_EQ(play.client->enemyBulletLayer->getChildCount(), 0);
  EXPECT_EQ(h.onServer<BossHenterprise>(uid), nullptr);
  EXPECT_EQ(h.onClient<BossHenterprise>(0, uid), nullptr);
  ASSERT_TRUE(play.run(3)) << h.firstDifference.describe();
}

// Effects on the client's warning and effect layers after the call.
struct EffectCount {
  int smoke = 0, sparks = 0, pieces = 0;
};
EffectCount effectsOn(GameWorld* gc) {
  EffectCount n;
  for (QelBase* layer : {gc->underlayLayer, gc->effectLayer}) {
    n.smoke += countOfClass<SmokeBurst>(layer);
    n.sparks += countOfClass<SparkEffect>(layer);
    n.pieces += countOfClass<ParticleGroup>(layer);
  }
  return n;
}

int detailForBossTest = 1;
int bossTestDetail() { return detailForBossTest; }

TEST(BossHenterpriseBody, StageBurstsComeWithANewStageOnlyAndThePieceWithDetail) {
  BossInPlay play;
  GameSessionHarness& h = play.h;
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  EffectHooks::DetailFunction savedDetail = EffectHooks::detailSetting;
  EffectHooks::detailSetting = &bossTestDetail;
  // One boss at a time, on screen, where a shockwave finds its sphere.
  const auto onScreen = [&](BossHenterprise* boss) {
    play.park(boss, V3{0, 0, 0});
    EXPECT_TRUE(play.run(2)) << h.firstDifference.describe();
  };
  // A hit of a player's shockwave, which lands on every side; the effects
  // counted on the frame the client's copy takes it.
  const auto hit = [&](BossHenterprise* boss, int32_t amount) {
    auto* copy = h.onClient<BossHenterprise>(0, boss->objectUID);
    const int32_t health = copy->health;
    const EffectCount before = effectsOn(play.client);
    h.asServer([&] {
      auto* wave = new Shockwave();
      h.serverRole().registerObject(wave);
      // At the sphere, wherever the fight's side turns the boss.
      wave->construct(play.player, boss->local2world(V3{0, BossHenterprise::kSphereOffsetY, 0}), 100.0f, amount,
                      amount, 0x20, 8.0f);
      wave->sendNetPostReplicate();
      wave->sendNetPostReplicateLate();
      play.server->playerBulletLayer->sendAddChild(wave);
    });
    for (int i = 0; i < 30 && h.onClient<BossHenterprise>(0, boss->objectUID) &&
                    h.onClient<BossHenterprise>(0, boss->objectUID)->health == health;
         ++i)
      EXPECT_TRUE(play.run(1)) << h.firstDifference.describe();
    const EffectCount after = effectsOn(play.client);
    EXPECT_EQ(effectsOn(play.server).smoke, 0) << "the server draws nothing";
    EXPECT_EQ(effectsOn(play.server).pieces, 0) << "the server draws nothing";
    EffectCount n{after.smoke - before.smoke, after.sparks - before.sparks, after.pieces - before.pieces};
    // Let the effects go before the next hit.
    EXPECT_TRUE(play.run(150)) << h.firstDifference.describe();
    return n;
  };
  // A: one stage, so no bursts however much it takes; one piece a hit.
  BossHenterpriseA* a = play.boss<BossHenterpriseA>();
  onScreen(a);
  EffectCount n = hit(a, 50000);
  EXPECT_GT(h.onClient<BossHenterpriseA>(0, a->objectUID)->health, 0);
  EXPECT_LT(h.onClient<BossHenterpriseA>(0, a->objectUID)->health, 60000 / 4);
  EXPECT_EQ(n.smoke, 0);
  EXPECT_EQ(n.pieces, 1);
  h.asServer([&] { a->bDead = true; });
  ASSERT_TRUE(play.run(2)) << h.firstDifference.describe();
  // B: the hit into stage 1 bursts six times (smoke, sparks and debris
  // each); the next hit inside the stage does not.
  BossHenterpriseB* b = play.boss<BossHenterpriseB>();
  onScreen(b);
  n = hit(b, 50000);
  EXPECT_EQ(h.onClient<BossHenterpriseB>(0, b->objectUID)->damageStage, 1);
  EXPECT_EQ(n.smoke, 6);
  EXPECT_EQ(n.sparks, 6);
  EXPECT_EQ(n.pieces, 6 + 1);
  n = hit(b, 1000);
  EXPECT_EQ(n.smoke, 0);
  EXPECT_EQ(n.pieces, 1);
  // Detail 0: no piece; the killing hit neither bursts nor leaves a piece.
  detailForBossTest = 0;
  n = hit(b, 1000);
  EXPECT_EQ(n.pieces, 0);
  detailForBossTest = 1;
  const int32_t uid = b->objectUID;
  n = hit(b, 1000000);
  EXPECT_EQ(n.smoke, 0);
  EXPECT_EQ(n.pieces, 1) << "the piece, but no stage change";
  EXPECT_EQ(h.onServer<BossHenterpriseB>(uid), nullptr);
  EffectHooks::detailSetting = savedDetail;
}

TEST(BossHenterpriseBody, TheEngineIsFastWhileTheNavigatorMovesAndIdleAfter) {
  BossInPlay play;
  GameSessionHarness& h = play.h;
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  // The second fight's body, held still until moved.
  BossHenterpriseB* boss = play.boss<BossHenterpriseB>();
  play.park(boss, V3{0, 0, 0});
  ASSERT_TRUE(play.run(2)) << h.firstDifference.describe();
  auto* copy = h.onClient<BossHenterpriseB>(0, boss->objectUID);
  ASSERT_NE(copy, nullptr);
  // Under the enemies' debug bit the front is translucent.
  EXPECT_EQ(copy->color, 0xFFFFFFFFu);
  const int32_t debugLevel = qelCore->debugLevel;
  qelCore->debugLevel |= Enemy::DEBUG_BIT;
  EXPECT_EQ(BossHenterpriseB().color, 0x40FFFFFFu);
  qelCore->debugLevel = debugLevel;
  // Idle while held: the pitch stays where it began.
  EXPECT_FALSE(copy->bEngineFast);
  BezierPath path;
  buildLoopingPath(path, 4);
  flyPath(h, *boss, path, 8, 60.0f);
  ASSERT_TRUE(play.run(2)) << h.firstDifference.describe();
  EXPECT_TRUE(copy->bEngineFast);
  EXPECT_FALSE(boss->bEngineFast) << "the server sounds nothing";
  h.asServer([&] { boss->navigator->stop(); });
  ASSERT_TRUE(play.run(2)) << h.firstDifference.describe();
  ASSERT_EQ(copy->navigator->currentCommand, nullptr);
  EXPECT_FALSE(copy->bEngineFast);
}

} // namespace

}  // namespace BossHenterpriseTest

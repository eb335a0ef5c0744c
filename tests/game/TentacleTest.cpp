// The tentacle: its strip's columns, rows and taper by detail, the item's
// minimumExtension cut back to its path, the hit spheres along the strip and
// the cases that leave none, the flinch's pull-back; and a LAN game of two
// clients in which a placed tentacle waits for the rail, shoots out, is shot
// and flinches, pauses and recovers, and is killed, with the worlds equal
// field by field after every net tick.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "editor/EditorBezierPath.h"
#include "editor/EditorLevel.h"
#include "editor/EditorTentacle.h"
#include "enemies/Tentacle.h"
#include "fx/EffectHooks.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "gfx/MeshSkin.h"
#include "gfx/Quad.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/file/TestCore.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"

namespace TentacleTest {

namespace {

int g_detail = 1;
int testDetail() { return g_detail; }

// The detail setting for one scope.
struct DetailScope {
  explicit DetailScope(int detail) : saved(EffectHooks::detailSetting) {
    g_detail = detail;
    EffectHooks::detailSetting = testDetail;
  }
  ~DetailScope() { EffectHooks::detailSetting = saved; }
  EffectHooks::DetailFunction saved;
};

TEST(TentacleSkin, ColumnsRowsAndTheTipsTaperFollowTheLengthAndTheDetail) {
  Quad frame;
  frame.width = 64.0f;
  frame.height = 64.0f;
  struct Case {
    int detail;
    float length;
    int columns, rows;
  };
  for (const Case c : {Case{0, 100.0f, 3, 2}, Case{1, 1000.0f, 41, 3}, Case{0, 33.0f * 32.0f, 33, 2},
                       Case{1, 10.0f, 2, 3}, Case{0, NAN, 2, 2}}) {
    SCOPED_TRACE(c.length);
    DetailScope detail(c.detail);
    MeshSkin skin;
    EditorTentacle::buildTentacleSkin(skin, &frame, false, false, false, c.length, 1.0f);
    EXPECT_EQ(skin.knotsX, c.columns);
    EXPECT_EQ(skin.knotsY, c.rows);
  }
  // 33 columns at detail 0: k = 8, so columns 0 to 24 keep the wave alone and
  // column 32 is nothing.
  DetailScope detail(0);
  MeshSkin skin;
  EditorTentacle::buildTentacleSkin(skin, &frame, false, false, false, 33.0f * 32.0f, 2.0f);
  for (int i = 0; i < 33; ++i) {
    const float t = float(i) / 32.0f;
    const float wave = (1.0f + 0.5f * std::sin(3.1415927f * t)) * (0.75f + 0.25f * t);
    if (i <= 24) {
      EXPECT_FLOAT_EQ(skin.firstRowScale[i], 2.0f * wave) << i;
    } else {
      EXPECT_LT(skin.firstRowScale[i], 2.0f * wave) << i;
    }
    EXPECT_EQ(skin.firstRowScale[i], skin.lastRowScale[i]);
  }
  EXPECT_EQ(skin.firstRowScale[32], 0.0f);
}

TEST(TentacleSkin, TheItemsMinimumExtensionComesBackToItsPathsLength) {
  TestCore core;
  EditorLevel level;
  auto* path = new EditorBezierPath();
  path->appendVertex(V3(0.0f, 0.0f, 0.0f));
  path->appendVertex(V3(0.0f, 300.0f, 0.0f));
  path->refresh();
  level.bezierList->addChild(path);
  auto* item = new EditorTentacle();
  level.miscList->addChild(item);
  item->pBezier.set(path);
  item->minimumExtension = 1000.0f;
  item->netPostReplicateLate();
  EXPECT_FLOAT_EQ(item->minimumExtension, path->totalLength);
  ASSERT_TRUE(item->getMeshSkin());
  EXPECT_EQ(item->getMeshSkin()->knotsX, int(std::trunc(path->totalLength / 24.0f)));
  item->minimumExtension = 100.0f;
  item->netPostReplicateLate();
  EXPECT_FLOAT_EQ(item->minimumExtension, 100.0f);
}

TEST(TentacleSpheres, TheyRunFromTheTipEndToTheBaseGrowingToTheCapOrThereAreNone) {
  const char16_t* refused = nullptr;
  const auto spheres = Tentacle::placeSpheres(64.0f, 400.0f, 1.0f, &refused);
  EXPECT_EQ(refused, nullptr);
  ASSERT_GE(spheres.size(), 5u);
  EXPECT_LE(spheres.size(), size_t(Tentacle::kMaxSpheres));
  EXPECT_FLOAT_EQ(spheres.back().offset, -32.0f) << "the last at the -W/2 end";
  for (size_t i = 1; i < spheres.size(); ++i) EXPECT_LT(spheres[i].offset, spheres[i - 1].offset);
  for (const auto& s : spheres) EXPECT_LE(s.radius, 30.0f * (1.0f + 0.25f + 0.75f));
  // Scaled by two the spheres are twice as large at their cap.
  const auto scaled = Tentacle::placeSpheres(64.0f, 400.0f, 2.0f, &refused);
  EXPECT_GT(scaled.front().radius, spheres.front().radius);

  struct Case {
    float w, length, scale;
  };
  for (const Case c : {Case{64.0f, 400.0f, 0.0f}, Case{0.0f, 400.0f, 1.0f}, Case{64.0f, 0.0f, 1.0f},
                       Case{64.0f, NAN, 1.0f}, Case{64.0f, 1.0e7f, 1.0f}, Case{64000.0f, 10000.0f, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << c.w << " " << c.length << " " << c.scale);
    refused = nullptr;
    EXPECT_TRUE(Tentacle::placeSpheres(c.w, c.length, c.scale, &refused).empty());
    EXPECT_NE(refused, nullptr);
  }
}

TEST(TentacleFlinch, ItPullsBackByTheRetractionTenfoldForHeavyDamageNeverBelowTheMinimum) {
  struct Case {
    float current;
    int32_t damage;
    float expected;
  };
  for (const Case c : {Case{600.0f, 100, 550.0f}, Case{600.0f, 4000, 550.0f}, Case{600.0f, 4001, 100.0f},
                       Case{130.0f, 100, 100.0f}, Case{300.0f, 5000, 100.0f}})
    EXPECT_FLOAT_EQ(Tentacle::flinchTarget(c.current, c.damage, 50.0f, 100.0f), c.expected) << c.current;
}

// The level of every peer: a tentacle on a straight path of 600 up from
// (100, -150), appearing past rail distance 50 and leaving past 5000.
constexpr int32_t kPathUID = 5, kTentacleUID = 6, kMissingUID = 77;
constexpr double kStep = 0.05;

EditorLevel* makeLevel(float disappear) {
  auto* level = new EditorLevel();
  auto* path = new EditorBezierPath();
  path->editorObjectUID = kPathUID;
  path->position = V3(100.0f, -150.0f, 0.0f);
  path->appendVertex(V3(0.0f, 0.0f, 0.0f));
  path->appendVertex(V3(0.0f, 600.0f, 0.0f));
  path->refresh();
  level->bezierList->addChild(path);
  auto* item = new EditorTentacle();
  item->editorObjectUID = kTentacleUID;
  item->position = path->position;
  item->pBezier.set(path);
  item->appearRail.activationLength = 50.0f;
  item->disappearRail.activationLength = disappear;
  item->minimumExtension = 100.0f;
  item->painPause = 0.5;
  level->miscList->addChild(item);
  return level;
}

class TentacleLan : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start();
    ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
    sheets = std::make_unique<ProjectileSheets>();
    worlds.push_back(h.serverRoot()->getGameWorld());
    for (int i = 0; i < h.clientCount(); ++i) worlds.push_back(h.clientRoot(i)->getGameWorld());
    for (GameWorld* world : worlds) {
      world->level = makeLevel(5000.0f);
      world->level->setLoadedPlanet(world->sceneryPlanet);
    }
    gc = worlds[0];
    for (ChildIterator it(h.serverRoot()->getPlayerInfoList(), CHILD_INCLUDE_HIDDEN); !it.bAtEnd && !player;
         it.step())
      player = dynamic_cast<PlayerInfo*>(it.get<QelBase>());
    ASSERT_NE(player, nullptr);
    h.asServer([&] {
      shot = new GameObject();
      h.serverRole().registerObject(shot);
      shot->setPlayerOwner(player);
      shot->sendNetPostReplicate();
      shot->sendNetPostReplicateLate();
      gc->playerBulletLayer->sendAddChild(shot);
    });
  }
  void TearDown() override {
    for (GameWorld* world : worlds) world->level = nullptr;
    sheets.reset();
  }
  Tentacle* spawn(int32_t uid) {
    return h.createOnServer<Tentacle>([uid](Tentacle& t) { t.construct(uid); },
                                      [&](Tentacle* t) { gc->enemyLayer->sendAddChild(t); });
  }
  void setRail(float d) {
    for (GameWorld* world : worlds) world->railDistance = d;
  }
  // One hit of the amount on the tentacle's first sphere, on the server.
  void hit(Tentacle* t, int32_t amount) {
    h.asServer([&] {
      for (ChildIterator it(&t->hitSpheres); !it.bAtEnd; it.step())
        if (auto* s = it.get<HitSphere>(); s && s->bEnabled) {
          s->damageOwner(shot, amount, 0, false, s->center.x, s->center.y, 0.0f);
          return;
        }
    });
  }
  // Frames until the server's tentacle is in the state (at most n).
  int framesUntil(Tentacle* t, int32_t state, int n) {
    for (int frame = 1; frame <= n; ++frame) {
      h.frame();
      if (h.firstDifference) return -1;
      if (t->state == state) return frame;
    }
    return 0;
  }

  std::unique_ptr<ProjectileSheets> sheets;
  GameSessionHarness h{{.gameType = 2, .clients = 2, .timeStep = kStep, .bCompare = true}};
  std::vector<GameWorld*> worlds;
  GameWorld* gc = nullptr;
  PlayerInfo* player = nullptr;
  GameObject* shot = nullptr;
};

TEST_F(TentacleLan, ItWaitsShootsOutFlinchesPausesRecoversAndDiesInStepOnEveryPeer) {
  Tentacle* t = spawn(kTentacleUID);
  const int32_t uid = t->objectUID;
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  EXPECT_EQ(t->state, Tentacle::STATE_WAITING);
  EXPECT_EQ(t->extension.value, 0.0f);
  EXPECT_FLOAT_EQ(t->path.length, 600.0f);
  EXPECT_GT(t->hitSpheres.getChildCount(), 3);
  for (int i = 0; i < h.clientCount(); ++i) {
    auto* copy = h.onClient<Tentacle>(i, uid);
    ASSERT_TRUE(copy && copy->getMeshSkin());
    EXPECT_EQ(copy->hitSpheres.getChildCount(), t->hitSpheres.getChildCount());
  }
  // Waiting: hits change nothing of its state.
  hit(t, 10);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(t->state, Tentacle::STATE_WAITING);

  setRail(60.0f);
  ASSERT_GT(framesUntil(t, Tentacle::STATE_SHOOTING, 3), 0) << h.firstDifference.describe();
  // 600 at 512/s braking at 512/s²: 344 / 512 s of cruise and 1 s of braking.
  const int out = framesUntil(t, Tentacle::STATE_OUT, 60);
  ASSERT_GT(out, 0) << h.firstDifference.describe();
  EXPECT_NEAR(out * kStep, 344.0 / 512.0 + 1.0, 0.11);
  EXPECT_NEAR(t->extension.value, 600.0f, 0.5f);

  // A hit of 100 pulls it back to 550; a hit during the flinch does not
  // restart it but counts toward the next.
  hit(t, 100);
  ASSERT_GT(framesUntil(t, Tentacle::STATE_FLINCHING, 2), 0) << h.firstDifference.describe();
  EXPECT_FLOAT_EQ(t->extension.to, 550.0f);
  hit(t, 20000);
  h.frame();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_EQ(t->state, Tentacle::STATE_FLINCHING);
  EXPECT_FLOAT_EQ(t->extension.to, 550.0f);
  ASSERT_GT(t->painHealth - t->health, Tentacle::kHeavyDamage);
  ASSERT_GT(framesUntil(t, Tentacle::STATE_PAUSING, 10), 0) << h.firstDifference.describe();
  EXPECT_NEAR(t->extension.value, 550.0f, 0.5f);
  const int recovering = framesUntil(t, Tentacle::STATE_RECOVERING, 20);
  EXPECT_NEAR(recovering * kStep, 0.5, 0.11);
  // Hit while recovering: over 4000 since the last flinch, ten times the pull.
  hit(t, 10);
  ASSERT_GT(framesUntil(t, Tentacle::STATE_FLINCHING, 2), 0) << h.firstDifference.describe();
  EXPECT_LT(t->extension.to, 100.5f);
  EXPECT_GE(t->extension.to, 100.0f);
  ASSERT_GT(framesUntil(t, Tentacle::STATE_RECOVERING, 40), 0) << h.firstDifference.describe();
  ASSERT_GT(framesUntil(t, Tentacle::STATE_OUT, 200), 0) << h.firstDifference.describe();
  EXPECT_NEAR(t->extension.value, 600.0f, 0.5f);

  // Killed: points, and on the clients bursts every 75 units from the tip.
  const auto bursts = [&] {
    int n = 0;
    for (ChildIterator it(worlds[1]->underlayLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      n += dynamic_cast<SmokeBurst*>(it.get<QelBase>()) != nullptr;
    return n;
  };
  const int32_t score = player->score;
  const int before = bursts();
  h.asServer([&] { t->onKilled(shot); });
  h.frame();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<Tentacle>(uid), nullptr);
  EXPECT_GE(player->score, score + Tentacle::kPoints);
  EXPECT_EQ(bursts() - before, 8) << "600 / 75 bursts";
}

TEST_F(TentacleLan, OutOfViewItGoesSilentlyOnlyWhenOutAndAnUnknownItemLeavesItDeadOrInert) {
  Tentacle* t = spawn(kTentacleUID);
  const int32_t uid = t->objectUID;
  // Far from the view while waiting: it stays.
  for (GameWorld* world : worlds) world->level->setCamera(5000.0f, 0.0f, 0.0f);
  ASSERT_FALSE(h.runFrames(5)) << h.firstDifference.describe();
  ASSERT_NE(h.onServer<Tentacle>(uid), nullptr);
  // Out, and out of view: removed without points or effects.
  setRail(60.0f);
  for (GameWorld* world : worlds) world->level->setCamera(0.0f, 0.0f, 0.0f);
  ASSERT_GT(framesUntil(t, Tentacle::STATE_OUT, 60), 0) << h.firstDifference.describe();
  const int32_t score = player->score;
  for (GameWorld* world : worlds) world->level->setCamera(5000.0f, 0.0f, 0.0f);
  ASSERT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<Tentacle>(uid), nullptr);
  EXPECT_EQ(player->score, score);
  for (ChildIterator it(worlds[1]->underlayLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    EXPECT_EQ(dynamic_cast<SmokeBurst*>(it.get<QelBase>()), nullptr);

  // A UID the level lacks: no spheres, and gone on the server.
  Tentacle* lost = spawn(kMissingUID);
  EXPECT_EQ(lost->hitSpheres.getChildCount(), 0);
  EXPECT_EQ(lost->getMeshSkin(), nullptr);
  ASSERT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
}

TEST_F(TentacleLan, AKillAtExtensionZeroSoundsButShowsNoBursts) {
  Tentacle* t = spawn(kTentacleUID);
  const int32_t uid = t->objectUID;
  ASSERT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
  h.asServer([&] { t->onKilled(shot); });
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<Tentacle>(uid), nullptr);
  for (ChildIterator it(worlds[1]->underlayLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    EXPECT_EQ(dynamic_cast<SmokeBurst*>(it.get<QelBase>()), nullptr);
}

TEST_F(TentacleLan, APeersExtensionThatIsNoNumberIsTakenAsZeroAndClamped) {
  Tentacle* t = spawn(kTentacleUID);
  h.asServer([&] { t->local_setExtension(NAN, 1.0e9f); });
  EXPECT_EQ(t->extension.value, 0.0f);
  EXPECT_EQ(t->extension.to, 600.0f);
  h.asServer([&] { t->local_setExtension(-5.0f, INFINITY); });
  EXPECT_EQ(t->extension.value, 0.0f);
  EXPECT_EQ(t->extension.to, 0.0f);
}

}  // namespace

}  // namespace TentacleTest

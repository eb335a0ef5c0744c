// The crystals, the cave plant's pod and the submarine in a solo game with
// its client, each made from its level item as the level spawns it (every
// side holds its own copy of the level): the crystal's spheres switched off
// from the tip, its points, the placed crystal's removal rules, the sliding
// crystal's states, the pod's growth, stages and fruits, the submarine's
// salvos, stage, rocking and death, and the calls and states from a hostile
// server that name items the level lacks or carry impossible numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "base/Logger.h"
#include "base/StringUtils.h"
#include "bullets/BulletTorpedo.h"
#include "editor/EditorBezierPath.h"
#include "editor/EditorCavePlant.h"
#include "editor/EditorCrystal.h"
#include "editor/EditorLevel.h"
#include "editor/EditorSubmarine.h"
#include "editor/ParallaxLayer.h"
#include "enemies/CavePlant.h"
#include "enemies/Crystal2.h"
#include "enemies/CrystalSmall.h"
#include "enemies/Submarine.h"
#include "fx/CrystalPiece.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "enemies/ObstacleRules.h"
#include "gfx/Texture.h"
#include "language/ResourceManifest.h"
#include "object/Packet.h"
#include "object/Property.h"
#include "object/PropertyContainer.h"
#include "object/RPCCall.h"
#include "pickups/CollectiblePlant.h"
#include "game/StageEnemyGame.h"

namespace CrystalsPlantsSubmarineTest {

namespace {

// Distinct within a level, because the construct calls carry just the UID and each side looks the
// item up in its own level. 997 to 999 have to stay unused here: a later test names them as items
// that no level holds.
constexpr int32_t kCrystalUID = 5, kPlantUID = 6, kPathUID = 7, kSubmarineUID = 8;
constexpr float kPi = 3.1415927f;

// Reads the log as it stands on disk at the time of the call. A file that cannot be opened gives
// an empty string, so a search in it finds nothing and the expectation on it fails.
std::string logText() {
  std::ifstream in(toUtf8(getLogPath()).c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A level with a crystal item and a submarine item in its miscList and a
// cave plant's stalk (on a path that ends heading up) in its front layer.
EditorLevel* makeLevel(bool bWithItems) {
  auto* level = new EditorLevel();
  if (!bWithItems) return level;
  auto* crystal = new EditorCrystal();
  crystal->editorObjectUID = kCrystalUID;
  crystal->position = V3(0.0f, 0.0f, 0.0f);
  crystal->color = 0xFF80C0FFu;
  level->miscList->addChild(crystal);
  auto* submarine = new EditorSubmarine();
  submarine->editorObjectUID = kSubmarineUID;
  level->miscList->addChild(submarine);
  auto* path = new EditorBezierPath();
  path->editorObjectUID = kPathUID;
  // Both vertices share x 0 and y rises from -200 to -50, so the path ends with a heading of pi /
  // 2, the angle that the pod's test expects of the client's copy.
  path->appendVertex(V3(0.0f, -200.0f, 0.0f));
  path->appendVertex(V3(0.0f, -50.0f, 0.0f));
  path->refresh();
  level->bezierList->addChild(path);
  auto* plant = new EditorCavePlant();
  plant->editorObjectUID = kPlantUID;
  plant->position = V3(20.0f, 10.0f, 0.0f);
  plant->updateXform();
  plant->pBezier.set(path);
  // Not 1, so that the factor shows in the results: the pod is expected at 0.5 * 2 = 1 when grown
  // and at 1.5 * 2 = 3 in its last stage.
  plant->overallScaling = 2.0f;
  plant->fruitColor = 0xFFFF8040u;
  level->getLayer(EditorLevel::LAYER_FRONT)->addChild(plant);
  return level;
}

// Runs each test with two separate levels, one for each side. Objects are made on the server alone
// and reach the client by replication, so a change to a level item has to be made in both levels
// when the client's copy is to follow it.
class LevelEnemyGame : public StageEnemyGame {
 protected:
  void SetUp() override {
    StageEnemyGame::SetUp();
    gc->level = makeLevel(true);
    clientGC->level = makeLevel(bClientHasItems);
    // The scenery of the planet in play, so that no replication replaces it.
    for (GameWorld* world : {gc, clientGC}) world->level->setLoadedPlanet(world->sceneryPlanet);
  }
  void TearDown() override {
    // One last frame while both worlds still have their levels; they are detached before the base
    // class takes the session down.
    h.runFrames(1);
    gc->level = nullptr;
    clientGC->level = nullptr;
    StageEnemyGame::TearDown();
  }

  template <class T>
  T* item(GameWorld* world, int32_t uid) {
    // Searches the level's items first and its scenery second. A UID that belongs to another type
    // fails the cast and goes on to the second search; a miss in both gives null, which the
    // callers here do not expect.
    auto* level = dynamic_cast<EditorLevel*>(world->level.get());
    if (auto* found = dynamic_cast<T*>(level->findItemByUID(uid))) return found;
    return dynamic_cast<T*>(level->findSceneryItemByUID(uid));
  }
  // An object made on the server with its construct call and put into the
  // enemy layer, as the level item spawns it.
  template <class T, class Construct>
  T* make(Construct&& construct) {
    return h.createOnServer<T>(construct, [&](T* o) { gc->enemyLayer->sendAddChild(o); });
  }
  Crystal2* crystal(int32_t uid = kCrystalUID) {
    return make<Crystal2>([&](Crystal2& c) { c.construct(uid); });
  }
  CavePlant* plant(int32_t uid = kPlantUID) {
    return make<CavePlant>([&](CavePlant& p) { p.construct(uid); });
  }
  Submarine* submarine(V3 at, int32_t uid = kSubmarineUID) {
    auto* s = make<Submarine>([&](Submarine& e) { e.construct(uid); });
    // The construct call carries the UID but no place, so the position is set afterwards, through
    // the navigator and in the server's role.
    h.asServer([&] { s->navigator->setPosition(at, 0.0f, nullptr); });
    return s;
  }
  // One flag for each sphere in child order, which for a crystal runs from the root to the tip.
  // The expected lists of the stage test depend on that order.
  static std::vector<bool> enabled(Enemy* e) {
    std::vector<bool> out;
    for (ChildIterator it(&e->hitSpheres, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      out.push_back(it.get<HitSphere>()->bEnabled);
    return out;
  }
  // The lookup comes first and && stops there on a mismatch, so the object is read only while the
  // server still holds it under that UID. That makes it usable with a pointer whose object may be
  // gone, provided the caller saved the UID while the object lived.
  bool alive(QelBase* o, int32_t uid) { return h.onServer<QelBase>(uid) == o && !o->bDead; }

  // SetUp reads this once to build the client's level, so it has to be set before then, as in a
  // derived fixture's constructor. Setting it in a test body would change nothing.
  bool bClientHasItems = true;
};

// ---- Crystals ---------------------------------------------------------------------------

TEST_F(LevelEnemyGame, EachStageTakesTheNextSphereOffTheTipAndThrowsShardsFromIt) {
  Texture* sheet = ObstacleRules::requireSheet(u"crystal");
  ASSERT_EQ(sheet->skins.size(), 7u);
  Crystal2* c = crystal();
  frames(2);
  auto* copy = onClient<Crystal2>(c);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->classprop_numDamageStages, 7);
  EXPECT_EQ(copy->body.pSkin, sheet->skins[0]);
  EXPECT_EQ(copy->body.color, 0xFF80C0FFu);
  EXPECT_EQ(enabled(copy), std::vector<bool>(7, true));

  // 6000 in seven steps of 857: stage 1 at 5143 or less.
  const int before = countOfClass<ParticleGroup>(clientGC->effectLayer);
  // 856 leaves 5144, one above the threshold, and the single point that follows reaches 5143. The
  // pair of hits pins the exact edge of the stage.
  ASSERT_EQ(hit(c, 856), 856);
  frames(1);
  EXPECT_EQ(copy->damageStage, 0);
  ASSERT_EQ(hit(c, 1), 1);
  frames(1);
  ASSERT_EQ(copy->damageStage, 1);
  const std::vector<bool> firstStage = {true, true, true, true, true, true, false};
  EXPECT_EQ(enabled(c), firstStage);
  EXPECT_EQ(enabled(copy), firstStage);
  EXPECT_EQ(copy->body.pSkin, sheet->skins[1]);
  ASSERT_EQ(countOfClass<ParticleGroup>(clientGC->effectLayer), before + 1);
  EXPECT_EQ(countOfClass<ParticleGroup>(gc->effectLayer), 0) << "the server throws no shards";
  ParticleGroup* shards = nullptr;
  // No break at a match: the loop ends with the last group in the layer, taken as the one just
  // thrown.
  for (ChildIterator it(clientGC->effectLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* g = dynamic_cast<ParticleGroup*>(it.get<QelBase>())) shards = g;
  ASSERT_NE(shards, nullptr);
  EXPECT_EQ(shards->getChildCount(), 4);
  const V3 tip = copy->local2world(V3(356.0f, -3.0f, 0.0f));
  for (ChildIterator it(shards, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    const V3 p = it.get<CrystalPiece>()->simPosition;
    // Thrown from the tip sphere's centre within the frame: at most 300 / 60 away.
    EXPECT_LT((p - tip).length(), 5.5f) << p.x << " " << p.y;
  }

  // Five stages on, only the root is left.
  for (int32_t stage = 2; stage <= 6; ++stage) ASSERT_EQ(hit(c, 857), 857);
  frames(1);
  // The five hits leave 5143 - 5 * 857 = 858, which is just the threshold of stage 6, 6000 - 6 *
  // 857. One point less in any of them would stop at stage 5.
  EXPECT_EQ(copy->damageStage, 6);
  const std::vector<bool> lastStage = {true, false, false, false, false, false, false};
  EXPECT_EQ(enabled(c), lastStage);
  EXPECT_EQ(enabled(copy), lastStage);
  EXPECT_EQ(copy->body.pSkin, sheet->skins[6]);
}

TEST_F(LevelEnemyGame, APlacedCrystalPaysItsPointsAndEveryStageAndASlidingOnePaysOneAndNoKill) {
  for (int32_t difficulty : {0, 2}) {
    gc->difficulty = clientGC->difficulty = difficulty;
    Crystal2* c = crystal();
    frames(2);
    const int32_t score = player->score;
    int changes = 0;
    while (c->health > 0) {
      // Read before the hit, so that a change can be told from the stage after it. The hit that
      // kills is left out of the count by the health check below, as it pays the 25000 and not a
      // stage's 2500.
      const int32_t stage = c->damageStage;
      ASSERT_GT(hit(c, 1000), 0);
      if (c->health > 0 && c->damageStage != stage) ++changes;
    }
    frames(1);
    // Each hit does 1000 or less after the difficulty: five stage changes or more.
    EXPECT_GE(changes, 5) << difficulty;
    const int32_t factor = difficulty == 0 ? 1 : 9;
    // If each hit does its full 1000, the health goes 5000, 4000, 3000, 2000, 1000 through stages
    // 1 to 5 and then to 0. That makes 25000 + 5 * 2500 = 37500 points at factor 1 and nine times
    // as many at difficulty 2.
    EXPECT_EQ(player->score - score, (25000 + 2500 * changes) * factor) << difficulty;
  }
  // Back to 0 before the sliding crystal, whose 6000 of damage has to arrive in full and whose
  // single point must come without a factor.
  gc->difficulty = clientGC->difficulty = 0;

  CrystalSmall* s = make<CrystalSmall>(
      [](CrystalSmall& e) { e.construct(V3(0, 100, 0), -kPi / 2, 1.3f, 0xFFFFFFFFu, 0.0, 1.0, 1.0, 4.0); });
  frames(2);
  const int32_t score = player->score;
  const int32_t kills = gc->waveStats.enemiesKilled;
  // One killing hit: no stage change pays its point on the way.
  ASSERT_EQ(hit(s, 6000), 6000);
  EXPECT_EQ(s->health, 0);
  frames(1);
  EXPECT_EQ(player->score - score, 1);
  EXPECT_EQ(gc->waveStats.enemiesKilled, kills);
}

TEST_F(LevelEnemyGame, APlacedCrystalLeavesOnceSeenAndOffScreenOrPastItsDisappearLength) {
  // Each side places its crystal from its own level's item, so the two are moved together
  // throughout this test.
  auto* serverItem = item<EditorCrystal>(gc, kCrystalUID);
  auto* clientItem = item<EditorCrystal>(clientGC, kCrystalUID);
  // Never on screen: kept.
  serverItem->position = clientItem->position = V3(5000.0f, 0.0f, 0.0f);
  Crystal2* hidden = crystal();
  const int32_t hiddenUID = hidden->objectUID;
  frames(30);
  EXPECT_TRUE(alive(hidden, hiddenUID));
  EXPECT_FALSE(hidden->bSeen);
  EXPECT_EQ(onClient<Crystal2>(hidden)->position.x, 5000.0f) << "placed against the level camera";
  // Killed by hand: a crystal that was not seen yet stays off screen without being removed, as the
  // 30 frames showed.
  h.asServer([&] { hidden->bDead = true; });
  frames(1);

  // On screen, then the level scrolls it off: dead in that server frame.
  serverItem->position = clientItem->position = V3(-100.0f, 0.0f, 0.0f);
  Crystal2* c = crystal();
  const int32_t uid = c->objectUID;
  frames(3);
  ASSERT_TRUE(alive(c, uid));
  EXPECT_TRUE(c->bSeen);
  // Moves the item, not the crystal, which follows it. It is now as far off screen as the hidden
  // one was, but with bSeen set the same place removes it.
  serverItem->position = clientItem->position = V3(-5000.0f, 0.0f, 0.0f);
  frames(1);
  EXPECT_EQ(h.onServer<Crystal2>(uid), nullptr);
  // The server has already dropped it; the client gets another frame to take in the removal before
  // its side is checked.
  frames(1);
  EXPECT_EQ(h.onClient<Crystal2>(0, uid), nullptr);

  // The rail rule: 0 never removes; 500 removes once the rail is past 500.
  serverItem->position = clientItem->position = V3(-100.0f, 0.0f, 0.0f);
  for (float length : {0.0f, 500.0f}) {
    // Set in the server's item alone, since the server decides on the removal.
    serverItem->disappearRail.activationLength = length;
    Crystal2* r = crystal();
    const int32_t ruid = r->objectUID;
    // Exactly at the length is not yet past it, so both crystals survive this step. In the second
    // round it also takes back the 501 of the first before the frames run.
    gc->railDistance = 500.0f;
    frames(2);
    EXPECT_TRUE(alive(r, ruid)) << length;
    gc->railDistance = 501.0f;
    frames(1);
    EXPECT_EQ(alive(r, ruid), length == 0.0f) << length;
    // Only the crystal with length 0 is left to clear away. Without the check the other round
    // would write to an object that is already gone.
    if (alive(r, ruid)) h.asServer([&] { r->bDead = true; });
    frames(1);
  }
}

TEST_F(LevelEnemyGame, ASlidingCrystalWaitsGrowsStaysRetractsAndGoesAndItsBaseArrivesAtDepthZero) {
  CrystalSmall* s = make<CrystalSmall>([](CrystalSmall& e) {
    // The last four numbers are the seconds of waiting, growing, staying and retracting. States 0
    // to 3 therefore end at 0.5, 1.5, 2.5 and 6.5 s, which are frames 30, 90, 150 and 390. The
    // depth of 7 is there to show that the base drops it.
    e.construct(V3(100.3f, 50.7f, 7.0f), -kPi / 2, 1.3f, 0xFF4080FFu, 0.5, 1.0, 1.0, 4.0);
  });
  const int32_t uid = s->objectUID;
  frames(1);
  auto* copy = onClient<CrystalSmall>(s);
  ASSERT_NE(copy, nullptr);
  for (CrystalSmall* e : {s, copy}) {
    EXPECT_EQ(e->basePosition.z, 0.0f);
    // Both sides have to hold the value rounded to 16 bits. A server that kept the full 100.3
    // would differ from its client, which only gets the rounded one.
    EXPECT_EQ(e->basePosition.x, Wire::float16Value(100.3f));
    EXPECT_EQ(e->crystalScale, Wire::float16Value(1.3f));
    EXPECT_EQ(e->body.color, 0xFF4080FFu);
    EXPECT_FALSE(e->bCountsAsEnemy);
  }
  // Frame k ends at k / 60 s after the construct.
  const struct {
    // Samples three frames before and three after each change, so that a frame of delay between
    // the sides does not matter: 27 and 33 lie around frame 30, 387 lies just before the end at
    // 390.
    int frame, state;
  } steps[] = {{27, 0}, {33, 1}, {87, 1}, {93, 2}, {147, 2}, {153, 3}, {387, 3}};
  // One frame has already run above, so the first round runs 26 to reach frame 27.
  int at = 1;
  for (const auto& step : steps) {
    frames(step.frame - at);
    at = step.frame;
    ASSERT_TRUE(alive(s, uid)) << step.frame;
    EXPECT_EQ(s->state, step.state) << step.frame;
    EXPECT_EQ(onClient<CrystalSmall>(s)->state, step.state) << step.frame;
  }
  // Out, at its base; the hidden point one scaled length behind it.
  const V3 hidden = s->hiddenPosition();
  // The crystal points down at -pi / 2, so behind it means above: the hidden point has the larger
  // y.
  EXPECT_NEAR(hidden.y, s->basePosition.y + s->crystalScale * s->length, 1e-3f);
  // Nine more frames, from 387 to 396, which is six past the end of the retraction.
  frames(396 - at);
  EXPECT_EQ(h.onServer<CrystalSmall>(uid), nullptr) << "gone at 6.5 s";
}

TEST_F(LevelEnemyGame, ASlidingCrystalWithoutSlideTimesIsOutAtOnceAndBackAtOnceNeverAtNaN) {
  CrystalSmall* s = make<CrystalSmall>([](CrystalSmall& e) {
    // No wait, a negative time to grow, a stay of 0.1 s and no time to retract. Both slides thus
    // have a duration that cannot be divided by in the usual way.
    e.construct(V3(50.0f, 60.0f, 0.0f), 0.0f, 1.0f, 0xFFFFFFFFu, 0.0, -1.0, 0.1, 0.0);
  });
  const int32_t uid = s->objectUID;
  frames(1);
  auto* copy = onClient<CrystalSmall>(s);
  ASSERT_NE(copy, nullptr);
  for (CrystalSmall* e : {s, copy}) {
    EXPECT_EQ(e->growTime, -1.0);
    EXPECT_EQ(e->position, V3(50.0f, 60.0f, 0.0f)) << "out at once";
  }
  // 15 frames are 0.25 s, well past the stay of 0.1 s.
  frames(15);
  EXPECT_EQ(h.onServer<CrystalSmall>(uid), nullptr) << "back at once after its stay";
  frames(1);
  EXPECT_EQ(h.onClient<CrystalSmall>(0, uid), nullptr);
}

TEST(CrystalSmallSlide, ADurationOfZeroOrNotFiniteEndsTheSlideAtOnce) {
  // 0 / 0 would be NaN and would spread into the crystal's position; a finished slide is returned
  // instead.
  EXPECT_EQ(CrystalSmall::slideProgress(0.0, 0.0), 1.0f);
  EXPECT_EQ(CrystalSmall::slideProgress(0.5, -2.0), 1.0f);
  EXPECT_EQ(CrystalSmall::slideProgress(0.5, std::nan("")), 1.0f);
  // 0.5 / infinity would be 0, a slide that makes no progress, so this duration also counts as
  // finished.
  EXPECT_EQ(CrystalSmall::slideProgress(0.5, INFINITY), 1.0f);
  EXPECT_EQ(CrystalSmall::slideProgress(0.5, 2.0), 0.25f);
  // 3 / 2 is 1.5 and is capped at 1, so a late frame does not push the crystal past its end.
  EXPECT_EQ(CrystalSmall::slideProgress(3.0, 2.0), 1.0f);
}

TEST(CrystalSheet, EverySkinSpansTheSphereChainFromTheRootAtItsOrigin) {
  std::ifstream in(ZK5_SOURCE_DATA "/resources.manifest", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ResourceManifest manifest;
  UString problem;
  ASSERT_TRUE(manifest.parse(text, problem)) << toUtf8(problem);
  for (const ResourceManifest::SheetRow& row : manifest.sheets) {
    if (row.name == u"submarine") {
      EXPECT_EQ(row.skins.size(), 2u) << "whole and damaged";
    }
    if (row.name != u"crystal") continue;
    ASSERT_EQ(row.skins.size(), size_t(Crystal::kSpheres));
    for (const ResourceManifest::SkinRow& skin : row.skins) {
      // Moved right by half its width: x 0 (the root) to the width.
      EXPECT_EQ(2 * skin.originAdjustX, skin.width);
      EXPECT_EQ(skin.originAdjustY, 0);
      for (const Crystal::Sphere& sphere : Crystal::spheres) {
        // The skin covers x from 0 to its width, so it has to reach the sphere's right edge: a tip
        // centred at 356 needs 356 plus its radius. Each skin is held to the whole chain,
        // including spheres that are off at its stage.
        EXPECT_GE(float(skin.width), sphere.offset.x + sphere.radius);
        // Vertically the skin is centred on the root, so half its height has to cover the sphere's
        // offset to either side plus its radius.
        EXPECT_GE(0.5f * float(skin.height), std::fabs(sphere.offset.y) + sphere.radius);
      }
    }
  }
}

// ---- Cave plant ---------------------------------------------------------------------------

TEST_F(LevelEnemyGame, APodGrowsToHalfItsScalingInASecondAndSwellsAStageEveryFiftyPoints) {
  CavePlant* p = plant();
  frames(1);
  auto* copy = onClient<CavePlant>(p);
  ASSERT_NE(copy, nullptr);
  EXPECT_LT(copy->scale.x, 0.1f) << "from 0";
  EXPECT_EQ(copy->color, 0xFFFF8040u);
  EXPECT_NEAR(copy->rotation.z, kPi / 2, 1e-3f) << "the path ends heading up";
  // With the frame above this makes 60, the full second of growth.
  frames(59);
  EXPECT_NEAR(p->scale.x, 0.5f * 2.0f, 1e-3f);
  EXPECT_NEAR(copy->scale.x, 0.5f * 2.0f, 1e-3f);

  const int32_t score = player->score;
  // 1000 of health in steps of 50 gives 20 steps, but the twentieth would kill the pod, so the
  // loop ends at 19 with 50 left.
  for (int32_t stage = 1; stage <= 19; ++stage) {
    ASSERT_EQ(hit(p, 49), 49);
    frames(1);
    // 49 points stop one short of the step, so the copy must still be in the previous stage; the
    // next point takes it over.
    ASSERT_EQ(copy->damageStage, stage - 1) << p->health;
    ASSERT_EQ(hit(p, 1), 1);
    frames(1);
    ASSERT_EQ(p->health, 1000 - 50 * stage);
    EXPECT_EQ(copy->damageStage, stage);
    // The target goes from half the scaling to one and a half times it: stage 1 gives (1 / 19 +
    // 0.5) * 2, about 1.105, and stage 19 gives 3.
    EXPECT_FLOAT_EQ(copy->growth.to, (float(stage) / 19.0f + 0.5f) * 2.0f);
  }
  EXPECT_EQ(player->score - score, 19 * 50);
  // The copy's scale moves to the last target over time, so it gets a second before its final size
  // is checked.
  frames(60);
  EXPECT_NEAR(copy->scale.x, 1.5f * 2.0f, 1e-3f);
}

TEST_F(LevelEnemyGame, APodDropsAsManyFruitsAsItDangledOnEitherSide) {
  // Collects the counts of six pods. More than one value in the set shows that the number is drawn
  // for each pod and is not a constant.
  std::set<int32_t> counts;
  for (int i = 0; i < 6; ++i) {
    CavePlant* p = plant();
    frames(2);
    auto* copy = onClient<CavePlant>(p);
    ASSERT_NE(copy, nullptr);
    ASSERT_GE(p->fruitCount, 2);
    ASSERT_LE(p->fruitCount, 10);
    EXPECT_EQ(copy->fruitCount, p->fruitCount);
    EXPECT_EQ(copy->fruits.getChildCount(), p->fruitCount);
    EXPECT_EQ(p->fruits.getChildCount(), 0) << "the server keeps no sprites";
    counts.insert(p->fruitCount);
    // Taken while the pod lives, since its sprites go with it.
    const int32_t dangled = copy->fruits.getChildCount();
    // Fruits of earlier pods may still lie in the layer, so the new ones are found by comparing
    // the UIDs before and after the kill.
    const auto before = uidsIn<CollectiblePlant>(gc->dropLayer);
    while (p->health > 0) ASSERT_GT(hit(p, 400), 0);
    const auto after = uidsIn<CollectiblePlant>(gc->dropLayer);
    EXPECT_EQ(after.size() - before.size(), size_t(dangled));
    // The fruits are in the server's layer as soon as the killing hit returns; these frames bring
    // them to the client.
    frames(2);
    int onClientSide = 0;
    for (int32_t uid : after)
      if (!before.count(uid)) onClientSide += h.onClient<CollectiblePlant>(0, uid) != nullptr;
    EXPECT_EQ(onClientSide, dangled);
  }
  EXPECT_GT(counts.size(), 1u) << "the count is drawn";
}

// ---- Submarine ---------------------------------------------------------------------------

TEST_F(LevelEnemyGame, ASubmarineFiresThreeTorpedoesToTheLeftTwelveAndAHalfSecondsAfterItsFirstTick) {
  for (bool mirrored : {false, true}) {
    // Flipped on both sides, as each reads its own item. The torpedoes must still head left; the
    // mirroring shows only in the sign of the scale.
    item<EditorSubmarine>(gc, kSubmarineUID)->bFlipHorizonal = mirrored;
    item<EditorSubmarine>(clientGC, kSubmarineUID)->bFlipHorizonal = mirrored;
    const auto before = uidsIn<BulletTorpedo>(gc->enemyBulletLayer);
    Submarine* s = submarine(V3(200.0f, 0.0f, 0.0f));
    const int32_t uid = s->objectUID;
    // Every torpedo seen so far, gone or not.
    std::set<int32_t> seen;
    // Adds what is in the layer now to what was seen earlier, so a torpedo that has left still
    // counts. It has to be called between shots often enough to meet each torpedo while it flies.
    const auto fired = [&] {
      for (int32_t t : uidsIn<BulletTorpedo>(gc->enemyBulletLayer))
        if (!before.count(t)) seen.insert(t);
      return seen.size();
    };
    // The first tick is in the next frame; frame k ends at k / 60 s after it.
    frames(1 + 745);
    // Frame 745 is at 12.42 s, just before the first shot at 12.5 s. Ten frames on, 755 is at
    // 12.58 s, just after it, and the two steps of 60 frames go past the shots at 13.5 and 14.5 s.
    EXPECT_EQ(fired(), 0u) << mirrored;
    frames(10);
    EXPECT_EQ(fired(), 1u) << mirrored;
    frames(60);
    EXPECT_EQ(fired(), 2u) << mirrored;
    frames(60);
    EXPECT_EQ(fired(), 3u) << mirrored;
    for (int32_t t : uidsIn<BulletTorpedo>(gc->enemyBulletLayer)) {
      if (before.count(t)) continue;
      auto* torpedo = h.onServer<BulletTorpedo>(t);
      auto* copy = h.onClient<BulletTorpedo>(0, t);
      ASSERT_TRUE(torpedo && copy);
      EXPECT_EQ(torpedo->speed, 100.0f);
      EXPECT_NEAR(std::atan2(torpedo->headingDir.y, torpedo->headingDir.x), 3.14159f, 1e-4f);
      EXPECT_EQ(copy->headingDir, torpedo->headingDir);
    }
    // Brings the clock to 1415 / 60 = 23.6 s. The pause runs from the third torpedo, so the next
    // salvo is due at about 24.5 s; counted from the first it would already have begun.
    frames(540);
    EXPECT_EQ(fired(), 3u) << "10 s to the next salvo";
    EXPECT_EQ(onClient<Submarine>(s)->scale.x, mirrored ? -1.0f : 1.0f);
    // Removed before the next round, so that the torpedoes counted there come from one submarine.
    h.asServer([&] { h.onServer<Submarine>(uid)->bDead = true; });
    frames(1);
  }
}

TEST_F(LevelEnemyGame, ASubmarineTurnsDamagedAtHalfHealthAndRocksOnlyThen) {
  Submarine* s = submarine(V3(200.0f, 0.0f, 0.0f));
  frames(2);
  auto* copy = onClient<Submarine>(s);
  ASSERT_NE(copy, nullptr);
  Texture* sheet = ObstacleRules::requireSheet(u"submarine");
  ASSERT_EQ(sheet->skins.size(), 2u);
  EXPECT_EQ(s->health, 4500);
  // Leaves 2251 of 4500, one above half. The single point after the quiet frames reaches 2250 and
  // turns the stage.
  ASSERT_EQ(hit(s, 2249), 2249);
  for (int i = 0; i < 20; ++i) {
    frames(1);
    EXPECT_EQ(copy->rotation.z, 0.0f) << "no recoil, no rocking at stage 0";
  }
  EXPECT_EQ(copy->damageStage, 0);
  EXPECT_EQ(copy->pSkin, sheet->skins[0]);
  const int groups = countOfClass<ParticleGroup>(clientGC->effectLayer);
  ASSERT_EQ(hit(s, 1), 1);
  frames(1);
  EXPECT_EQ(copy->damageStage, 1);
  EXPECT_EQ(copy->pSkin, sheet->skins[1]);
  EXPECT_EQ(countOfClass<ParticleGroup>(clientGC->effectLayer), groups + 1);
  float most = 0.0f;
  for (int i = 0; i < 20; ++i) {
    frames(1);
    // The angle swings through 0, so a single frame could show none; the largest value over 20
    // frames is compared instead.
    most = std::max(most, std::fabs(copy->rotation.z));
    // The rocking is added to the client's picture alone. On the server the angle stays as the
    // navigator set it.
    EXPECT_EQ(s->rotation.z, 0.0f) << "the server keeps the navigator's angle";
  }
  EXPECT_GT(most, 0.05f);
  EXPECT_LE(most, 0.1f);
}

TEST_F(LevelEnemyGame, ASubmarineSinksInBubblesAndSmokeWithDebrisOnlyAtDetailOne) {
  for (int detail : {1, 0}) {
    setDetail(detail);
    Submarine* s = submarine(V3(200.0f, 0.0f, 0.0f));
    frames(2);
    // Counted anew in each round, because effects of the submarine before may still be in the
    // layer.
    const int groups = countOfClass<ParticleGroup>(clientGC->effectLayer);
    const int smoke = countOfClass<SmokeBurst>(clientGC->effectLayer);
    const int32_t score = player->score;
    h.asServer([&] { s->damage(ship(), 4500, 0, false, s->position, nullptr); });
    frames(1);
    EXPECT_EQ(player->score - score, 8000);
    // One group appears at either detail and the second, the debris, only from detail 1 up. The
    // smoke does not depend on it.
    EXPECT_EQ(countOfClass<ParticleGroup>(clientGC->effectLayer), groups + (detail >= 1 ? 2 : 1)) << detail;
    EXPECT_EQ(countOfClass<SmokeBurst>(clientGC->effectLayer), smoke + 1) << detail;
  }
}

TEST(SubmarineNod, TheRecoilNodsTwiceTowardTheSideItFaces) {
  EXPECT_EQ(Submarine::recoilNod(1.0f, 0.0f), 0.0f);
  EXPECT_GT(Submarine::recoilNod(1.0f, 0.25f), 0.0f);
  EXPECT_LT(Submarine::recoilNod(-1.0f, 0.25f), 0.0f);
  EXPECT_EQ(Submarine::recoilNod(-1.0f, 0.25f), -Submarine::recoilNod(1.0f, 0.25f));
  // Back at rest halfway, between the two nods. Compared with a tolerance, since the computed
  // value need not be exactly 0.
  EXPECT_NEAR(Submarine::recoilNod(1.0f, 0.5f), 0.0f, 1e-6f);
}

// ---- A hostile server ------------------------------------------------------------------------

class HostileLevelGame : public LevelEnemyGame {
 protected:
  // Runs before SetUp, which then gives the client a level without items while the server's level
  // keeps them.
  HostileLevelGame() { bClientHasItems = false; }
};

TEST_F(HostileLevelGame, CallsNamingItemsTheLevelLacksAreWarnedAboutAndTheGamePlaysOn) {
  // The client's level has none of the items: its copies warn and stay.
  Crystal2* c = crystal();
  CavePlant* p = plant();
  Submarine* s = submarine(V3(100.0f, 0.0f, 0.0f));
  const int32_t uids[] = {c->objectUID, p->objectUID, s->objectUID};
  // Time for the construct calls to reach the client and for its warnings to be written before the
  // log is read.
  frames(3);
  const std::string log = logText();
  for (const char* what : {"crystal", "cave plant", "submarine"})
    EXPECT_NE(log.find(std::string("Warning: ") + what), std::string::npos) << what;
  for (int32_t uid : uids) EXPECT_NE(h.onClient<Enemy>(0, uid), nullptr);
  // On the server an unknown UID leaves a dead object.
  Crystal2* lost = crystal(999);
  CavePlant* lostPlant = plant(998);
  // The position is set even though the construct call found no item, so the navigator must exist
  // regardless of that lookup.
  Submarine* lostSubmarine = submarine(V3(), 997);
  EXPECT_TRUE(lost->bDead && lostPlant->bDead && lostSubmarine->bDead);
  frames(60);
  for (int32_t uid : uids) EXPECT_NE(h.onClient<Enemy>(0, uid), nullptr) << "the client plays on";
}

TEST_F(LevelEnemyGame, AFruitCountOutsideTwoToTenIsAPacketErrorBeforeAnySpriteIsMade) {
  CavePlant* p = plant();
  frames(2);
  auto* copy = onClient<CavePlant>(p);
  ASSERT_NE(copy, nullptr);
  const int32_t count = copy->fruitCount;
  // 1 and 11 are the nearest values outside the range, -3 is negative, and a billion would show a
  // check that comes only after the sprites are made.
  for (int32_t bad : {1000000000, 1, 11, -3}) {
    Packet packet(PACKET_NETWORK);
    h.asServer([&] {
      // The server's own serializer writes the bad state: the count is swapped just for the call
      // and put back, so the live pod and its real replication are untouched.
      const int32_t kept = p->fruitCount;
      p->fruitCount = bad;
      p->netSerializeState(packet);
      p->fruitCount = kept;
    });
    packet.rewindToRead();
    // The same method now reads, as the packet was rewound. It has to reject the count before
    // storing it, or the copy's count and sprites below would differ.
    h.asClient(0, [&] { copy->netSerializeState(packet); });
    EXPECT_TRUE(packet.hasError()) << bad;
    EXPECT_EQ(copy->fruitCount, count) << bad;
    EXPECT_EQ(copy->fruits.getChildCount(), count) << bad;
  }
  // The packets were handed straight to the copy and not sent through the session, so the game
  // goes on and the pod must still be there.
  frames(10);
  EXPECT_NE(onClient<CavePlant>(p), nullptr);
}

// ---- Level items ---------------------------------------------------------------------------

TEST(CrystalAndPlantItems, TheirPropertiesComeInOrderAndAPlantWithoutAPathCannotSpawn) {
  // In this style the child process runs the test again from its start instead of only forking, so
  // the session above the death check is built there as well.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GameSessionHarness h({.gameType = 0, .bCompare = false});
  h.start();
  const auto names = [](EditorObject& item) {
    PropertyContainer container(u"item", 0);
    item.addPropertiesTo(container);
    std::vector<std::string> out;
    for (ChildIterator it(&container, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      out.push_back(toUtf8(it.get<Property>()->name));
    return out;
  };
  EditorCavePlant plant;
  std::vector<std::string> plantNames = names(plant);
  // Stops the test here if there are fewer names, as end() - 5 would otherwise point before the
  // beginning of the vector.
  ASSERT_GE(plantNames.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(plantNames.end() - 5, plantNames.end()),
            (std::vector<std::string>{"pRefQuad", "pBezier", "overallScaling", "fruitColor", "randomSeed"}));
  EXPECT_EQ(plant.getBezierPoint(), V3()) << "no path";
  EXPECT_EQ(plant.getEndHeading(), 0.0f);
  EditorCrystal crystal;
  EXPECT_EQ(names(crystal).back(), "disappearRail");
  EXPECT_EQ(crystal.pSkin, ObstacleRules::requireSkin(u"crystal:0"));
  // The block runs in a child process, so the abort does not end this one. The text has to appear
  // in the child's error output, which ties the death to the check of the path and not to some
  // other failure.
  EXPECT_DEATH(
      {
        int32_t sequence = 0;
        h.asServer([&] { plant.spawnInGameObject(sequence); });
      },
      "pBezier!=NULL");
}

}  // namespace

}  // namespace CrystalsPlantsSubmarineTest

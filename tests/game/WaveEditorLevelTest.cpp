// The waves played from a level document, in started games on test levels:
// the collision followers that the server's tick makes for the circles that
// meet the level camera's view (touching counts, a unit off does not, the
// view halved under the debug zoom), one at a time per circle and a new one
// after its death, none from a client's tick; the boss waves of the level
// chapters with their titles and music, the other waves' plain heading, wave
// 71's switch to the planet's music; and the end of a level wave, which waits
// for the camera at the next wave's first node, the camera holding before it
// while an enemy lives, and which a rail that ends at the wave's own node
// does not hold back.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "editor/EditorCollisionCircle.h"
#include "editor/EditorLevel.h"
#include "editor/EditorMorbling.h"
#include "editor/EditorNavCommandList.h"
#include "editor/EditorNavDelay.h"
#include "editor/EditorObjectFollower.h"
#include "editor/EditorTrigger.h"
#include "enemies/MorblingEnemy.h"
#include "ingame/ContextHud.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/EngineWithTexts.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/RailLevel.h"
#include "support/game/ServicesOverride.h"
#include "waves/WaveEditorLevel.h"
#include "waves/WaveEditorLevelMusic.h"
#include "world/GameController.h"
#include "world/PlanetData.h"
#include "world/ProfileData.h"

namespace WaveEditorLevelTest {

namespace {

constexpr double kStep = 1.0 / 60;

// A rail up the y axis: a lead-in node at 0, then a wave start every
// `spacing` units from `first` on, `starts` of them (waves 0 .. starts - 1).
std::vector<RailNodeSpec> waveStarts(float first, float spacing, int starts, float speed) {
  std::vector<RailNodeSpec> rail{{0, 0, 0, speed, 200.0f}};
  for (int i = 0; i < starts; ++i) rail.push_back({0, first + spacing * float(i), 2, speed, 200.0f});
  return rail;
}

// Every side loads the rail with the test's items.
struct LevelFiles : ServicesOverride {
  std::unique_ptr<SceneryLevel> createLevel(int32_t /*planet*/) override {
    EditorLevel* level = makeRailLevel(rail);
    if (items) items(*level);
    return std::unique_ptr<SceneryLevel>(level);
  }
  std::vector<RailNodeSpec> rail;
  std::function<void(EditorLevel&)> items;
};

template <class T>
T* place(QelBase* list, int32_t uid, V3 position) {
  auto* item = new T();
  item->editorObjectUID = uid;
  item->position = position;
  item->updateXform();
  list->addChild(item);
  return item;
}

EditorLevel* levelOf(GameWorld* gc) { return static_cast<EditorLevel*>(gc->level.get()); }

EditorCollisionCircle* circleOf(GameWorld* gc, int32_t uid) {
  return dynamic_cast<EditorCollisionCircle*>(EditorLevel::findEditorObjectByUID(levelOf(gc)->collisionList, uid));
}

std::vector<EditorObjectFollower*> followersIn(QelBase* layer) {
  std::vector<EditorObjectFollower*> out;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* f = dynamic_cast<EditorObjectFollower*>(it.get<QelBase>())) out.push_back(f);
  return out;
}

// A started game at the chapter on the test level, with the game's texts.
struct LevelGame {
  LevelGame(GameSessionHarness::Options options, int32_t chapter, std::vector<RailNodeSpec> rail,
            std::function<void(EditorLevel&)> items = {})
      : h(options) {
    files.rail = std::move(rail);
    files.items = std::move(items);
    h.profile().startChapter = chapter;
    // The ships' shield rings fade on the clients alone (their colour's alpha).
    h.ignoredProperties.insert("color");
    h.start();
    gc = h.serverRoot()->getGameController();
    client = h.clientRoot(0)->getGameController();
  }
  Wave* wave() const { return gc->getCurrentWave(); }
  bool runUntilPlaying(int32_t waveNumber, int maxFrames = 60 * 60) {
    return h.runUntil(
        [&] {
          return gc->wave == waveNumber && gc->state == GameController::GAMESTATE_WAVE_PLAY &&
                 client->wave == waveNumber && client->state == GameController::GAMESTATE_WAVE_PLAY;
        },
        maxFrames);
  }
  ContextHud& hud() { return static_cast<ContextHud&>(*client->contextHud); }
  UString shown(int32_t messenger) { return hud().shownText(ContextHud::messengerSlot(messenger)); }

  EngineWithTexts texts;
  LevelFiles files;
  GameSessionHarness h;
  GameController* gc = nullptr;
  GameController* client = nullptr;
};

// Chapter 4 is planet 3, whose waves are level waves.
constexpr int32_t kWaterChapter = 4;

}  // namespace

// The view of a level camera at z -1024 under the debug zoom: x within 512
// of the camera, y within 512 x 0.6 (307.2000122, exact in float). Each
// circle (radius 64) touches one edge or a corner, or lies a unit beyond.
TEST(WaveEditorLevelFollowers, ACircleWhoseSquareTouchesTheViewGetsOneAndOneAUnitOffNoneAndAClientMakesNone) {
  const float hh = 512.0f * (480.0f / 800.0f), r = 64.0f;
  const struct {
    V3 centre;
    bool bMeets;
  } cases[] = {{{-512 - r, 0, 0}, true},        {{-512 - r - 1, 0, 0}, false}, {{512 + r, 0, 0}, true},
               {{512 + r + 1, 0, 0}, false},    {{0, hh + r, 0}, true},        {{0, hh + r + 1, 0}, false},
               {{0, -hh - r, 0}, true},         {{0, -hh - r - 1, 0}, false},  {{-512 - r, hh + r, 0}, true},
               {{512 + r + 1, -hh - r, 0}, false}};
  constexpr int32_t kFirstUID = 40;
  // About the origin the circles lie far below the rail's view (from y 760 up).
  const V3 camera(0.0f, 0.0f, -1024.0f);
  LevelGame game({.gameType = 2, .clients = 1, .timeStep = 0.05}, kWaterChapter, waveStarts(1000, 6000, 2, 200),
                 [&](EditorLevel& level) {
                   int32_t uid = kFirstUID;
                   for (const auto& c : cases)
                     place<EditorCollisionCircle>(level.collisionList, uid++, c.centre)->circleRadius = r;
                 });
  GameSessionHarness& h = game.h;
  ASSERT_TRUE(game.runUntilPlaying(30)) << h.firstDifference.describe();
  ASSERT_NE(dynamic_cast<WaveEditorLevel*>(game.wave()), nullptr);
  GameController* gc = game.gc;
  auto tickWith = [&](int side, float debugZoom) {
    GameController* world = side < 0 ? gc : game.client;
    Wave* w = world->getCurrentWave();
    auto run = [&] {
      const float saved = world->debugZoom;
      world->debugZoom = debugZoom;
      levelOf(world)->setCamera(camera.x, camera.y, camera.z);
      w->tick(0.0, 0.0);
      world->debugZoom = saved;
    };
    if (side < 0)
      h.asServer(run);
    else
      h.asClient(side, run);
  };
  const size_t before = followersIn(gc->sceneryLayerBack2).size();

  tickWith(-1, 2.0f);
  tickWith(-1, 2.0f);
  std::vector<int32_t> followed;
  for (EditorObjectFollower* f : followersIn(gc->sceneryLayerBack2)) followed.push_back(f->followedUID);
  std::vector<int32_t> meeting;
  for (int32_t i = 0; i < int32_t(std::size(cases)); ++i) {
    EditorCollisionCircle* circle = circleOf(gc, kFirstUID + i);
    auto* follower = dynamic_cast<EditorObjectFollower*>(circle->follower.get());
    EXPECT_EQ(follower != nullptr, cases[i].bMeets) << "circle " << i;
    if (cases[i].bMeets) meeting.push_back(kFirstUID + i);
    if (follower) {
      EXPECT_EQ(follower->getFollowedObject(), circle) << i;
    }
  }
  EXPECT_EQ(before, 0u);
  EXPECT_EQ(followed, meeting) << "one each, in list order, however often the tick runs";

  // A client's tick with the same view makes none and links none.
  tickWith(0, 2.0f);
  EXPECT_TRUE(followersIn(game.client->sceneryLayerBack2).empty());
  for (int32_t i = 0; i < int32_t(std::size(cases)); ++i)
    EXPECT_EQ(circleOf(game.client, kFirstUID + i)->follower.get(), nullptr) << i;

  // Without the debug zoom the same camera sees twice as far: the rest meet it.
  tickWith(-1, 1.0f);
  EXPECT_EQ(followersIn(gc->sceneryLayerBack2).size(), std::size(cases));
  // The followers went to the client as the server made them; off the
  // rail's view they end at the server's next tick, everywhere.
  ASSERT_FALSE(h.runFrames(4)) << h.firstDifference.describe();
  EXPECT_TRUE(followersIn(gc->sceneryLayerBack2).empty());
  EXPECT_TRUE(followersIn(game.client->sceneryLayerBack2).empty());
}

// In play on a LAN of one client: a circle ahead on the rail gets its
// follower as it comes into view, on both sides under one UID, linked on the
// server alone; it goes once the camera has left it behind, and the circle
// put ahead again gets a new one. Never two at a time.
TEST(WaveEditorLevelFollowers, ACircleGetsAFollowerAsItComesIntoViewAndANewOneAfterItsDeath) {
  constexpr int32_t kCircleUID = 40;
  LevelGame game({.gameType = 2, .clients = 1, .timeStep = 0.05}, kWaterChapter, waveStarts(1000, 6000, 2, 400),
                 [](EditorLevel& level) {
                   place<EditorCollisionCircle>(level.collisionList, kCircleUID, V3(0, 1800, 0))->circleRadius = 50;
                 });
  GameSessionHarness& h = game.h;
  GameController* gc = game.gc;
  ASSERT_TRUE(game.runUntilPlaying(30)) << h.firstDifference.describe();
  std::vector<int32_t> made;
  size_t most = 0;
  // Runs until the predicate holds, noting every follower the server made.
  auto runNoting = [&](const std::function<bool()>& until) {
    return h.runUntil(
        [&] {
          const std::vector<EditorObjectFollower*> now = followersIn(gc->sceneryLayerBack2);
          most = std::max(most, now.size());
          for (EditorObjectFollower* f : now)
            if (made.empty() || made.back() != f->objectUID) made.push_back(f->objectUID);
          return until();
        },
        20 * 20);
  };
  EditorCollisionCircle* circle = circleOf(gc, kCircleUID);
  ASSERT_TRUE(runNoting([&] { return circle->follower.get() != nullptr; })) << h.firstDifference.describe();
  // The square meets the view's top edge: the camera is within 240 + 50.
  EXPECT_LE(1800.0f - levelOf(gc)->getCameraPosition().y, 290.0f + 400.0f * 0.05f);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  auto* copy = h.onClient<EditorObjectFollower>(0, made.at(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getParent(), game.client->sceneryLayerBack2);
  EXPECT_EQ(copy->getFollowedObject(), circleOf(game.client, kCircleUID));
  EXPECT_EQ(circleOf(game.client, kCircleUID)->follower.get(), nullptr) << "the link is the server's";

  ASSERT_TRUE(runNoting([&] { return circle->follower.get() == nullptr; })) << h.firstDifference.describe();
  EXPECT_GT(levelOf(gc)->getCameraPosition().y - 1800.0f, 290.0f) << "gone once the circle left the view";
  // Ahead of the camera again, on every side.
  const float ahead = levelOf(gc)->getCameraPosition().y + 600.0f;
  for (GameController* side : {gc, game.client}) circleOf(side, kCircleUID)->position.y = ahead;
  ASSERT_TRUE(runNoting([&] { return made.size() == 2; })) << h.firstDifference.describe();
  EXPECT_NE(made[1], made[0]);
  EXPECT_EQ(most, 1u) << "never two";
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_NE(h.onClient<EditorObjectFollower>(0, made[1]), nullptr);
}

// The set-up of the level waves: the tenth wave of each level chapter is its
// boss wave, titled by the planet, with the boss music; the others show only
// their number.
TEST(WaveEditorLevelSetup, TheTenthWavesAreBossWavesTitledByThePlanetAndTheOthersShowTheirNumber) {
  const struct {
    int32_t wave;
    bool bBoss;
    int32_t title;
    const char16_t* heading;
    const char16_t* titleText;
  } cases[] = {{39, true, 1476, u"Wave 40", u"Terror from the Deep"},
               {59, true, 1477, u"Wave 60", u"Heart of Darkness"},
               {79, true, 1478, u"Wave 80", u"Ice Cubed"},
               {30, false, 0, u"Wave 31", u""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    LevelGame game({.gameType = 0, .timeStep = kStep}, c.wave / 10 + 1, waveStarts(1000, 300, 11, 400));
    GameSessionHarness& h = game.h;
    // Before the chapter's first wave is set up.
    h.asServer([&] { game.gc->setWave(c.wave); });
    ASSERT_TRUE(game.runUntilPlaying(c.wave)) << h.firstDifference.describe();
    ASSERT_NE(dynamic_cast<WaveEditorLevel*>(game.wave()), nullptr);
    Wave* copy = game.client->getCurrentWave();
    for (Wave* w : {game.wave(), copy}) {
      EXPECT_EQ(w->bBossWave, c.bBoss);
      EXPECT_EQ(w->titleTextId, c.title);
      EXPECT_EQ(w->music, c.bBoss ? 4 : 0);
    }
    EXPECT_EQ(game.client->music == 4, c.bBoss);
    EXPECT_EQ(game.shown(1), UString(c.heading));
    EXPECT_EQ(game.shown(2), UString(c.titleText));
    EXPECT_TRUE(game.shown(3).empty());
    EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
  }
}

// Chapter 8 opens with the wind; wave 71's build switches to the planet's
// music on every side.
TEST(WaveEditorLevelSetup, Wave71sBuildSwitchesToThePlanetsMusic) {
  LevelGame game({.gameType = 0, .timeStep = kStep}, 8, waveStarts(1000, 300, 11, 400));
  GameSessionHarness& h = game.h;
  ASSERT_TRUE(game.runUntilPlaying(70)) << h.firstDifference.describe();
  EXPECT_EQ(game.client->music, 8);
  ASSERT_TRUE(game.runUntilPlaying(71)) << h.firstDifference.describe();
  ASSERT_NE(dynamic_cast<WaveEditorLevelMusic*>(game.wave()), nullptr);
  EXPECT_EQ(PlanetData::getPlanetMusic(7), 1);
  EXPECT_EQ(game.gc->music, 1);
  EXPECT_EQ(game.client->music, 1);
  EXPECT_TRUE(game.shown(2).empty()) << "no title";
}

// Wave 30 (rail nodes: 0 lead-in, 1 its start at 1000, 2 a pass node, 3 the
// next wave's start): a trigger at its start spawns a morbling that waits 6
// s and is then removed. The camera passes the pass node, halts before node
// 3 while the morbling lives and goes on after; the wave ends when the
// camera reaches node 3, not before.
TEST(WaveEditorLevelEnd, AnEmptyLevelWaveEndsAtTheNextWavesNodeTheCameraHoldingBeforeItWhileAnEnemyLives) {
  constexpr double kWait = 6.0;
  LevelGame game({.gameType = 0, .timeStep = kStep}, kWaterChapter,
                 {{0, 0, 0, 400, 200}, {0, 1000, 2, 400, 200}, {0, 1300, 0, 400, 200}, {0, 1800, 2, 400, 200},
                  {0, 9000, 2, 400, 200}},
                 [&](EditorLevel& level) {
                   auto* delay = place<EditorNavDelay>(level.miscList, 10, V3(0, 1100, 0));
                   delay->delay = kWait;
                   auto* list = place<EditorNavCommandList>(level.miscList, 11, V3(0, 1100, 0));
                   list->pCommand[0].set(delay);
                   list->bAddKillCommandAtEnd = true;
                   auto* morbling = place<EditorMorbling>(level.miscList, 12, V3(0, 1100, 0));
                   morbling->pNavigator.set(list);
                   morbling->autofire_minFireSeparation = morbling->autofire_maxFireSeparation =
                       morbling->autofire_firstFireSeparation = 1000.0;
                   auto* trigger = place<EditorTrigger>(level.triggerList, 13, V3(0, 1000, 0));
                   trigger->railActivationLength = 1000.0f;
                   trigger->pSpawned[0].set(morbling);
                 });
  GameSessionHarness& h = game.h;
  GameController* gc = game.gc;
  ASSERT_TRUE(game.runUntilPlaying(30)) << h.firstDifference.describe();
  auto morblings = [&] {
    int n = 0;
    for (ChildIterator it(gc->enemyLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      n += dynamic_cast<MorblingEnemy*>(it.get<QelBase>()) != nullptr;
    return n;
  };
  ASSERT_TRUE(h.runUntil([&] { return morblings() == 1; }, 60)) << h.firstDifference.describe();
  const int spawnedAt = h.frames;
  // Near the end of the morbling's wait the camera stands before node 3.
  ASSERT_FALSE(h.runFrames(int((kWait - 1.0) * 60))) << h.firstDifference.describe();
  ASSERT_EQ(morblings(), 1);
  EXPECT_EQ(gc->railNode, 2) << "past the pass node";
  EXPECT_EQ(gc->railSpeed, 0.0f);
  EXPECT_TRUE(gc->bRailBraking);
  EXPECT_NEAR(gc->railDistance, 1800.0f, 400.0f * kStep);
  EXPECT_EQ(gc->wave, 30);
  // The morbling goes; the wave ends at the frame the camera is on node 3.
  ASSERT_TRUE(h.runUntil([&] { return gc->wave == 31; }, 10 * 60)) << h.firstDifference.describe();
  EXPECT_GE(h.frames - spawnedAt, int(kWait * 60));
  EXPECT_EQ(gc->railNode, 3) << "the node the camera was on when the wave ended";
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

// A rail whose last node is wave 9's start: nothing of a later wave lies
// ahead, so wave 39, which has no enemies here, ends as soon as the camera
// is on that node.
TEST(WaveEditorLevelEnd, OnARailEndingAtTheTenthWavesNodeTheBossWaveStillEnds) {
  LevelGame game({.gameType = 0, .timeStep = kStep}, kWaterChapter, waveStarts(1000, 300, 10, 400));
  GameSessionHarness& h = game.h;
  ASSERT_EQ(levelOf(game.gc)->findCameraRailNodeForWave(9)->waveIndex, 9);
  ASSERT_EQ(levelOf(game.gc)->getCameraRailNode(11), nullptr) << "node 10 is the last";
  h.asServer([&] { game.gc->setWave(39); });
  bool bPlayed = false;
  ASSERT_TRUE(h.runUntil(
      [&] {
        const Wave* w = game.wave();
        bPlayed |= game.gc->wave == 39 && w && w->bBossWave && dynamic_cast<const WaveEditorLevel*>(w);
        return game.gc->wave == 40;
      },
      20 * 60))
      << h.firstDifference.describe();
  EXPECT_TRUE(bPlayed);
  EXPECT_EQ(game.gc->railNode, 10);
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

}  // namespace WaveEditorLevelTest

// Waves 118, 68, 83, 63 and 81: their censuses alike on both sides and in
// their orders and draws; the ring's safeboxes, fences and entry points;
// the ring's Morblets by column; wave 83's fence timing and what a dead
// saucer or sphere takes with it; wave 63's stages, a band removed at the
// end of its arch and the Clean sweep when all are shot; and wave 81's next
// ship the tick after the last released one is gone. The set-up strips come
// from the logical screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "enemies/Barrier5_2.h"
#include "enemies/BarrierSphere.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/Fence.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/Safebox.h"
#include "enemies/Sphereship5.h"
#include "enemies/UfoSaucerZapper.h"
#include "ingame/WarningStrip.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/SoloWaveGame.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

namespace RingFenceStageWavesTest {

namespace {

// The classes registered by a build, in order, of those named.
std::string registrations(const WaveCensus::Trace& trace, const std::set<std::string>& classes) {
  // Reads the trace from the createWave call onwards, so whatever was registered before the build
  // does not count. Each name is followed by a space, the last one too, and expected strings have
  // to end the same way.
  std::string order;
  for (const std::string& line : trace.from("call RPC_Wave_createWave")) {
    if (line.rfind("register ", 0) != 0) continue;
    // "register " is 9 characters long, so the class name runs from there to the next space.
    // Comparing the whole name keeps Morblet from matching MorbletX, or EnemyGenerator from
    // matching EnemyGeneratorN.
    const std::string cls = line.substr(9, line.find(' ', 9) - 9);
    if (classes.count(cls)) order += cls + " ";
  }
  return order;
}

// The draws and the registrations of the named classes, in order: "d" for a
// draw, the class name otherwise.
std::string drawsAmong(const WaveCensus::Trace& trace, const std::set<std::string>& classes) {
  std::string order;
  for (const std::string& line : trace.from("call RPC_Wave_createWave")) {
    // Draws are not filtered by class: each one in the build adds a "d", including those made
    // between objects that were not asked for. That fixes where a draw falls as well as how many
    // there are.
    if (line.rfind("draw ", 0) == 0) order += "d ";
    if (line.rfind("register ", 0) != 0) continue;
    const std::string cls = line.substr(9, line.find(' ', 9) - 9);
    if (classes.count(cls)) order += cls + " ";
  }
  return order;
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The enemies of the named classes among a layer's direct children, in order.
std::vector<Enemy*> ringEnemies(QelBase* layer) {
  // Because the children come in build order, the index in the result doubles as a place in wave
  // 118's ring: row times 11 plus column. The tests below rely on that. Fences are children of the
  // same layer and are left out by the casts.
  std::vector<Enemy*> found;
  for (Enemy* e : WaveBuild::childrenOf<Enemy>(layer))
    if (dynamic_cast<MorblingEnemy*>(e) || dynamic_cast<Safebox*>(e)) found.push_back(e);
  return found;
}

// Starts a new session for each census. gameType 2 is a LAN game, and the one client gives the
// census a second side to compare with the server.
class RingFenceStageCensus : public ::testing::Test {
 protected:
  void SetUp() override { h.start(); }
  GameSessionHarness h{{.gameType = 2, .clients = 1, .timeStep = 1.0 / 60}};
};

TEST_F(RingFenceStageCensus, Wave118RingsItsSafeboxesAndFencesItsOuterRow) {
  const WaveCensus::Result census = WaveCensus::build(h, 118);
  // The state line must occur exactly once in the server's trace.
  EXPECT_EQ(census.server.count("state 6 W 400 H 240"), 1);
  // The ring has 3 rows of 11 knots, 33 in all: 4 safeboxes and 29 morblings, each with its own
  // NavGlueToGrid. The 11 fences close one row of 11 into a loop.
  WaveBuild::expectBuildCounts(census, {{"register EnemyTargetArea ", 1},
                                        {"register FormationGrid ", 1},
                                        {"register NavGotoCurve ", 1},
                                        {"register NavRotate ", 1},
                                        {"register Safebox ", 4},
                                        {"register MorblingEnemy ", 29},
                                        {"register Fence ", 11},
                                        {"register NavGlueToGrid ", 33}});
  // Row 0 fenced as it is built and closed at its end; safeboxes on columns
  // 0, 3, 6 and 9 of row 1.
  const std::string order =
      registrations(census.server, {"EnemyTargetArea", "FormationGrid", "Safebox", "MorblingEnemy", "Fence"});
  // Three runs of a safebox and two morblings fill columns 0 to 8; one more safebox and a morbling
  // fill columns 9 and 10.
  const std::string row1 = repeat("Safebox MorblingEnemy MorblingEnemy ", 3) + "Safebox MorblingEnemy ";
  // A fence needs both its ends, so the first morbling of row 0 has none after it, while each of
  // the next ten is followed by the fence back to its neighbour. The lone Fence after them closes
  // the ring. Rows 1 and 2 follow without fences. The morblings add up to 11 + 7 + 11 = 29.
  EXPECT_EQ(order, "EnemyTargetArea FormationGrid MorblingEnemy " + repeat("MorblingEnemy Fence ", 10) + "Fence " +
                       row1 + repeat("MorblingEnemy ", 11));

  WaveBuild::onServer(h, 118, [&](GameController& gc) {
    const std::vector<Enemy*> ring = ringEnemies(gc.enemyLayer);
    ASSERT_EQ(ring.size(), 33u);
    const std::vector<Fence*> fences = WaveBuild::childrenOf<Fence>(gc.enemyLayer);
    ASSERT_EQ(fences.size(), 11u);
    for (int i = 0; i < 10; ++i) {
      // Fence i runs from column i to column i + 1 of row 0, which are the first 11 entries of
      // ring.
      EXPECT_EQ(fences[size_t(i)]->endpointA.get(), ring[size_t(i)]) << i;
      EXPECT_EQ(fences[size_t(i)]->endpointB.get(), ring[size_t(i + 1)]) << i;
    }
    // The closing fence keeps column 0 as its first end and column 10 as its second, unlike the
    // others, whose first end is the lower neighbour of the second by one.
    EXPECT_EQ(fences[10]->endpointA.get(), ring[0]);
    EXPECT_EQ(fences[10]->endpointB.get(), ring[10]);
    for (int k = 0; k < 33; ++k) {
      const bool bSafebox = dynamic_cast<Safebox*>(ring[size_t(k)]) != nullptr;
      // k / 11 is the row and k % 11 the column, so the safeboxes are expected at k = 11, 14, 17
      // and 20.
      EXPECT_EQ(bSafebox, k / 11 == 1 && k % 11 % 3 == 0) << k;
      // Safeboxes keep the navigator's default.
      EXPECT_EQ(ring[size_t(k)]->navigator->orientationMode == 1, !bSafebox) << k;
    }
    // Knot (0, 0) lies right of the centre on the x axis.
    FormationGrid* grid = WaveBuild::childrenOf<FormationGrid>(gc.enemyLayer).front();
    V3 knot;
    grid->getKnotPosition(&knot, 0, 0, nullptr, true);
    EXPECT_GT(knot.x, 0.0f);
    EXPECT_EQ(knot.y, 0.0f);
  });
}

// The 79 generators match 16 barriers, 31 morblings and 32 Morblets, one enemy to each generator,
// and each enemy has its own NavGlueToGrid.
TEST_F(RingFenceStageCensus, Wave68PutsSeventyNineEnemiesInGeneratorsOfTheirOwn) {
  const WaveCensus::Result census = WaveCensus::build(h, 68);
  WaveBuild::expectBuildCounts(census, {{"register EnemyTargetArea ", 1},
                                        {"register FormationGrid ", 1},
                                        {"register EnemyGeneratorN ", 79},
                                        {"register Barrier5_2 ", 16},
                                        {"register MorblingEnemy ", 31},
                                        {"register Morblet ", 32},
                                        {"register NavGlueToGrid ", 79},
                                        {"draw ", 64}});
  const std::string order = registrations(
      census.server, {"EnemyTargetArea", "FormationGrid", "EnemyGeneratorN", "Barrier5_2", "MorblingEnemy", "Morblet"});
  std::string expected = "EnemyTargetArea FormationGrid ";
  // Thirty-one columns. The 16 even ones hold a barrier, a morbling and two Morblets; the 15 odd
  // ones hold a morbling alone. That makes 16 * 4 + 15 = 79. Each generator is registered just
  // before the enemy it holds.
  for (int c = 0; c < 31; ++c)
    expected += c % 2 == 0 ? "EnemyGeneratorN Barrier5_2 EnemyGeneratorN MorblingEnemy EnemyGeneratorN Morblet "
                             "EnemyGeneratorN Morblet "
                           : "EnemyGeneratorN MorblingEnemy ";
  EXPECT_EQ(order, expected);

  WaveBuild::onServer(h, 68, [&](GameController& gc) {
    std::vector<int32_t> frames;
    int optional = 0, enemies = 0;
    for (EnemyGeneratorN* g : WaveBuild::childrenOf<EnemyGeneratorN>(gc.enemyLayer)) {
      // Right after the build the enemies are still in their generators' reserves, so they have to
      // be looked for there and not among the layer's children.
      for (Enemy* e : WaveBuild::childrenOf<Enemy>(g->reserveContainer.get())) {
        ++enemies;
        if (e->bOptional) ++optional;
        // Barriers, and no other enemies of this wave, are optional.
        EXPECT_EQ(e->bOptional, dynamic_cast<Barrier5_2*>(e) != nullptr);
        if (auto* m = dynamic_cast<Morblet*>(e)) frames.push_back(m->subSkin);
      }
    }
    EXPECT_EQ(enemies, 79);
    EXPECT_EQ(optional, 16);
    std::vector<int32_t> expectedFrames;
    // Each even column gives its own number as the subSkin of both its Morblets: 0, 0, 2, 2 and so
    // on up to 30, 30, which is 32 values.
    for (int c = 0; c <= 30; c += 2) expectedFrames.insert(expectedFrames.end(), {c, c});
    EXPECT_EQ(frames, expectedFrames);
  });
}

// The stages hold 3, 4 and 5 fences, 12 in all, each with its own saucer and sphere. The 15 groups
// are the 3 stages plus one group for each of the 12 pairs, and two draws for each sphere make 24.
TEST_F(RingFenceStageCensus, Wave83StagesThreeFourAndFiveFencesDrawingAngleThenHeight) {
  const WaveCensus::Result census = WaveCensus::build(h, 83);
  WaveBuild::expectBuildCounts(census, {{"register EnemyGeneratorN ", 1},
                                        {"register EnemyGroup ", 15},
                                        {"register UfoSaucerZapper ", 12},
                                        {"register BarrierSphere ", 12},
                                        {"register Fence ", 12},
                                        {"register NavGotoCurve ", 12},
                                        {"draw ", 24}});
  // The sphere's angle after it is registered, its height after its place's
  // command is.
  const std::string order = drawsAmong(census.server, {"BarrierSphere", "Fence"});
  // The order matters beyond the count: swapping the two draws would give the same total but hand
  // each value to the wrong use. Both fall after the sphere is registered and before its fence.
  EXPECT_EQ(order, repeat("BarrierSphere d d Fence ", 12));
  const std::vector<std::string> lines = census.server.from("register BarrierSphere ");
  ASSERT_GE(lines.size(), 2u);
  // The line right after the first sphere must be the angle's draw. Its range is a full turn, 2 pi
  // as a float prints it.
  EXPECT_EQ(lines[1].rfind("draw getF 6.28318548 ", 0), 0u) << lines[1];

  WaveBuild::onServer(h, 83, [&](GameController& gc) {
    const std::vector<EnemyGeneratorN*> generators = WaveBuild::childrenOf<EnemyGeneratorN>(gc.enemyLayer);
    ASSERT_EQ(generators.size(), 1u);
    EXPECT_EQ(WaveBuild::childrenOf<Enemy>(gc.enemyLayer).size(), 1u) << "the generator alone";
    std::vector<size_t> fences;
    // The fences are direct children of the stage, while saucer and sphere sit one level lower in
    // a group of their own, so counting the stage's children is enough.
    for (EnemyGroup* stage : WaveBuild::childrenOf<EnemyGroup>(generators[0]->reserveContainer.get()))
      fences.push_back(WaveBuild::childrenOf<Fence>(stage).size());
    EXPECT_EQ(fences, (std::vector<size_t>{3, 4, 5}));
  });
}

// 52 Morblets and 92 morblings make 144 enemies, matched by 144 NavGlueToGrid. Each of the 6 bands
// has its own grid, Bezier path and NavKill.
TEST_F(RingFenceStageCensus, Wave63BuildsThreeStagesOfTwoBands) {
  const WaveCensus::Result census = WaveCensus::build(h, 63);
  WaveBuild::expectBuildCounts(census, {{"register EnemyGeneratorN ", 1},
                                        {"register EnemyGroup ", 6},
                                        {"register FormationGrid ", 6},
                                        {"register NavGotoBezierSqueeze ", 6},
                                        {"register NavKill ", 6},
                                        {"register Morblet ", 52},
                                        {"register MorblingEnemy ", 92},
                                        {"register NavGlueToGrid ", 144}});
  // Knot (0, 0) of every band a Morblet, knot (1, 0) a morbling.
  const std::string order = registrations(census.server, {"FormationGrid", "Morblet", "MorblingEnemy"});
  size_t at = 0;
  for (int band = 0; band < 6; ++band) {
    // The search resumes where the last band's ended, so each turn finds the next grid. The 14
    // skips "FormationGrid " and the 22 below is the length of "Morblet MorblingEnemy ", spaces
    // included; both have to change with the names.
    at = order.find("FormationGrid ", at);
    ASSERT_NE(at, std::string::npos) << band;
    at += 14;
    EXPECT_EQ(order.compare(at, 22, "Morblet MorblingEnemy "), 0) << band;
  }
}

// Each of the 10 ships gets three NavGotoCurve, one NavGotoBezierForward and one NavKill, and uses
// two draws.
TEST_F(RingFenceStageCensus, Wave81PutsTenShipsInReserveDrawingEntryBeforeExit) {
  const WaveCensus::Result census = WaveCensus::build(h, 81);
  WaveBuild::expectBuildCounts(census, {{"register EnemyGenerator ", 1},
                                        {"register Sphereship5 ", 10},
                                        {"register NavGotoCurve ", 30},
                                        {"register NavGotoBezierForward ", 10},
                                        {"register NavKill ", 10},
                                        {"draw ", 20}});
  // The first draw falls before the ship's NavGotoBezierForward is registered and the second after
  // it, so entry and exit cannot trade values unnoticed.
  EXPECT_EQ(drawsAmong(census.server, {"Sphereship5", "NavGotoBezierForward"}),
            repeat("Sphereship5 d NavGotoBezierForward d ", 10));
}

// A solo game moved to a wave, compared after every net tick unless told;
// the frames until its play has begun, a look at each of them.
class RingFenceStagePlay : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60;
  // Adding 0.5 rounds to the nearest frame. A product such as 4.1 * 60 can land just under 246 in
  // floating point, and plain truncation would then lose a frame.
  static int frames(double seconds) { return int(seconds / kStep + 0.5); }

  // Returns once play has begun, so times measured after it count from there. watch runs before
  // the state is tested, and therefore also sees the frame in which play begins. Pointers taken
  // from an earlier game are invalid after this call.
  void start(int32_t wave, bool bCompare = true, const std::function<void()>& watch = {}) {
    // Ends the old game first. Without this, make_unique would build the second game while the
    // first was still alive.
    game.reset();
    game = std::make_unique<SoloWaveGame>(wave, kStep, bCompare);
    game->h.ignoredProperties.insert("pSkin");
    server = game->server;
    ASSERT_TRUE(game->h.runUntil(
        [&] {
          if (watch) watch();
          return server->state == GameWorld::GAMESTATE_WAVE_PLAY;
        },
        frames(20)));
  }
  // runFrames gives a true result when the two sides differ, so it is turned round here: true
  // means that all n frames passed without a difference.
  bool run(int n) { return !game->h.runFrames(n); }
  // The client's warning strips, as first seen.
  void watchStrips() {
    // Once a frame has shown strips, later frames add nothing; otherwise the same strip would be
    // recorded again each frame. A test that starts several games has to clear the list itself.
    if (!strips.empty()) return;
    for (ChildIterator it(game->h.clientRoot(0)->getGameWorld()->underlayLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd;
         it.step())
      if (auto* s = dynamic_cast<WarningStrip*>(it.get<QelBase>())) strips.push_back({s->position, s->color});
  }
  // Every counting enemy in play killed on the server, no killer.
  void killAll() {
    // Enemies that do not count for the wave are left alone, and those already dead are skipped so
    // that none is killed twice. What is still waiting in a generator is reached by a later call,
    // once it has come into play.
    game->h.asServer([&] {
      for (Enemy* e : WavePilot::enemiesInPlay(*server))
        if (e->bCountsForWave && !e->bDead) e->onKilled(nullptr);
    });
  }

  // A copy of the strip's values, so the test can read them after the strip itself has gone.
  struct Seen {
    V3 position;
    uint32_t colour = 0;
  };
  std::vector<Seen> strips;
  std::unique_ptr<SoloWaveGame> game;
  // Not owned: it belongs to game and is set anew by each start().
  GameController* server = nullptr;
};

TEST_F(RingFenceStagePlay, TheSetUpStripsComeFromTheLogicalScreen) {
  // Three waves, each played in a game of its own up to the start of play. The centre strips are
  // at the origin; wave 63's is at y = -216.
  const struct {
    int32_t wave;
    V3 position;
  } cases[] = {{68, V3(0.0f, 0.0f, 0.0f)}, {118, V3(0.0f, 0.0f, 0.0f)}, {63, V3(0.0f, -216.0f, 0.0f)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    strips.clear();
    start(c.wave, false, [&] { watchStrips(); });
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0].position, c.position);
    // The mask leaves out the top byte and compares the lower 24 bits.
    EXPECT_EQ(strips[0].colour & 0xFFFFFFu, WarningStrip::SAFE_ZONE_COLOUR & 0xFFFFFFu);
  }
}

TEST_F(RingFenceStagePlay, Wave118EntersOppositeItsKnotsAndGlidesOntoThemInFourSeconds) {
  start(118);
  const std::vector<Enemy*> ring = ringEnemies(server->enemyLayer);
  ASSERT_EQ(ring.size(), 33u);
  // Knot (0, 0) lies on the x axis right of the centre: its morbling enters
  // on the left edge of the play field grown by 50.
  EXPECT_NEAR(ring[0]->position.x, -450.0f, 3.0f);
  EXPECT_NEAR(ring[0]->position.y, 0.0f, 0.5f);
  // 4.1 s is 246 frames, slightly longer than the 4 s glide, so every enemy should have arrived by
  // now.
  ASSERT_TRUE(run(frames(4.1))) << game->h.firstDifference.describe();
  FormationGrid* grid = WaveBuild::childrenOf<FormationGrid>(server->enemyLayer).front();
  for (size_t k = 0; k < ring.size(); ++k) {
    V3 knot;
    grid->getKnotPosition(&knot, int32_t(k % 11), int32_t(k / 11), nullptr, false);
    // The straight-line distance to the knot must be under 2 units. The knot is asked for at this
    // moment, so the check holds wherever the grid has moved it.
    EXPECT_LT(std::hypot(ring[k]->position.x - knot.x, ring[k]->position.y - knot.y), 2.0f) << k;
  }
  // The outer row stays fenced.
  for (Fence* f : WaveBuild::childrenOf<Fence>(server->enemyLayer)) EXPECT_EQ(f->state, Fence::STATE_ON);
}

TEST_F(RingFenceStagePlay, Wave83SwitchesFenceIOnAtTwoPlusAHalfISecondsAndASaucerTakesItsSphereAndFence) {
  // The frame the first stage is let in, as the build's first ticks may do.
  EnemyGeneratorN* generator = nullptr;
  // Filled inside the conditions below. Once releasedAt is set the condition stops before the
  // assignment, so the list stays as it was on the frame of the release.
  std::vector<EnemyGroup*> stages;
  int releasedAt = -1;
  // A stage waits in the generator's reserveContainer and becomes a child of the generator itself
  // when it is let in. The first frame with such a child is the release, from which the fences'
  // times are measured.
  start(83, true, [&] {
    if (!generator) {
      const auto found = WaveBuild::childrenOf<EnemyGeneratorN>(server->enemyLayer);
      if (!found.empty()) generator = found.front();
    }
    if (generator && releasedAt < 0 && !(stages = WaveBuild::childrenOf<EnemyGroup>(generator)).empty())
      releasedAt = game->h.frames;
  });
  // Covers a first stage that is let in only after play has begun, with up to 2 s more to wait.
  if (releasedAt < 0) {
    ASSERT_TRUE(game->h.runUntil(
        [&] { return !(stages = WaveBuild::childrenOf<EnemyGroup>(generator)).empty(); }, frames(2)));
    releasedAt = game->h.frames;
  }
  const std::vector<Fence*> fences = WaveBuild::childrenOf<Fence>(stages[0]);
  ASSERT_EQ(fences.size(), 3u);
  // The first switch-on of each, from the release.
  std::vector<int> onAt(3, -1);
  // 3.5 s leaves half a second after the last of the three fences, expected at 3.0 s.
  while (game->h.frames - releasedAt < frames(3.5)) {
    ASSERT_TRUE(run(1)) << game->h.firstDifference.describe();
    for (size_t i = 0; i < 3; ++i)
      if (onAt[i] < 0 && fences[i]->state == Fence::STATE_ON) onAt[i] = game->h.frames - releasedAt;
  }
  // Expected at 2.0, 2.5 and 3.0 s, within one and a half frames or 25 ms. A fence that stayed off
  // keeps -1 and fails as well.
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(onAt[i] * kStep, 2.0 + 0.5 * double(i), 1.5 * kStep) << i;
  // Fence 0: its sphere shot; fence 1: its saucer.
  const std::vector<EnemyGroup*> groups = WaveBuild::childrenOf<EnemyGroup>(stages[0]);
  // Group i holds the saucer and sphere of fence i, and the checks below depend on the two lists
  // having the same order.
  ASSERT_EQ(groups.size(), 3u);
  auto* sphere0 = WaveBuild::childrenOf<BarrierSphere>(groups[0]).front();
  auto* saucer1 = WaveBuild::childrenOf<UfoSaucerZapper>(groups[1]).front();
  // The objects whose fate is checked are remembered by UID, because a pointer could dangle once
  // the second of play after the kills has removed them.
  const int32_t saucer0 = WaveBuild::childrenOf<UfoSaucerZapper>(groups[0]).front()->objectUID;
  const int32_t sphere1 = WaveBuild::childrenOf<BarrierSphere>(groups[1]).front()->objectUID;
  std::vector<int32_t> fenceUids;
  for (Fence* f : fences) fenceUids.push_back(f->objectUID);
  game->h.asServer([&] {
    sphere0->onKilled(nullptr);
    saucer1->onKilled(nullptr);
  });
  ASSERT_TRUE(run(frames(1.0))) << game->h.firstDifference.describe();
  // An object counts as gone if its UID is no longer found or if it is still there but marked
  // dead.
  const auto gone = [&](int32_t uid) {
    QelBase* o = game->h.onServer<QelBase>(uid);
    return !o || o->bDead;
  };
  EXPECT_TRUE(gone(fenceUids[0])) << "a dead sphere takes its fence";
  EXPECT_FALSE(gone(saucer0)) << "and leaves its saucer";
  EXPECT_TRUE(gone(fenceUids[1])) << "a dead saucer takes its fence";
  EXPECT_TRUE(gone(sphere1)) << "and its sphere";
  // The third pair was not touched, so its fence shows that the loss stays within one group.
  EXPECT_FALSE(gone(fenceUids[2]));
}

TEST_F(RingFenceStagePlay, Wave63RemovesABandAtTheEndOfItsArchAndStagesOneAtATime) {
  start(63, false);
  // Found again each frame: it goes with the wave's end.
  const int32_t generatorUid = WaveBuild::childrenOf<EnemyGeneratorN>(server->enemyLayer).front()->objectUID;
  const int killedBefore = server->waveStats.enemiesKilled;
  std::set<int32_t> stagesSeen;
  int most = 0, firstGone = -1;
  int32_t firstStage = -1;
  // Nothing shot: each band is removed at the end of its 24 s arch.
  for (int n = 0; n < frames(80) && server->wave == 63; ++n) {
    game->h.runFrames(1);
    auto* generator = game->h.onServer<EnemyGeneratorN>(generatorUid);
    if (!generator) continue;
    const std::vector<EnemyGroup*> live = WaveBuild::childrenOf<EnemyGroup>(generator);
    int alive = 0;
    for (EnemyGroup* g : live)
      if (!g->bDead) {
        // Stages marked dead may still be children for a while, so they are not counted as live.
        // The set collects UIDs across the frames and ends with one for each stage that was let
        // in.
        ++alive;
        stagesSeen.insert(g->objectUID);
        if (firstStage < 0) firstStage = g->objectUID;
      }
    most = std::max(most, alive);
    // Notes the first frame in which the first stage can no longer be found at all, not the one in
    // which it is marked dead. n starts at 0 when play begins.
    if (firstStage >= 0 && firstGone < 0 && !game->h.onServer<EnemyGroup>(firstStage)) firstGone = n;
  }
  EXPECT_EQ(most, 1) << "one stage at a time";
  EXPECT_EQ(stagesSeen.size(), 3u);
  EXPECT_NEAR(firstGone * kStep, 24.0, 0.5) << "the first stage goes with its bands";
  EXPECT_EQ(server->wave, 64);
  // Bands removed at the end of their path must not be credited as kills.
  EXPECT_EQ(server->waveStats.enemiesKilled, killedBefore);
}

TEST_F(RingFenceStagePlay, Wave63ShotWholeGivesTheCleanSweep) {
  start(63, false);
  // Taken after start(), which replaces the server object the reference points into.
  int32_t& tally = server->progress.bonuses[PlayerInfo::BONUS_CLEAN_SWEEP];
  const int32_t before = tally;
  // One kill does not finish the wave, since later stages come into play only after the earlier
  // ones are gone. Up to 40 rounds of 0.5 s allow 20 s, less than a single 24 s arch, so the wave
  // cannot end by bands simply leaving.
  for (int round = 0; round < 40 && server->wave == 63; ++round) {
    killAll();
    game->h.runFrames(frames(0.5));
  }
  EXPECT_EQ(server->wave, 64);
  EXPECT_EQ(tally - before, 1);
}

TEST_F(RingFenceStagePlay, Wave63UnshotGivesNoCleanSweep) {
  start(63, false);
  int32_t& tally = server->progress.bonuses[PlayerInfo::BONUS_CLEAN_SWEEP];
  const int32_t before = tally;
  // The result is not looked at here; a timeout shows up in the check of the wave number that
  // follows.
  game->h.runUntil([&] { return server->wave == 64; }, frames(80));
  EXPECT_EQ(server->wave, 64);
  EXPECT_EQ(tally, before);
}

TEST_F(RingFenceStagePlay, Wave81LetsTheNextShipInTheTickAfterTheLastIsGone) {
  start(81);
  EnemyGenerator* generator = WaveBuild::childrenOf<EnemyGenerator>(server->enemyLayer).front();
  std::vector<Sphereship5*> out;
  // A released ship becomes a child of the generator, in the same way as a stage, so an empty list
  // means that none has been let in yet.
  ASSERT_TRUE(game->h.runUntil([&] { return !(out = WaveBuild::childrenOf<Sphereship5>(generator)).empty(); },
                               frames(2)));
  ASSERT_EQ(out.size(), 1u);
  // After the kill this pointer is compared but not followed, as the ship may already have been
  // deleted.
  Sphereship5* first = out[0];
  game->h.asServer([&] { first->onKilled(nullptr); });
  int ticks = 0;
  // ticks is 0 if the next ship is there after the first frame and 1 after the second. If none
  // comes, the loop runs out at 5 and the check below fails.
  for (; ticks < 5; ++ticks) {
    ASSERT_TRUE(run(1)) << game->h.firstDifference.describe();
    bool bNext = false;
    // The killed ship may still be listed for a moment, so it is passed over by address.
    for (Sphereship5* s : WaveBuild::childrenOf<Sphereship5>(generator))
      if (s != first && !s->bDead) bNext = true;
    if (bNext) break;
  }
  EXPECT_LE(ticks, 1) << "well before the shortest wait of 1 s";
}

}  // namespace

}  // namespace RingFenceStageWavesTest

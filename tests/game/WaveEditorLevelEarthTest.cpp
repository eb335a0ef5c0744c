// The waves of the last chapter's level: the build census of every variant
// (alike on both sides, nothing sent, the knot objects by class, the play
// field), the rows' release order and entry, the eggs' occupants, the boss
// wave that builds nothing, and the set-up: the ship's comment in solo games
// and the danger ring on the clients of the first wave.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/EggShell2.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGroup.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorbletZapper.h"
#include "enemies/UfoSaucerEggLayer.h"
#include "fonts/TextLabel.h"
#include "gfx/Quad.h"
#include "ingame/WarningStrip.h"
#include "language/Language.h"
#include "nav/BezierPathSegment.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavGotoCurve.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/EngineWithTexts.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "waves/WaveEditorLevelEarth.h"
#include "world/GameController.h"

namespace WaveEditorLevelEarthTest {

// Variant v is played as wave 100 + v: 0 to 8 are the nine formations, 9 (wave 109) is the boss
// wave.
constexpr int32_t kFirstWave = 100;

using WaveBuild::childrenOf;
using Count = WaveBuild::Count;

// The census counts of every formation: the two groups, the grid, the four
// row generators and each knot object's entry and glue.
const std::vector<Count> kFrame{{"register EnemyGroup ", 2},      {"register FormationGrid ", 1},
                                {"register EnemyGenerator ", 4},  {"register NavGotoBezier ", 44},
                                {"register NavGlueToGrid ", 44},  {"call RPC_FormationGrid_updateKnots", 1},
                                {"call RPC_EnemyGenerator_addMember", 44}};

// One session builds the nine formations and then the boss wave. Each build is counted against
// kFrame plus the variant's own row, so a change in what a formation holds must be carried over
// into that row.
TEST(WaveEditorLevelEarth, EveryFormationBuildsItsFortyFourKnotObjectsAlikeAndSendsNothing) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  // The trailing space ends the class name: "register Morblet " does not take in the lines of
  // MorbletZapper or MorbletEggLayer.
  const char* kPlaceholder = "register EnemyTargetArea ";
  // Indexed by variant. The knot objects of each row add up to 44, four rows of eleven: variant 3
  // has 6 + 5 + 11 + 22. Variant 5 has 44 eggs and, counted together over four classes, 44
  // occupants. In variant 7 the total of draws equals that of the 6.28 draws, so its build makes
  // no other draw.
  const std::vector<std::vector<Count>> byVariant{
      {{"register Morblet ", 22}, {"register MorblingEnemy ", 22}},
      {{"register MorbletZapper ", 11}, {"register MorbletEggLayer ", 11}, {"register Morblet ", 22}},
      {{"register UfoSaucerEggLayer ", 6},
       {"register UfoSaucerZapper ", 5},
       {kPlaceholder, 11},
       {"register Morblet ", 11},
       {"register MorblingEnemy ", 11}},
      {{"register Astronaut5 ", 6}, {kPlaceholder, 5}, {"register Morblet ", 11}, {"register MorblingEnemy ", 22}},
      {{"register MorbletZapper ", 36}, {"register Safebox ", 2}, {kPlaceholder, 6}},
      {{"register EggShell2 ", 44},
       {"register Morblet |register MorbletEggLayer |register MorbletZapper |register UfoSaucerEggLayer ", 44},
       {"register NavGotoCurve ", 44},
       {"call RPC_EggShell_setContents", 44},
       {"call RPC_Navigator_setLoopMode", 44}},
      {{"register Sphereship5 ", 6}, {kPlaceholder, 11}, {"register MorbletZapper ", 5}, {"register MorbletEggLayer ", 22}},
      {{"register BarrierSphere ", 11},
       {"call RPC_Enemy_setOptional", 11},
       {"register MorblingEnemy ", 33},
       {"draw ", 11},
       {"draw getF 6.28", 11}},
      {{"register ChaingunTurret ", 1},
       {"register Astronaut5 ", 2},
       {"register Safebox ", 2},
       {"register UfoSaucerZapper ", 4},
       {kPlaceholder, 13},
       {"register MorblingEnemy ", 22}}};
  // The table is indexed without a range check, so a further formation variant needs its own row
  // there.
  for (int32_t v = 0; v < WaveEditorLevelEarth::kFormationVariants; ++v) {
    SCOPED_TRACE("wave " + std::to_string(kFirstWave + v));
    const WaveCensus::Result census = WaveCensus::build(h, kFirstWave + v);
    EXPECT_EQ(census.server.count("register WaveEditorLevelEarth "), 1);
    EXPECT_EQ(census.server.count("state 6 W 400 H 240"), 1);
    // A fresh copy for each variant, so that one variant's counts do not carry over into the next.
    std::vector<Count> counts = kFrame;
    counts.insert(counts.end(), byVariant[size_t(v)].begin(), byVariant[size_t(v)].end());
    WaveBuild::expectBuildCounts(census, counts);
  }
  // The boss wave is the level's alone: no enemy of its own.
  const WaveCensus::Result boss = WaveCensus::build(h, kFirstWave + 9);
  // The bare prefixes match a line of any class and any draw, so an enemy of a class not listed
  // above would show as well.
  WaveBuild::expectBuildCounts(boss, {{"register ", 0}, {"draw ", 0}});
  // Half a second at 60 frames a second, run with the last built wave: a true result would mean
  // that server and client have come apart.
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
}

// Reads the level's cell table directly, without a session. Comparing the two conditions for
// equality catches both an empty knot in a formation and a filled one in the boss wave.
TEST(WaveEditorLevelEarth, EveryKnotOfEveryFormationHasAnObjectAndOnlyTheLastWaveNone) {
  using Kind = WaveEditorLevelEarth::Kind;
  for (int32_t v = 0; v < 10; ++v)
    for (int32_t y = 0; y < WaveEditorLevelEarth::kKnotsY; ++y)
      for (int32_t x = 0; x < WaveEditorLevelEarth::kKnotsX; ++x) {
        const Kind kind = WaveEditorLevelEarth::cellOf(v, x, y).kind;
        EXPECT_EQ(kind == Kind::None, v == 9) << v << ": " << x << ", " << y;
      }
  // Variant 0 has every knot filled, so None here can only come from the position: column 11 is
  // one past the last (10), row -1 one before the first.
  EXPECT_EQ(WaveEditorLevelEarth::cellOf(0, 11, 0).kind, Kind::None);
  EXPECT_EQ(WaveEditorLevelEarth::cellOf(0, 0, -1).kind, Kind::None);
}

// The rows of a built formation: G1 in the enemy layer holds the grid and G2,
// G2 the four generators.
struct Formation {
  // Stays null when the layer does not have the expected shape; callers assert on it, or on the
  // number of rows, before they use either.
  FormationGrid* grid = nullptr;
  std::vector<EnemyGenerator*> rows;
};
// Returns an empty Formation instead of failing, so the caller's assertion reports the trouble.
// The generators keep their order in the inner group, which makes the index in rows the grid row
// k.
Formation formationOf(GameController& gc) {
  Formation f;
  const std::vector<EnemyGroup*> outer = childrenOf<EnemyGroup>(gc.enemyLayer);
  // A build registers two groups, but one is nested in the other, so the layer itself must hold
  // exactly one.
  if (outer.size() != 1) return f;
  const std::vector<FormationGrid*> grids = childrenOf<FormationGrid>(outer[0]);
  const std::vector<EnemyGroup*> inner = childrenOf<EnemyGroup>(outer[0]);
  if (grids.size() != 1 || inner.size() != 1) return f;
  f.grid = grids[0];
  f.rows = childrenOf<EnemyGenerator>(inner[0]);
  return f;
}

// Finds a navigator's command of class T wherever it stands: the running one first, then the one
// before it, then those held as children. The result so does not depend on how far the navigator
// has got. An empty slot is passed over, as dynamic_cast gives null for null; null comes back if
// nothing matches.
template <class T>
T* commandOf(Navigator* navigator) {
  if (auto* c = dynamic_cast<T*>(navigator->currentCommand)) return c;
  if (auto* c = dynamic_cast<T*>(navigator->previousCommand)) return c;
  for (ChildIterator it(navigator, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* c = dynamic_cast<T*>(it.get<QelBase>())) return c;
  return nullptr;
}

// Both the release order and the entry side mirror from row to row. The checks read the members
// while they still wait in the generators' reserves, before any has flown in.
TEST(WaveEditorLevelEarth, EvenRowsLeaveFromTheRightEndAndEnterFromTheLowerLeftOddRowsTheOtherWay) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  // Variant 4 has safeboxes with placeholders beside them, which the last checks of row 3 rely on.
  WaveBuild::onServer(h, kFirstWave + 4, [&](GameController& gc) {
    const Formation f = formationOf(gc);
    ASSERT_NE(f.grid, nullptr);
    ASSERT_EQ(f.rows.size(), 4u);
    EXPECT_TRUE(f.grid->linkedObject.get() == f.rows[0]->getParent()) << "the grid goes with the rows";
    // Placed a third of H down, by the rest point of its navigator.
    auto* place = commandOf<NavPoint>(f.grid->navigator);
    ASSERT_NE(place, nullptr);
    // With the census's H of 240, this is 0.35 * 240 = 84 down.
    EXPECT_EQ(place->position, (V3{0.0f, -84.0f, 0.0f}));
    for (int32_t k = 0; k < 4; ++k) {
      SCOPED_TRACE("row " + std::to_string(k));
      EnemyGenerator& row = *f.rows[size_t(k)];
      // The times travel as 16-bit floats.
      EXPECT_NEAR(row.spawnTimer, 1.1 * (3 - k), 2e-3);
      // Equal bounds make the gap fixed: eleven members take ten gaps, 1.0 s. Row k starts at 1.1
      // * (3 - k), so row 3 leaves from 0 to 1.0 s, row 2 from 1.1 to 2.1 s, and row 0 last, from
      // 3.3 to 4.3 s.
      EXPECT_NEAR(row.separationDelayMin, 0.1, 1e-4);
      EXPECT_NEAR(row.separationDelayMax, 0.1, 1e-4);
      EXPECT_EQ(row.batchCount, 1);
      const std::vector<Enemy*> waiting = childrenOf<Enemy>(row.reserveContainer.get());
      // All eleven must still be waiting, even in row 3, whose timer is at zero.
      ASSERT_EQ(waiting.size(), 11u);
      // The sign of the entry side: even rows come from the left, odd rows from the right.
      const float s = k % 2 == 0 ? -1.0f : 1.0f;
      for (size_t i = 0; i < waiting.size(); ++i) {
        // In an even row member 0 goes to knot 10 and member 10 to knot 0; in an odd row the index
        // is the knot.
        const int32_t x = k % 2 == 0 ? 10 - int32_t(i) : int32_t(i);
        auto* glue = commandOf<NavGlueToGrid>(waiting[i]->navigator);
        auto* entry = commandOf<NavGotoBezier>(waiting[i]->navigator);
        // Each member carries both commands, the flight in and the hold on its knot, and both must
        // name the same knot.
        ASSERT_TRUE(glue && entry) << i;
        EXPECT_EQ(glue->knotX, x) << i;
        EXPECT_EQ(glue->knotY, k) << i;
        EXPECT_TRUE(glue->grid.get() == f.grid);
        V3 knot;
        f.grid->getKnotPosition(&knot, x, k, nullptr, true);
        ASSERT_EQ(entry->path.getSegmentCount(), 1);
        const BezierPathSegment& seg = *entry->path.getSegment(0);
        // Even rows start at x = -360, odd rows at 360 (0.9 of W 400); y is 1.15 * 240 = 276 down
        // for both.
        EXPECT_EQ(seg.p0, (V3{0.9f * s * 400.0f, -276.0f, 0.0f}));
        EXPECT_NEAR(seg.p1.x, knot.x, 0.25f) << i;
        EXPECT_NEAR(seg.p1.y, knot.y, 0.25f) << i;
        EXPECT_EQ(entry->duration, 1.0);
      }
      // The knots next to the safeboxes hold placeholders.
      if (k == 3) {
        EXPECT_NE(dynamic_cast<EnemyTargetArea*>(waiting[7]), nullptr) << "knot 3";
        EXPECT_EQ(dynamic_cast<EnemyTargetArea*>(waiting[5]), nullptr) << "knot 5";
      }
    }
  });
}

TEST(WaveEditorLevelEarth, TheEggsHoldTheirRowsOccupantsWhichFlyCurvesOnceFree) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  WaveBuild::onServer(h, kFirstWave + 5, [&](GameController& gc) {
    const Formation f = formationOf(gc);
    ASSERT_EQ(f.rows.size(), 4u);
    // Indexed by row, not by variant: all eggs of a row hold the same class.
    const ClassInfo* kOccupants[4] = {Morblet::staticClass(), MorbletEggLayer::staticClass(),
                                      MorbletZapper::staticClass(), UfoSaucerEggLayer::staticClass()};
    for (int32_t k = 0; k < 4; ++k) {
      SCOPED_TRACE("row " + std::to_string(k));
      for (Enemy* e : childrenOf<Enemy>(f.rows[size_t(k)]->reserveContainer.get())) {
        auto* egg = dynamic_cast<EggShell2*>(e);
        ASSERT_NE(egg, nullptr);
        // The eggs grow from row to row: 0.7, 0.8, 0.9 and 1.0.
        EXPECT_NEAR(egg->scale.x, 0.7f + 0.1f * float(k), 1e-3f);
        auto* occupant = dynamic_cast<Enemy*>(egg->contents.get());
        ASSERT_NE(occupant, nullptr);
        // Compares the exact class; a dynamic_cast would also accept a derived one.
        EXPECT_EQ(occupant->getClass(), kOccupants[k]);
        EXPECT_EQ(occupant->navigator->loopMode, 2);
        EXPECT_EQ(occupant->navigator->orientationMode, k == 3 ? 2 : 1);
        // The curve is already in the occupant's navigator while it sits in the egg.
        auto* curve = commandOf<NavGotoCurve>(occupant->navigator);
        ASSERT_NE(curve, nullptr);
      }
    }
  });
}

// The wave set up on one side by the controller's own state handler, both
// execute flags set as the state change runs everywhere.
void setUpOn(GameSessionHarness& h, NetRole& role, GameController& gc, int32_t wave) {
  // The trace is only what record asks for and is dropped. The handler takes no arguments, so wave
  // and state must be set before it is called.
  WaveCensus::Trace trace;
  WaveCensus::record(h, role, [&] {
    gc.local_setWave(wave);
    gc.state = GameController::GAMESTATE_WAVE_SETUP;
    gc.local_onStateChange();
  }, trace);
}

// Dead strips are left out, since a strip marked dead may still be in the layer when the next wave
// is set up.
std::vector<WarningStrip*> stripsIn(QelBase* layer) {
  std::vector<WarningStrip*> found;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* s = dynamic_cast<WarningStrip*>(it.get<QelBase>()); s && !s->bDead) found.push_back(s);
  return found;
}

// Runs all ten set-ups in one session per game type, so whatever a wave leaves behind has to be
// cleared before the next.
TEST(WaveEditorLevelEarth, SoloTheShipCommentsOnEveryFormationWaveAndTheClientShowsTheDangerRingInTheFirst) {
  EngineWithTexts texts;
  const struct {
    int32_t gameType;
    bool bSpeech;
  } games[] = {{0, true}, {2, false}};
  for (const auto& game : games) {
    SCOPED_TRACE("game type " + std::to_string(game.gameType));
    GameSessionHarness h({.gameType = game.gameType, .clients = 1, .timeStep = 1.0 / 60});
    h.start();
    GameController* server = h.serverRoot()->getGameController();
    GameController* client = h.clientRoot(0)->getGameController();
    PlayerObject* ship = PlayerObject::of(firstPlayer(h.clientRoot(0)));
    ASSERT_NE(ship, nullptr);
    for (int32_t v = 0; v < 10; ++v) {
      SCOPED_TRACE("wave " + std::to_string(kFirstWave + v));
      // Without this the strip of wave 100 would be counted again in wave 101, where none is
      // expected.
      for (WarningStrip* s : stripsIn(client->underlayLayer)) s->bDead = true;
      ship->speech.clear();
      setUpOn(h, h.serverRole(), *server, kFirstWave + v);
      setUpOn(h, h.clientRole(0), *client, kFirstWave + v);
      EXPECT_TRUE(stripsIn(server->underlayLayer).empty());
      const std::vector<WarningStrip*> strips = stripsIn(client->underlayLayer);
      // A fatal check, as strips[0] is read below.
      ASSERT_EQ(strips.size(), v == 0 ? 1u : 0u);
      if (v == 0) {
        EXPECT_EQ(strips[0]->position, (V3{0.0f, -360.0f, 0.0f}));
        // A reference strip of radius argument 400, made only to compare widths; its position
        // plays no part.
        std::unique_ptr<WarningStrip> expected(WarningStrip::makeDangerZone(V3(), 400.0f));
        const auto* ring = dynamic_cast<Quad*>(expected->pSkin);
        const auto* shown = dynamic_cast<Quad*>(strips[0]->pSkin);
        ASSERT_TRUE(ring && shown);
        EXPECT_EQ(shown->width, ring->width);
        const auto* label = dynamic_cast<TextLabel*>(static_cast<QelBase*>(strips[0]->pFirstChild));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, u"DANGER ZONE!");
      }
      UString said;
      // Texts 1529 to 1537 belong to variants 0 to 8. For the boss wave and for game type 2 the
      // string stays empty, so the comparison also proves that the ship keeps silent.
      if (game.bSpeech && v < 9) said = UString(qelCore->pLanguage->getTextById(1529 + v));
      EXPECT_EQ(ship->speech, said);
      if (game.bSpeech && v == 0) {
        // The literal texts at both ends of the range pin the ids, which a comparison with the
        // language table alone would not.
        EXPECT_EQ(ship->speech, u"Commencing descent!");
      }
      if (game.bSpeech && v == 8) {
        EXPECT_EQ(ship->speech, u"I hope my brakes work!");
      }
    }
  }
}

}  // namespace WaveEditorLevelEarthTest

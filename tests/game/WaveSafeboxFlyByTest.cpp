// The "Satellite Fly-by" wave: its build census in every variant (alike on
// both sides, nothing sent, the members by cell and their entry points, the
// safebox's crossing), its two tips, the first variant played out unshot, and
// the last variant in lockstep with the safebox cracked open and its
// satellite docked and fired.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "enemies/Barrier5_3.h"
#include "enemies/Barrier5_4.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorbletZapper.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/Safebox.h"
#include "ingame/ContextHud.h"
#include "engine/Qel.h"
#include "input/QelInput.h"
#include "nav/BezierPathSegment.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "session/GameConfiguration.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "ship/Dock.h"
#include "ship/PlayerObject.h"
#include "ship/Satellite.h"
#include "support/game/EngineWithTexts.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameServices.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/Wave.h"

namespace WaveSafeboxFlyByTest {

// The position in this list is the variant number used below: the census pairs kWaves[v] with
// kinds[v], kWaves[0] is the variant played out unshot and kWaves[7] the one flown by the pilot,
// so the order must stay in step with the kinds table.
constexpr int32_t kWaves[8] = {4, 14, 24, 44, 64, 84, 94, 114};
// Messenger 9, the tips, is the HUD's fourth.
constexpr int32_t kTipSlot = 3;
const std::u16string kSafeboxTip = u"Tip: Destroy containers to release satellite weapons.";
const std::u16string kFireTip = u"Tip: Satellites can also automatically fire together with your main weapon (\"Options\" menu).";

using WaveBuild::liveIn;

// Every object of class T (exactly) under a layer, also those a generator holds back.
template <class T>
void eachIn(QelBase* layer, const std::function<void(T&)>& visit) {
  // The class is compared for equality, so a visit for Morblet passes over a MorbletEggLayer,
  // which a dynamic_cast would let in. The walk goes on into each object after its visit, so a
  // visitor must leave the object alive.
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* o = it.get<QelBase>();
    if (o->getClass() == T::staticClass()) visit(*static_cast<T*>(o));
    eachIn<T>(o, visit);
  }
}

// The wave built on the role through GameStates 5 and 6, looked at, then cleared.
void buildAndLook(GameSessionHarness& h, NetRole& role, MyRootObject* root, int32_t wave,
                  const std::function<void(GameController&)>& look, WaveCensus::Trace& trace) {
  // ASSERT_NE returns from the function it stands in, which is why this helper returns void. An
  // ASSERT that fails inside look likewise leaves only look, and the wave is still cleared
  // afterwards.
  GameController* gc = root->getGameController();
  ASSERT_NE(gc, nullptr);
  WaveCensus::record(h, role, [&] {
    // The wave number goes in first, then each state is set and its change handler called by hand,
    // set-up before create. No frame is run in between, so look finds the wave just as the build
    // left it, with the members still in their generators' reserves.
    gc->local_setWave(wave);
    gc->state = GameController::GAMESTATE_WAVE_SETUP;
    gc->local_onStateChange();
    gc->state = GameController::GAMESTATE_WAVE_CREATE;
    gc->local_onStateChange();
    look(*gc);
    // Clearing inside the same recording keeps this wave's objects from staying behind in a
    // session that goes on afterwards.
    if (Wave* w = gc->getCurrentWave()) w->local_clearWave();
  }, trace);
}

TEST(WaveSafeboxFlyBy, EveryVariantBuildsAlikeWithItsMembersByCellAndSendsNothing) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  // Each row gives the enemies of one variant apart from its twelve barriers. Variant 0 has none,
  // variant 1 has 15 and the others have 27, for example 12 + 15 in variant 3.
  const struct {
    int morblings, morblets, eggLayers, zappers;
  } kinds[8] = {{0, 0, 0, 0},  {15, 0, 0, 0},  {27, 0, 0, 0},  {12, 15, 0, 0},
                {0, 27, 0, 0}, {0, 12, 15, 0}, {0, 0, 27, 0},  {0, 0, 12, 15}};
  for (int32_t v = 0; v < 8; ++v) {
    SCOPED_TRACE("variant " + std::to_string(v));
    const WaveCensus::Result census = WaveCensus::build(h, kWaves[v]);
    EXPECT_EQ(census.firstDifference, "");
    for (const WaveCensus::Trace* trace : {&census.server, &census.client}) {
      EXPECT_EQ(trace->count("sent "), 0);
      WaveCensus::Trace built;
      // The counts start at the create call, so whatever set-up records is left out of them, while
      // the check for sent lines above covers the whole trace.
      built.lines = trace->from("call RPC_Wave_createWave");
      const std::string barrier = v < 4 ? "register Barrier5_3 " : "register Barrier5_4 ";
      const std::string otherBarrier = v < 4 ? "register Barrier5_4 " : "register Barrier5_3 ";
      // The generators number 39 in every variant, even where cells stay empty. The glue commands
      // follow the members instead: 12 in variant 0 for the barriers alone, 12 + 27 - 12 = 27 in
      // variant 1 with its 15 morblings, and 12 + 27 = 39 from variant 2 on.
      const struct {
        std::string prefix;
        int count;
      } counts[] = {{"register FormationGrid ", 1},
                    {"register EnemyGeneratorN ", 39},
                    {barrier, 12},
                    {otherBarrier, 0},
                    {"call RPC_Enemy_setOptional", 12},
                    {"register MorblingEnemy ", kinds[v].morblings},
                    {"register Morblet ", kinds[v].morblets},
                    {"register MorbletEggLayer ", kinds[v].eggLayers},
                    {"register MorbletZapper ", kinds[v].zappers},
                    {"register Safebox ", 1},
                    {"register NavGlueToGrid ", 12 + 27 * (v > 0) - 12 * (v == 1)},
                    {"register NavGotoBezier ", 1},
                    {"register NavKill ", 1}};
      for (const auto& c : counts) EXPECT_EQ(built.count(c.prefix), c.count) << c.prefix;
      // The safebox's two draws, and two for each Morblet's construction.
      const int morbletKinds = kinds[v].morblets + kinds[v].eggLayers + kinds[v].zappers;
      // Morblings add no draws, so variants 0 to 2 expect just 2; variant 3 with 15 Morblets
      // expects 2 + 30 = 32, and variant 7 with 27 of the Morblet kinds expects 2 + 54 = 56.
      EXPECT_EQ(built.count("draw "), 2 + 2 * morbletKinds);
    }
  }
  // Half a second of ordinary play after the eight builds shows that building and clearing them
  // left the two worlds in agreement.
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
}

TEST(WaveSafeboxFlyBy, MembersEnterFromTheWidenedFieldOnTheirRayAndTheSafeboxCrossesAbove) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  WaveCensus::Trace trace;
  // The last variant is used because all its 39 cells are filled: 12 barriers and 27 bodies of the
  // Morblet kinds.
  buildAndLook(h, h.serverRole(), h.serverRoot(), kWaves[7], [&](GameController& gc) {
    // The fixed coordinates below hold only for this field size: the entry rectangle lies 50
    // outside it on each side, 450 = 400 + 50 and 290 = 240 + 50.
    ASSERT_EQ(Wave::W(), 400.0f);
    ASSERT_EQ(Wave::H(), 240.0f);
    // Each member starts on the edge of R = (-450, 290, 450, -290), on the ray
    // from O = (0, -60) through its knot; the grid stands at the origin.
    FormationGrid* grid = nullptr;
    eachIn<FormationGrid>(gc.enemyLayer, [&](FormationGrid& g) { grid = &g; });
    ASSERT_NE(grid, nullptr);
    int members = 0, onTop = 0, bodies = 0;
    for (ChildIterator it(gc.enemyLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
      auto* gen = dynamic_cast<EnemyGeneratorN*>(it.get<QelBase>());
      if (!gen) continue;
      const int32_t k = members++;
      // The generators are met in build order, column by column with three rows in each, so k = 7
      // is column 2, row 1, and the last, k = 38, is column 12, row 2. A build in another order
      // would pair members with the wrong knots.
      const int32_t i = k / 3, j = k % 3;
      V3 knot;
      grid->getKnotPosition(&knot, i, j, nullptr, true);
      // Its one member waits in the reserve until the first tick.
      QelBase* reserve = gen->reserveContainer.get();
      ASSERT_NE(reserve, nullptr);
      auto* member = dynamic_cast<Enemy*>(reserve->pFirstChild);
      ASSERT_NE(member, nullptr) << "knot " << i << ", " << j;
      if (auto* m = dynamic_cast<Morblet*>(member)) {
        // The skin goes by row: 40, 42 and 44 for rows 0, 1 and 2.
        EXPECT_EQ(m->subSkin, 40 + 2 * j) << "knot " << i << ", " << j;
        EXPECT_EQ(m->lookAt, 2);
        const bool bEggLayer = dynamic_cast<MorbletEggLayer*>(m) != nullptr;
        EXPECT_EQ(m->torsoStyle, bEggLayer ? 1 : 2);
        EXPECT_EQ(m->faceStyle, bEggLayer ? 1 : 3);
        ++bodies;
      }
      // The rest point that setPosition leaves behind the glue.
      NavPoint* rest = dynamic_cast<NavPoint*>(member->navigator->previousCommand);
      if (!rest) rest = dynamic_cast<NavPoint*>(member->navigator->currentCommand);
      ASSERT_NE(rest, nullptr) << "knot " << i << ", " << j;
      const V3 p = rest->position;
      // The rest point travels as 16-bit floats: a quarter unit out here.
      const bool bOnEdge = std::abs(std::abs(p.x) - 450.0f) <= 0.25f || std::abs(std::abs(p.y) - 290.0f) <= 0.25f;
      EXPECT_TRUE(bOnEdge) << "knot " << i << ", " << j << " enters at " << p.x << ", " << p.y;
      // Being on an edge does not say which edge or where. Comparing the angles seen from O, hence
      // the 60 added to each y, ties the point to its own knot's ray, and atan2 also tells a ray
      // from its opposite.
      EXPECT_NEAR(std::atan2(p.y + 60.0f, p.x), std::atan2(knot.y + 60.0f, knot.x), 2e-3f) << "knot " << i << ", " << j;
      // For a knot in line with O the ray runs straight up and meets the top edge. 290 survives
      // the 16-bit float unchanged, so y can be compared exactly.
      if (std::abs(knot.x) < 0.01f) {
        EXPECT_NEAR(p.x, 0.0f, 0.05f);
        EXPECT_EQ(p.y, 290.0f);
        ++onTop;
      }
      EXPECT_EQ(member->navigator->orientationMode, 1);
    }
    EXPECT_EQ(members, 39);
    EXPECT_EQ(bodies, 27);
    EXPECT_GE(onTop, 1) << "a knot straight above the entry origin";

    Safebox* box = nullptr;
    eachIn<Safebox>(gc.enemyLayer, [&](Safebox& s) { box = &s; });
    ASSERT_NE(box, nullptr);
    NavGotoBezier* crossing = nullptr;
    for (ChildIterator it(box->navigator, CHILD_INCLUDE_HIDDEN); !it.bAtEnd && !crossing; it.step())
      crossing = dynamic_cast<NavGotoBezier*>(it.get<QelBase>());
    if (!crossing) crossing = dynamic_cast<NavGotoBezier*>(box->navigator->currentCommand);
    ASSERT_NE(crossing, nullptr);
    ASSERT_EQ(crossing->path.getSegmentCount(), 2);
    // The two segments meet at (0, 144): the box comes in at the left above the field's top of
    // 240, dips into view in the middle and leaves at the same height on the right.
    EXPECT_EQ(crossing->path.getSegment(0)->p0, V3(-400.0f, 312.0f, 0.0f));
    EXPECT_EQ(crossing->path.getSegment(0)->p1, V3(0.0f, 144.0f, 0.0f));
    EXPECT_EQ(crossing->path.getSegment(1)->p1, V3(400.0f, 312.0f, 0.0f));
    EXPECT_FALSE(box->bOptional);
  }, trace);
}

TEST(WaveSafeboxFlyBy, TheSafeboxTipComesWithTheFirstBuildAndTheFireTipWithItsClearOnlyWithTheMouse) {
  // The texts are declared before the harness so that they exist when the session starts and are
  // destroyed only after it.
  EngineWithTexts texts;
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  auto& hud = static_cast<ContextHud&>(*h.clientRoot(0)->getGameController()->contextHud);
  // Only wave 4 gives tips. Its build tip comes in either input mode and its clear tip with the
  // mouse alone; the later variants are tried with the mouse, where a clear tip would otherwise be
  // possible.
  const struct {
    int32_t wave;
    int mode;
    bool bBuildTip, bClearTip;
  } cases[] = {{4, QelInput::INPUT_MOUSE, true, true},
               {4, QelInput::INPUT_TOUCH, true, false},
               {14, QelInput::INPUT_MOUSE, false, false},
               {114, QelInput::INPUT_MOUSE, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("wave " + std::to_string(c.wave) + " mode " + std::to_string(c.mode));
    // The slot is emptied first, or the fire tip left by the first case could pass for a tip of
    // the second.
    h.asClient(0, [&] { hud.showMessage(kTipSlot, UString(), 0.0); });
    GameController* gc = h.clientRoot(0)->getGameController();
    WaveCensus::Trace trace;
    std::u16string afterBuild;
    WaveCensus::record(h, h.clientRole(0), [&] {
      // The client's own input, as in its ticks.
      const int mode = qel->pQelInput->getInputMode();
      qel->pQelInput->setInputMode(c.mode);
      gc->local_setWave(c.wave);
      gc->state = GameController::GAMESTATE_WAVE_SETUP;
      gc->local_onStateChange();
      gc->state = GameController::GAMESTATE_WAVE_CREATE;
      gc->local_onStateChange();
      afterBuild = hud.shownText(kTipSlot);
      // The build's text has been copied by now. Emptying the slot again means that whatever it
      // shows after the clear came from the clear.
      hud.showMessage(kTipSlot, UString(), 0.0);
      gc->getCurrentWave()->local_clearWave();
      // The old mode is put back only after the clear, because the fire tip depends on the mode in
      // force at that moment.
      qel->pQelInput->setInputMode(mode);
    }, trace);
    EXPECT_EQ(afterBuild, c.bBuildTip ? kSafeboxTip : u"");
    EXPECT_EQ(hud.shownText(kTipSlot), c.bClearTip ? kFireTip : u"");
  }
}

TEST(WaveSafeboxFlyBy, UnshotTheFirstVariantsSafeboxLeavesAfterItsCrossingThenTheBarriersAndTheWaveEnds) {
  const double step = 1.0 / 60;
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = step});
  h.profile().startChapter = 1;
  h.start();
  GameWorld* server = h.serverRoot()->getGameWorld();
  GameWorld* client = h.clientRoot(0)->getGameWorld();
  h.asServer([&] { h.serverRoot()->getGameController()->setWave(kWaves[0]); });
  // A value of -1 means not seen yet, and each is set once, on the first frame that fits. The box
  // can only be gone once it has been built, and the barriers only once the box is gone; otherwise
  // the empty field before the build would count as both.
  int builtAt = -1, boxGoneAt = -1, barriersGoneAt = -1, doneAt = -1, mostBarriers = 0;
  bool bKilled = false;
  const bool bDone = h.runUntil(
      [&] {
        const int boxes = liveIn<Safebox>(server->enemyLayer);
        const int barriers = liveIn<Barrier5_3>(server->enemyLayer);
        mostBarriers = std::max(mostBarriers, barriers);
        if (server->wave == kWaves[0] && boxes == 1 && builtAt < 0) builtAt = h.frames;
        if (builtAt >= 0 && boxes == 0 && boxGoneAt < 0) {
          boxGoneAt = h.frames;
          bKilled = server->waveStats.enemiesKilled > 0;
        }
        if (boxGoneAt >= 0 && barriers == 0 && barriersGoneAt < 0) barriersGoneAt = h.frames;
        if (server->state == GameWorld::GAMESTATE_WAVE_DONE && doneAt < 0) doneAt = h.frames;
        // The client may reach the end of the wave later than the server, so the run goes on until
        // both have.
        return doneAt >= 0 && client->state >= GameWorld::GAMESTATE_WAVE_DONE;
      },
      int(60 / step));
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  ASSERT_TRUE(bDone) << "server wave " << server->wave << " state " << server->state;
  ASSERT_GE(builtAt, 0);
  EXPECT_EQ(mostBarriers, 12);
  ASSERT_GE(boxGoneAt, builtAt);
  // At 60 frames a second the crossing is about 1200 frames, give or take 12; the barriers follow
  // about 120 frames later, give or take 6.
  EXPECT_NEAR(double(boxGoneAt - builtAt) * step, 20.0, 0.2);
  EXPECT_FALSE(bKilled);
  EXPECT_EQ(liveIn<Satellite>(server->satelliteLayer), 0) << "no satellite without the kill";
  ASSERT_GE(barriersGoneAt, boxGoneAt);
  EXPECT_NEAR(double(barriersGoneAt - boxGoneAt) * step, 2.0, 0.1);
  EXPECT_GE(doneAt, barriersGoneAt);
}

TEST(WaveSafeboxFlyBy, TheLastVariantUnderThePilotStaysInLockstepWithTheSafeboxsSatelliteDockedAndFiring) {
  // A LAN game's net step.
  const double step = 0.05;
  // The half rounds to the nearest frame, so a quotient that falls just short of a whole number
  // does not lose one: half a second is 10 frames, a minute 1200.
  const auto frames = [&](double seconds) { return int(seconds / step + 0.5); };
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = step});
  h.profile().startChapter = 1;
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  GameWorld* server = h.serverRoot()->getGameWorld();
  GameWorld* client = h.clientRoot(0)->getGameWorld();
  h.asServer([&] { h.serverRoot()->getGameController()->setWave(kWaves[7]); });
  // The pilot flies with its main gun, whose hits inside the server's tick
  // land alike on both sides; the satellite fires beside the grid.
  WavePilot pilot(h);
  Safebox* box = nullptr;
  ASSERT_TRUE(pilot.flyUntil(
      [&] {
        if (server->wave != kWaves[7]) return false;
        eachIn<Safebox>(server->enemyLayer, [&](Safebox& s) { box = &s; });
        // In view, a second into its crossing.
        return box && box->position.y < 280.0f;
      },
      frames(60.0)))
      << h.firstDifference.describe();
  EXPECT_EQ(liveIn<MorbletZapper>(server->enemyLayer) + liveIn<MorbletEggLayer>(server->enemyLayer), 27);
  // The pilot may have shot enemies already, so the kill is checked as a rise over this figure.
  const int32_t killsBefore = server->waveStats.enemiesKilled;
  // One hit of 1000000 on the box's first hit sphere takes it through the ordinary damage path,
  // which is what has to release the satellite.
  h.asServer([&] {
    ChildIterator(&box->hitSpheres).get<HitSphere>()->damageOwner(nullptr, 1000000, 0, false, box->position.x,
                                                                    box->position.y, 0.0f);
  });
  ASSERT_TRUE(pilot.flyUntil([&] { return liveIn<Satellite>(server->satelliteLayer) > 0; }, frames(1.0)))
      << h.firstDifference.describe();
  EXPECT_GT(server->waveStats.enemiesKilled, killsBefore);
  auto* satellite = dynamic_cast<Satellite*>(server->satelliteLayer->pLastChild);
  ASSERT_NE(satellite, nullptr);
  PlayerObject* ship = PlayerObject::of(firstPlayer(h.serverRoot()));
  ASSERT_NE(ship, nullptr);
  // Caught into the ship's first free dock on the server, as its docking aid
  // catches; the aid's own highlight of a target is each machine's own.
  Dock* dock = nullptr;
  for (ChildIterator it(ship->docks.get(), CHILD_INCLUDE_HIDDEN); !it.bAtEnd && !dock; it.step())
    if (auto* d = dynamic_cast<Dock*>(it.get<QelBase>()); d && d->isFreeFor(satellite)) dock = d;
  ASSERT_NE(dock, nullptr);
  h.asServer([&] { dock->setSatellite(satellite); });
  ASSERT_TRUE(pilot.flyUntil([&] { return satellite->getDock() == dock; }, frames(1.0)))
      << h.firstDifference.describe();
  // Both sides' counts are noted before firing, since the checks at the end look for an increase
  // on each.
  const int32_t shotsBefore = server->waveStats.satelliteShotsFired;
  const int32_t clientShotsBefore = client->waveStats.satelliteShotsFired;
  const int key = GameServices::get().inputSettings().keys[GameServices::InputSettings::SATELLITE_FIRE][0];
  // Flown beside the grid's left end, where the shots pass the enemies by.
  const auto bound = [](GameConfiguration::ControlAction a) { return theGlobal->gameConfiguration.controls[a][0]; };
  // The pilot may have left any of these keys held. From here the script alone steers, through
  // runUntil and not flyUntil, so that the pilot does not pull the ship back under the enemies.
  for (auto a : {GameConfiguration::CONTROL_UP, GameConfiguration::CONTROL_DOWN, GameConfiguration::CONTROL_RIGHT})
    h.script(0).at(h.frames).keyUp(bound(a));
  h.script(0).at(h.frames).keyDown(bound(GameConfiguration::CONTROL_LEFT));
  ASSERT_TRUE(h.runUntil([&] { return ship->position.x < -360.0f; }, frames(4.0))) << h.firstDifference.describe();
  h.script(0).at(h.frames).keyUp(bound(GameConfiguration::CONTROL_LEFT));
  ASSERT_FALSE(h.runFrames(frames(0.5))) << h.firstDifference.describe();
  EXPECT_GT(server->waveStats.shotsImpacted, 0) << "the main gun's shots hit before the satellite fires";
  h.script(0).at(h.frames + 1).keyDown(key);
  // The wait ends at six or more new shots on the server; the half second after it, 10 net steps,
  // gives the client time to count them too.
  ASSERT_TRUE(h.runUntil([&] { return server->waveStats.satelliteShotsFired > shotsBefore + 5; }, frames(4.0)))
      << "frame " << h.frames << " " << h.firstDifference.describe();
  ASSERT_FALSE(h.runFrames(frames(0.5))) << h.firstDifference.describe();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_GT(client->waveStats.satelliteShotsFired, clientShotsBefore) << "the client counts the shots too";
  ASSERT_FALSE(h.compare()) << h.compare().describe();
}

}  // namespace WaveSafeboxFlyByTest

// A formation grid and an animated path built by the server of a game: every
// peer moves, waves and ripples them alike from the same calls, a late client
// gets their settings from the state, and the grid goes with its linked object.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/FormationGridFields.h"
#include "gfx/MeshSkin.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "nav/AnimatedPath.h"
#include "editor/EditorLevel.h"
#include "editor/EditorObject.h"
#include "world/GameWorld.h"
#include "enemies/Enemy.h"
#include "enemies/FormationGrid.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"

namespace FormationGridLockstepTest {

namespace {

struct Built {
  int32_t grid = -1, path = -1, linked = -1;
};

// Runs as the server: an enemy to link to, a 6 x 4 grid with wave, ripple
// and thickness that travels a square, and a looping animated path.
Built build(GameSessionHarness& h) {
  Built b;
  h.asServer([&] {
    auto* linked = new Enemy();
    h.serverRole().registerObject(linked);
    h.serverRoot()->sendAddChild(linked);
    linked->construct();

    auto* grid = new FormationGrid();
    h.serverRole().registerObject(grid);
    h.serverRoot()->sendAddChild(grid);
    grid->construct();
    grid->setGridSize(6, 4, 250.0f, 120.0f);
    grid->setHeadingOptions(true, false);
    grid->setWaveEffect(0.5f, 12.0f, 3.0f, 1.5f, 2.5, {1, 0.5f}, {0.25f, 1}, {1, 1}, {0, 0.75f});
    grid->setRippleEffect(V3(20.0f, -10.0f, 7.0f), 1.0f, 9.0f, 70.0f, 400.0f, true, -1.75);
    grid->setThicknessBulge(1.0f, 0.5f, 0.3f);
    grid->setThicknessOffCenter(-0.25f);
    grid->setDeformBezierAlignment(0.25f);
    grid->requestUpdateKnots();
    grid->setLinkedObject(linked);
    Navigator* nav = grid->navigator;
    nav->setPosition(V3(-100.0f, -50.0f, 0.0f), 0.0f, nullptr);
    const V3 corners[] = {{100, -50, 0}, {100, 80, 0}, {-100, 80, 0}, {-100, -50, 0}};
    for (const V3& c : corners) {
      auto* point = new NavPoint();
      h.serverRole().registerObject(point);
      point->setup(c, 0.7f);
      point->setDuration(1.5);
      nav->startCommand(point);
      point->setInfluence(1, 0.75f);
    }
    nav->setLoopMode(1);

    auto* path = new AnimatedPath();
    h.serverRole().registerObject(path);
    h.serverRoot()->sendAddChild(path);
    path->setMotion(2, -0.15f, 0.5f);
    path->sendNetPostReplicate();
    path->sendNetPostReplicateLate();
    path->addSegment(V3(-200, 0, 0), V3(0, 150, 0));
    path->addSegment(V3(200, 0, 0), V3(0, -150, 0));
    path->closeLoop();
    b = {grid->objectUID, path->objectUID, linked->objectUID};
  });
  return b;
}

// Every knot of the grid in world coordinates, with its heading.
std::vector<float> knots(FormationGrid& g) {
  std::vector<float> out;
  for (int y = 0; y < g.knotsY; ++y)
    for (int x = 0; x < g.knotsX; ++x) {
      V3 p;
      float heading = 0.0f;
      g.getKnotPosition(&p, x, y, &heading, false);
      out.insert(out.end(), {p.x, p.y, heading});
    }
  return out;
}

TEST(FormationGridLockstep, ServerAndClientHoldTheSameKnotsAndPathAfterTenSeconds) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const Built b = build(h);
  ASSERT_FALSE(h.runFrames(45)) << h.firstDifference.describe();
  auto* server = h.onServer<FormationGrid>(b.grid);
  ASSERT_NE(server, nullptr);
  // It is on its way along the square.
  EXPECT_NE(server->navigator->position, V3(-100.0f, -50.0f, 0.0f));
  ASSERT_FALSE(h.runFrames(555)) << h.firstDifference.describe();
  auto* client = h.onClient<FormationGrid>(0, b.grid);
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(settingDifferences(*server, *client), std::vector<std::string>());
  // The centre's z does not travel, and the sender keeps what it sent.
  EXPECT_EQ(server->postEffectRippleLocal_center, V3(20.0f, -10.0f, 0.0f));
  EXPECT_TRUE(client->bHasLinkedObject);
  EXPECT_EQ(client->linkedObject.get(), h.onClient<QelBase>(0, b.linked));
  ASSERT_TRUE(client->hasKnots());
  EXPECT_EQ(knots(*client), knots(*server));
  // It did move and wave: the phases went on from where they were set.
  EXPECT_NE(server->postEffectWaveLocal_phase, 0.5f);
  EXPECT_NE(server->postEffectRippleLocal_phase, 1.0f);

  auto* sp = h.onServer<AnimatedPath>(b.path);
  auto* cp = h.onClient<AnimatedPath>(0, b.path);
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->phase, sp->phase);
  EXPECT_EQ(cp->path.style, BezierPath::STYLE_MIXED);
  EXPECT_EQ(cp->path.getSegmentCount(), 2);
  EXPECT_TRUE(cp->bLooping);
  for (float offset : {0.0f, -0.3f, 0.7f}) {
    V3 a, c;
    float ha = 0.0f, hc = 0.0f;
    sp->evaluate(&a, &ha, offset);
    cp->evaluate(&c, &hc, offset);
    EXPECT_EQ(a, c) << offset;
    EXPECT_EQ(ha, hc) << offset;
  }
}

TEST(FormationGridLockstep, ALateClientGetsTheSettingsButTheAlignmentAndTheGridGoesWithItsLink) {
  // Over the network the clients run behind the server: no frame-by-frame comparison.
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60, .bCompare = false});
  h.start();
  const Built b = build(h);
  ASSERT_FALSE(h.runFrames(90)) << h.firstDifference.describe();
  h.joinClient();
  auto* server = h.onServer<FormationGrid>(b.grid);
  auto* late = h.onClient<FormationGrid>(1, b.grid);
  ASSERT_NE(late, nullptr);
  // The phases travel in half precision and run on from there; everything
  // else was set in it.
  FormationGridSettings expected = *server;
  EXPECT_NEAR(late->postEffectWaveLocal_phase, expected.postEffectWaveLocal_phase, 4e-3f);
  EXPECT_NEAR(late->postEffectRippleLocal_phase, expected.postEffectRippleLocal_phase, 4e-3f);
  expected.postEffectWaveLocal_phase = late->postEffectWaveLocal_phase;
  expected.postEffectRippleLocal_phase = late->postEffectRippleLocal_phase;
  const std::vector<std::string> onlyAlignment = {"deformBezierAlignment"};
  EXPECT_EQ(settingDifferences(expected, *late), onlyAlignment);
  EXPECT_EQ(late->deformBezierAlignment, 0.5f);
  EXPECT_EQ(server->deformBezierAlignment, 0.25f);
  EXPECT_TRUE(late->hasKnots());
  auto* latePath = h.onClient<AnimatedPath>(1, b.path);
  ASSERT_NE(latePath, nullptr);
  EXPECT_EQ(latePath->path.style, BezierPath::STYLE_MIXED);
  EXPECT_EQ(latePath->path.getSegmentCount(), 2);

  // The linked object goes: the server's next tick marks the grid, and it is
  // released everywhere.
  h.asServer([&] { h.onServer<Enemy>(b.linked)->release(); });
  h.frame();
  EXPECT_EQ(h.onServer<FormationGrid>(b.grid), nullptr);
  EXPECT_TRUE(h.runUntil([&] { return !h.onClient<FormationGrid>(0, b.grid) && !h.onClient<FormationGrid>(1, b.grid); },
                         30));
  EXPECT_NE(h.onServer<AnimatedPath>(b.path), nullptr);
}

TEST(FormationGridLockstep, AnUnlinkedGridStays) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  int32_t uid = -1;
  h.asServer([&] {
    auto* grid = new FormationGrid();
    h.serverRole().registerObject(grid);
    h.serverRoot()->sendAddChild(grid);
    grid->construct();
    uid = grid->objectUID;
  });
  ASSERT_FALSE(h.runFrames(60)) << h.firstDifference.describe();
  EXPECT_NE(h.onServer<FormationGrid>(uid), nullptr);
}

// A level's formation-grid item: the settings under its UID.
struct GridItem : EditorObject, FormationGridSettings {};

TEST(FormationGridLockstep, EditorSettingsComeFromEachPeersOwnLevelDocument) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  // Every peer reads the same level: each controller holds its own copy.
  GridItem* item = nullptr;
  const auto makeLevel = [&item] {
    auto* level = new EditorLevel();
    item = new GridItem();
    item->editorObjectUID = 42;
    item->knotsX = 4;
    item->knotsY = 3;
    item->gridWidth = 240.0f;
    item->bRadialGrid = true;
    item->radialGridRadiusInner = 30.0f;
    item->postEffectRippleLocal_bEnable = true;
    item->postEffectRippleLocal_amplitude = 6.0f;
    item->postEffectRippleLocal_center = V3(8.0f, 4.0f, 0.0f);
    item->thicknessBulge_bEnable = true;
    item->thicknessBulge_sineAmplitude = 0.5f;
    item->thicknessOffCenter_factor = 0.75f;  // not enabled: not applied
    item->deformBezierAlignment = 0.75f;
    level->miscList->addChild(new EditorObject());
    level->miscList->addChild(item);
    return level;
  };
  GameWorld* gcs[] = {h.serverRoot()->getGameWorld(), h.clientRoot(0)->getGameWorld()};
  for (GameWorld* gc : gcs) gc->level = makeLevel();
  int32_t uid = -1;
  h.asServer([&] {
    auto* grid = new FormationGrid();
    h.serverRole().registerObject(grid);
    h.serverRoot()->sendAddChild(grid);
    grid->construct();
    grid->applyEditorSettings(41);
    grid->applyEditorSettings(42);
    uid = grid->objectUID;
  });
  ASSERT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
  for (FormationGrid* g : {h.onServer<FormationGrid>(uid), h.onClient<FormationGrid>(0, uid)}) {
    ASSERT_NE(g, nullptr);
    FormationGridSettings expected = *item;
    // The phase has moved on.
    expected.postEffectRippleLocal_phase = g->postEffectRippleLocal_phase;
    expected.thicknessOffCenter_factor = 0.0f;
    EXPECT_EQ(settingDifferences(expected, *g), std::vector<std::string>());
    EXPECT_TRUE(g->hasKnots());
  }
  // Without a level the call does nothing.
  for (GameWorld* gc : gcs) gc->level = nullptr;
  h.asServer([&] { h.onServer<FormationGrid>(uid)->applyEditorSettings(7); });
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<FormationGrid>(uid)->knotsX, 4);
  EXPECT_FALSE(h.onServer<FormationGrid>(uid)->thicknessOffCenter_bEnable);
}

}  // namespace

}  // namespace FormationGridLockstepTest

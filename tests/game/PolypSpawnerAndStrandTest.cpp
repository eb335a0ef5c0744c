// In a solo game of a server and its client: a polyp spawner made by its
// level item convulses the client's quad at 2, 3 and 4 s and never the
// server's, and a copy that takes the server's state late repeats none; an
// energy strand circles its owner's ship, keeps its phase in [0, 2 pi)
// turning backwards, is put back on the server's phase within 100 network
// ticks, stays straight for an orbit of no radius and is removed on the
// server without an owner.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MorblingGame.h"
#include "editor/A99Object.h"
#include "editor/EditorLevel.h"
#include "editor/EditorSceneryConvulsion.h"
#include "editor/ParallaxLayer.h"
#include "editor/SceneryBendQuad.h"
#include "enemies/EnergyPull2.h"
#include "enemies/PolypSpawner.h"
#include "gfx/StretchQuad.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "ship/PlayerObject.h"
#include "support/object/PacketTestUtil.h"

namespace PolypSpawnerAndStrandTest {

namespace {

constexpr int32_t kQuadUID = 1, kItemUID = 2;
constexpr double kStep = 1.0 / 20.0;

class PolypSpawnerGame : public MorblingGame {
 protected:
  PolypSpawnerGame() : MorblingGame(false, kStep) {}
  void SetUp() override {
    MorblingGame::SetUp();
    for (GameWorld* world : {gc, clientGC}) {
      auto* level = new EditorLevel();
      auto* quad = new SceneryBendQuad();
      quad->editorObjectUID = kQuadUID;
      level->getLayer(EditorLevel::LAYER_FRONT)->addChild(quad);
      quad->netPostReplicate();
      auto* item = new EditorSceneryConvulsion();
      item->editorObjectUID = kItemUID;
      item->scenery.set(quad);
      item->numConvulsions = 3;
      item->initialDelay = 2.0;
      item->separationDelay = 1.0;
      level->miscList->addChild(item);
      // The planet's scenery is loaded already: the controller keeps it.
      level->setLoadedPlanet(world->sceneryPlanet);
      world->level = level;
    }
  }
  void TearDown() override {
    for (GameWorld* world : {gc, clientGC}) world->level = nullptr;
    MorblingGame::TearDown();
  }
  static SceneryBendQuad* quadOf(GameWorld* world) {
    return dynamic_cast<SceneryBendQuad*>(world->level->findSceneryItemByUID(kQuadUID));
  }
  // Convulsions started on each side so far: a record lasts 1 / 0.25 = 4 s,
  // so until 6 s every start raises the count.
  int started[2] = {0, 0};
  int32_t running[2] = {0, 0};
  void countStarts(std::vector<double>& clientTimes, double t) {
    SceneryBendQuad* quads[2] = {quadOf(gc), quadOf(clientGC)};
    for (int side = 0; side < 2; ++side) {
      const int32_t now = quads[side]->convulsionCount();
      for (int32_t k = running[side]; k < now; ++k) {
        ++started[side];
        if (side == 1) clientTimes.push_back(t);
      }
      running[side] = now;
    }
  }
};

TEST_F(PolypSpawnerGame, ItConvulsesTheClientsQuadAt2And3And4SecondsAndALateCopyRepeatsNone) {
  // The trigger's call spawns the item's object on every side: the server
  // through the item, the client running the set-up call's body.
  PolypSpawner* spawners[2] = {nullptr, nullptr};
  h.asServer([&] {
    auto* item = dynamic_cast<A99Object*>(gc->level->findItemByUID(kItemUID));
    ASSERT_TRUE(item);
    int32_t sequence = 0;
    spawners[0] = dynamic_cast<PolypSpawner*>(item->spawnInGameObject(sequence));
    ASSERT_TRUE(spawners[0]);
    EXPECT_EQ(item->runtime_findSpawnedObject(0), spawners[0]);
    gc->enemyLayer->addChild(spawners[0]);
  });
  h.asClient(0, [&] {
    spawners[1] = new PolypSpawner();
    spawners[1]->local_setSourceObject(kItemUID);
    clientGC->enemyLayer->addChild(spawners[1]);
  });
  ASSERT_TRUE(spawners[0] && spawners[1]);
  EXPECT_EQ(spawners[0]->timer, 2.0) << "the item's initialDelay";
  PolypSpawner* spawner = spawners[0];
  std::vector<double> clientTimes;
  for (int frame = 1; frame < int(6.0 / kStep); ++frame) {
    h.frame();
    countStarts(clientTimes, frame * kStep);
  }
  EXPECT_EQ(started[0], 0) << "the server's quad never convulses";
  ASSERT_EQ(clientTimes.size(), 3u);
  const double expected[3] = {2.0, 3.0, 4.0};
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(clientTimes[i], expected[i], 2.5 * kStep) << i;
  EXPECT_EQ(spawners[1]->convulsionCount, 3);
  EXPECT_EQ(spawner->convulsionCount, 3) << "the server counts too";

  // A client joining now takes the server's state: it goes on from three.
  Packet w(PACKET_NETWORK, 64);
  h.asServer([&] { spawner->netSerializeState(w); });
  auto reader = readerOf(bytesOf(w));
  PolypSpawner late;
  h.asClient(0, [&] { late.netSerializeState(*reader); });
  ASSERT_FALSE(reader->hasError());
  EXPECT_EQ(late.convulsionCount, 3);
  EXPECT_EQ(late.source.get(), clientGC->level->findItemByUID(kItemUID));
  SceneryBendQuad* quad = quadOf(clientGC);
  for (BasicLink* r = quad->convulsions.pFirstChild; r;) {
    QelBase* record = static_cast<QelBase*>(r);
    r = r->pNext;
    record->release();
  }
  h.asClient(0, [&] {
    for (int i = 0; i < 100; ++i) late.tick(i * 0.1, 0.1);
  });
  EXPECT_EQ(quad->convulsionCount(), 0);
}

TEST_F(PolypSpawnerGame, AnItemUIDTheLevelLacksLeavesADeadSpawnerOnTheServer) {
  h.asServer([&] {
    PolypSpawner spawner;
    spawner.local_setSourceObject(999);
    EXPECT_TRUE(spawner.bDead);
    EXPECT_EQ(spawner.getSource(), nullptr);
  });
  h.asClient(0, [&] {
    PolypSpawner spawner;
    spawner.local_setSourceObject(kQuadUID);
    EXPECT_FALSE(spawner.bDead) << "inert on a client";
    EXPECT_EQ(spawner.getSource(), nullptr) << "a quad is no convulsion item";
    spawner.tick(0.0, 10.0);
  });
  EXPECT_EQ(quadOf(clientGC)->convulsionCount(), 0);
}

using StrandGame = MorblingGame;

TEST_F(StrandGame, ItCirclesTheShipTurningBackwardsWithinATurnAndTheServerResetsADriftedClient) {
  EnergyPull2* strand = h.createOnServer<EnergyPull2>(
      [&](EnergyPull2& s) { s.launch(player, 100.0f, -1.0f, 0.5f); },
      [&](EnergyPull2* s) { gc->satelliteLayer->sendAddChild(s); });
  ASSERT_TRUE(strand);
  h.runFrames(2);
  auto* copy = h.onClient<EnergyPull2>(0, strand->objectUID);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->orbitRadius, 100.0f);
  ASSERT_TRUE(strand->getQuad());
  EXPECT_FLOAT_EQ(strand->getQuad()->bend, strand->getQuad()->width / 100.0f);
  PlayerObject* ship = PlayerObject::of(player);
  ASSERT_TRUE(ship);
  const float a = strand->baseAngle + strand->orbitPhase;
  EXPECT_NEAR(strand->position.x, ship->position.x + 100.0f * std::cos(a), 0.01f);
  EXPECT_NEAR(strand->position.y, ship->position.y + 100.0f * std::sin(a), 0.01f);
  // Backwards across zero and on: the phase stays in [0, 2 pi).
  for (int frame = 0; frame < 200; ++frame) {
    h.frame();
    for (float phase : {strand->orbitPhase, copy->orbitPhase}) {
      EXPECT_GE(phase, 0.0f);
      EXPECT_LT(phase, 6.2831855f);
    }
  }
  copy->orbitPhase = EnergyPull2::wrapPhase(copy->orbitPhase + 2.0f);
  const int32_t from = h.serverRole().netTickCount;
  bool bBack = false;
  while (!bBack && h.serverRole().netTickCount <= from + EnergyPull2::kPhaseSyncTicks) {
    h.frame();
    // The client takes the phase a frame late, as a 16-bit float.
    bBack = std::fabs(copy->orbitPhase - strand->orbitPhase) < 0.03f;
  }
  EXPECT_TRUE(bBack) << "within 100 network ticks";
}

TEST_F(StrandGame, AnOrbitOfNoRadiusStaysStraightAndAStrandWithoutAnOwnerGoesOnTheServer) {
  h.asServer([&] {
    EnergyPull2 strand;
    for (float radius : {0.0f, -5.0f, NAN}) {
      strand.orbitRadius = radius;
      strand.bendQuad();
      EXPECT_EQ(strand.getQuad()->bend, 0.0f) << radius;
    }
    strand.tick(0.0, kStep);
    EXPECT_TRUE(strand.bDead);
  });
  h.asClient(0, [&] {
    EnergyPull2 strand;
    strand.position = V3(5.0f, 6.0f, 0.0f);
    strand.orbitSpeed = 1.0f;
    strand.tick(0.0, kStep);
    EXPECT_FALSE(strand.bDead);
    EXPECT_EQ(strand.position, V3(5.0f, 6.0f, 0.0f)) << "stands still";
    EXPECT_EQ(strand.orbitPhase, 0.0f);
  });
  EXPECT_EQ(EnergyPull2::wrapPhase(-0.5f), 6.2831854820251465f - 0.5f);
  EXPECT_EQ(EnergyPull2::wrapPhase(NAN), 0.0f);
}

}  // namespace

}  // namespace PolypSpawnerAndStrandTest

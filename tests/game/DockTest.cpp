// The ship's satellite docks: the place in the ship's frame, the target's
// spin, installing, replacing and releasing a satellite (into and out of the
// satellite layer, on every side), a used-up satellite freed, the solo
// server's tally, the checked references of the dock's state; in lockstep.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <tuple>

#include "net/NetRole.h"
#include "object/Packet.h"
#include "session/MyRootObject.h"
#include "ship/Dock.h"
#include "ship/Satellite.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/InTick.h"
#include "support/object/PacketTestUtil.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "world/ProfileData.h"

namespace DockTest {

namespace {

constexpr double kStep = 1.0 / 60;

int32_t satelliteTally(const GameWorld& gc, int32_t type) {
  return gc.progress.satellites[type];
}

bool inLayer(const QelBase* layer, const QelBase* o) { return o && o->pParent == layer; }

// A started game whose ship has one dock (made by the test as the ship's
// construction will: a registered holder with a registered dock in it) and a
// free satellite in the satellite layer.
struct DockGame : ::testing::Test {
  explicit DockGame(int32_t gameType = 0) : h({.gameType = gameType, .timeStep = kStep}) {}
  void SetUp() override {
    h.profile().startChapter = 1;
    h.start();
    run(10);
    gc = h.serverRoot()->getGameWorld();
    player = h.serverRoot()->findPlayerInfoByHost(h.clientRole(0).hostUID);
    ship = PlayerObject::of(player);
    QelBase* holder = nullptr;
    h.asServer([&] {
      holder = new QelBase();
      THEROLE->registerObject(holder);
    });
    run(2);
    // Each side's ship takes its own copy, as the ship's construction does.
    ship->docks.set(holder);
    onClient(ship)->docks.set(onClient(holder));
    h.asServer([&] {
      dock = new Dock();
      THEROLE->registerObject(dock);
      holder->sendAddChild(dock);
      dock->setParameters(1, player, nullptr, V3(-20.0f, 50.0f, 3.0f));
      satellite = makeSatellite();
    });
    run(10);
  }
  Satellite* makeSatellite() {
    auto* s = new Satellite();
    THEROLE->registerObject(s);
    s->setMotion(V3(100.0f, 80.0f, 0.0f), V3());
    gc->satelliteLayer->sendAddChild(s);
    return s;
  }
  template <class T>
  T* onClient(const T* o) { return h.onClient<T>(0, o->objectUID); }
  GameWorld* clientController() { return h.clientRoot(0)->getGameWorld(); }
  void run(int frames) { ASSERT_FALSE(h.runFrames(frames)) << h.firstDifference.describe(); }

  GameSessionHarness h;
  GameWorld* gc = nullptr;
  PlayerInfo* player = nullptr;
  PlayerObject* ship = nullptr;
  Dock* dock = nullptr;
  Satellite* satellite = nullptr;
};

struct LanDockGame : DockGame {
  LanDockGame() : DockGame(2) {}
};

TEST_F(DockGame, TheDockSitsAtTheShipsBasePlusItsTurnedOffsetAndOnlyTheTargetSpins) {
  // The offset's z never travels.
  EXPECT_EQ(onClient(dock)->offset, V3(-20.0f, 50.0f, 0.0f));
  EXPECT_TRUE(dock->bHidden);
  h.asServer([&] {
    gc->backgroundDirection.value = std::numbers::pi_v<float> / 2;
    ship->headingOffset.value = -10.0f;
    dock->tick(0.0, 0.0);
  });
  const V3 expected = ship->netPosition + V3(-50.0f, -20.0f, 0.0f);
  EXPECT_NEAR(dock->position.x, expected.x, 1e-4f);
  EXPECT_NEAR(dock->position.y, expected.y, 1e-4f);
  const struct {
    int32_t highlight;
    float spin;
  } cases[] = {{Dock::HIGHLIGHT_NORMAL, 0.0f}, {Dock::HIGHLIGHT_CANDIDATE, 0.0f}, {Dock::HIGHLIGHT_TARGET, 0.5f}};
  for (const auto& c : cases) {
    const float before = dock->rotation.z;
    dock->highlight = c.highlight;
    h.asServer([&] { dock->tick(0.0, 0.25); });
    EXPECT_FLOAT_EQ(dock->rotation.z - before, c.spin) << c.highlight;
  }
}

TEST_F(DockGame, ASatelliteEntersTheDockIsReplacedAndDriftsOffOnEverySideAndTheSoloServerCounts) {
  satellite->satelliteType = 2;
  onClient(satellite)->satelliteType = 2;
  h.asServer([&] { dock->setSatellite(satellite); });
  // A second for the glide onto the dock.
  run(65);
  for (auto [d, s, g] : {std::tuple{dock, satellite, gc}, std::tuple{onClient(dock), onClient(satellite), clientController()}}) {
    EXPECT_EQ(d->getSatellite(), s);
    EXPECT_EQ(s->getDock(), d);
    EXPECT_EQ(s->pParent, nullptr) << "a docked satellite has no parent";
    EXPECT_EQ(s->playerOwner.get(), d->getOwner());
    EXPECT_NEAR(s->position.x, d->position.x, 1e-3f) << "it follows its dock";
    EXPECT_NEAR(s->position.y, d->position.y, 1e-3f) << "it follows its dock";
  }
  EXPECT_EQ(satelliteTally(*gc, 2), 1);
  EXPECT_EQ(satelliteTally(*clientController(), 2), 0);

  // A second satellite replaces it: the first is thrown away from the ship.
  Satellite* second = nullptr;
  h.asServer([&] { second = makeSatellite(); });
  run(5);
  // Replaced where the docking aid replaces it: inside the server's tick,
  // after the free satellites' (last in their layer) and before the ship's.
  InTick* inTick = nullptr;
  h.asServer([&] { gc->satelliteLayer->addChild(inTick = new InTick()); });
  inTick->step = [&] {
    dock->setSatellite(second);
    EXPECT_EQ(satellite->lifeLeft, Satellite::kLifeWhenFree);
  };
  run(10);
  for (auto [d, first, next, g] :
       {std::tuple{dock, satellite, second, gc},
        std::tuple{onClient(dock), onClient(satellite), onClient(second), clientController()}}) {
    EXPECT_EQ(d->getSatellite(), next);
    EXPECT_TRUE(inLayer(g->satelliteLayer, first));
    EXPECT_FALSE(inLayer(g->satelliteLayer, next));
    EXPECT_EQ(first->getDock(), nullptr);
    EXPECT_EQ(first->playerOwner.get(), nullptr);
    EXPECT_NEAR(first->lifeLeft, Satellite::kLifeWhenFree, 10 * kStep + 1e-9) << "free again for 15 s";
    const V3 away = first->position - ship->position;
    EXPECT_GT(away.x * first->drift.x + away.y * first->drift.y, 0.0f) << "it drifts away from the ship";
    const float speed = std::hypot(first->drift.x, first->drift.y);
    EXPECT_GE(speed, 99.0f);
    EXPECT_LE(speed, 201.0f);
  }
}

TEST_F(DockGame, EmptyingAFreeDockChangesNothingAndAUsedUpSatelliteVanishesEverywhere) {
  const int32_t layerCount = gc->satelliteLayer->getChildCount();
  h.asServer([&] { dock->setSatellite(nullptr); });
  run(5);
  EXPECT_EQ(dock->getSatellite(), nullptr);
  EXPECT_EQ(gc->satelliteLayer->getChildCount(), layerCount);
  for (int32_t type = 0; type < Satellite::kTypes; ++type) EXPECT_EQ(satelliteTally(*gc, type), 0);

  h.asServer([&] { dock->setSatellite(satellite); });
  run(5);
  const int32_t uid = satellite->objectUID;
  satellite->bDead = true;
  run(5);
  EXPECT_EQ(dock->getSatellite(), nullptr);
  EXPECT_EQ(onClient(dock)->getSatellite(), nullptr);
  EXPECT_EQ(h.onServer<Satellite>(uid), nullptr);
  EXPECT_EQ(h.onClient<Satellite>(0, uid), nullptr);
}

TEST_F(LanDockGame, ANetworkGameCountsNoSatellite) {
  satellite->satelliteType = 1;
  h.asServer([&] { dock->setSatellite(satellite); });
  run(5);
  EXPECT_EQ(onClient(dock)->getSatellite(), onClient(satellite));
  EXPECT_EQ(satelliteTally(*gc, 1), 0);
}

TEST_F(DockGame, ADocksStateWithAReferenceOfTheWrongClassIsCorrupt) {
  const struct {
    TargetLink Dock::*link;
  } cases[] = {{&Dock::owner}, {&Dock::innerDock}, {&Dock::satellite}};
  for (const auto& c : cases) {
    h.asServer([&] {
      Dock sent;
      sent.owner.set(player);
      (sent.*c.link).set(ship);
      Packet out(PACKET_NETWORK, 256);
      sent.netSerializeState(out);
      Dock got;
      auto in = readerOf(bytesOf(out));
      got.netSerializeState(*in);
      EXPECT_TRUE(in->hasError());
      EXPECT_EQ((got.*c.link).get(), nullptr);
    });
  }
}

} // namespace

}  // namespace DockTest

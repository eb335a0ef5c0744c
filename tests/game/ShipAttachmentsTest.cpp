// What the ship builds when it is made (its launcher, holders, hit sphere
// and six docks, the extra docks locked by the session's switches), the
// docking aid that shows free docks to the player and installs a satellite
// on the server, and the ship's missile button; on the server and the client
// of a solo game in lockstep.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio/Sound.h"
#include "engine/ResourceManager.h"
#include "gfx/Texture.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"
#include "object/RPCCall.h"
#include "session/GameConfiguration.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "ship/Dock.h"
#include "ship/Satellite.h"
#include "support/TempFolder.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/ToneSound.h"
#include "weapons/MissileLauncher.h"
#include "weapons/SuperMine.h"
#include "weapons/SuperMissile.h"
#include "world/GameController.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "world/ProfileData.h"

namespace ShipAttachmentsTest {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int SERVER = GameSessionHarness::SERVER;
constexpr int kKeyMissile = 0x2A;
// The career's extra docks: outer left and right wing, aft left and right.
constexpr int kDockLeft = 25, kDockRight = 26, kDockRearLeft = 23, kDockRearRight = 24;

float length(V3 v) { return std::sqrt(lengthSquared(v)); }

// A solo game, started with the profile's switches on, its ship and docks
// on either side.
struct ShipGame {
  explicit ShipGame(const std::vector<int>& switches = {}) : h({.gameType = 0, .timeStep = kStep}) {
    h.profile().startChapter = 1;
    for (int s : switches) h.profile().unlockableEnabled[s] = 1;
    h.start();
    run(10);
  }
  MyRootObject* root(int side) { return side == SERVER ? h.serverRoot() : h.clientRoot(side); }
  GameController* gc(int side) { return root(side)->getGameController(); }
  PlayerInfo* player(int side) { return root(side)->findPlayerInfoByHost(h.clientRole(0).hostUID); }
  PlayerObject* ship(int side) { return PlayerObject::of(player(side)); }
  std::vector<Dock*> docks(int side) {
    std::vector<Dock*> all;
    if (QelBase* holder = ship(side)->docks.get())
      for (ChildIterator it(holder, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
        all.push_back(dynamic_cast<Dock*>(it.get<QelBase>()));
    return all;
  }
  Dock* dock(int side, int i) { return docks(side).at(size_t(i)); }
  template <class T>
  T* same(int side, const T* o) {
    return side == SERVER ? const_cast<T*>(o) : h.onClient<T>(side, o->objectUID);
  }
  void run(int frames) { ASSERT_FALSE(h.runFrames(frames)) << h.firstDifference.describe(); }

  GameSessionHarness h;
};

TEST(ShipAttachments, TheShipWaitsWithItsLauncherOneDisabledPrimarySphereAndSixDocksOnEverySide) {
  const struct {
    std::vector<int> switches;
    bool locked[6];
  } cases[] = {
      {{}, {false, true, false, true, true, true}},
      {{kDockLeft, kDockRearRight}, {false, false, false, true, true, false}},
      {{kDockRight, kDockRearLeft}, {false, true, false, false, false, true}},
  };
  const V3 offsets[] = {{-20, 50, 0}, {-40, 90, 0}, {-20, -50, 0}, {-40, -90, 0}, {-70, 25, 0}, {-70, -25, 0}};
  const int innerDocks[] = {-1, 0, -1, 2, -1, -1};
  for (const auto& c : cases) {
    ShipGame g(c.switches);
    for (int side : {SERVER, 0}) {
      SCOPED_TRACE(side);
      PlayerObject* ship = g.ship(side);
      EXPECT_EQ(ship->state, 1);
      EXPECT_EQ(ship->playerOwner.get(), g.player(side));

      ASSERT_EQ(ship->hitSpheres.getChildCount(), 1);
      auto* sphere = dynamic_cast<HitSphere*>(static_cast<QelBase*>(ship->hitSpheres.pFirstChild));
      ASSERT_NE(sphere, nullptr);
      EXPECT_EQ(ship->findPrimaryHitSphere(), sphere);
      EXPECT_TRUE(sphere->bPrimary);
      EXPECT_FALSE(sphere->bEnabled);
      EXPECT_EQ(sphere->baseRadius, 18.0f);
      EXPECT_EQ(sphere->offset, V3());
      EXPECT_EQ(sphere->getOwner(), ship);

      auto* launcher = dynamic_cast<MissileLauncher*>(ship->missileLauncher.get());
      ASSERT_NE(launcher, nullptr);
      EXPECT_EQ(launcher->playerOwner.get(), g.player(side));
      ASSERT_NE(ship->attachments.get(), nullptr);
      EXPECT_EQ(ship->attachments.get()->getClass(), QelBase::staticClass());
      EXPECT_EQ(ship->docks.get()->getClass(), QelBase::staticClass());
      EXPECT_NE(ship->attachments.get(), ship->docks.get());

      const std::vector<Dock*> docks = g.docks(side);
      ASSERT_EQ(docks.size(), 6u);
      for (size_t i = 0; i < docks.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(docks[i], nullptr);
        EXPECT_EQ(docks[i]->offset, offsets[i]);
        EXPECT_EQ(docks[i]->acceptedKind, 1);
        EXPECT_EQ(docks[i]->getOwner(), g.player(side));
        EXPECT_EQ(docks[i]->innerDock.get(), innerDocks[i] < 0 ? nullptr : docks[size_t(innerDocks[i])]);
        EXPECT_EQ(docks[i]->bLocked, c.locked[i]);
        EXPECT_EQ(docks[i]->getSatellite(), nullptr);
      }
    }
  }
}

TEST(ShipAttachments, ThePrimarySphereFoundIsTheFirstPrimaryOneAndNoneWithoutOne) {
  ShipGame g;
  PlayerObject bare;
  EXPECT_EQ(bare.findPrimaryHitSphere(), nullptr);
  HitSphere* spheres[3] = {new HitSphere(), new HitSphere(), new HitSphere()};
  for (HitSphere* s : spheres) bare.hitSpheres.addChild(s);
  EXPECT_EQ(bare.findPrimaryHitSphere(), nullptr);
  spheres[1]->bPrimary = spheres[2]->bPrimary = true;
  EXPECT_EQ(bare.findPrimaryHitSphere(), spheres[1]);
}

// A solo game whose ship is in play, with satellites that the test places.
struct DockingAid : ::testing::Test {
  void start(const std::vector<int>& switches = {}) {
    g = std::make_unique<ShipGame>(switches);
    ASSERT_TRUE(runUntilShipsInPlay(g->h)) << g->h.firstDifference.describe();
    g->run(2);
  }
  // A free satellite of the kind at the point, still, on every side.
  Satellite* addSatellite(V3 at, int32_t kind = PlayerObject::kDockKind) {
    Satellite* s = nullptr;
    g->h.asServer([&] {
      s = new Satellite();
      THEROLE->registerObject(s);
      s->setMotion(at, V3());
      g->gc(SERVER)->satelliteLayer->sendAddChild(s);
    });
    g->run(2);
    for (int side : {SERVER, 0}) g->same(side, s)->dockKind = kind;
    g->run(2);
    return s;
  }
  void moveSatellite(Satellite* s, V3 at) {
    g->h.asServer([&] { s->setMotion(at, V3()); });
    g->run(3);
  }
  // A point on the line from the ship's base out through the dock, that far
  // beyond the dock.
  V3 beyond(int i, float distance) {
    const V3 d = g->dock(SERVER, i)->position;
    const V3 out = d - g->ship(SERVER)->netPosition;
    return d + out * (distance / length(out));
  }
  // Each dock's highlight, and 0 where the dock is hidden; on both sides.
  void expectShown(const std::vector<int>& highlights) {
    for (int side : {SERVER, 0})
      for (int i = 0; i < 6; ++i) {
        const Dock* d = g->dock(side, i);
        EXPECT_EQ(d->bHidden ? 0 : d->highlight, highlights[size_t(i)]) << "side " << side << " dock " << i;
        if (d->bHidden) {
          EXPECT_EQ(d->highlight, Dock::HIGHLIGHT_NORMAL) << "side " << side << " dock " << i;
        }
      }
  }
  std::unique_ptr<ShipGame> g;
};

TEST_F(DockingAid, ASatellite149FromAFreeDockShowsTheFreeDocksAndAt151NothingShowsAndLockedDocksNever) {
  start();
  // Dock 1 lies further out on the same side, nearer still, but locked.
  Satellite* s = addSatellite(beyond(0, 149.0f));
  expectShown({3, 0, 2, 0, 0, 0});
  moveSatellite(s, beyond(0, 151.0f));
  expectShown({0, 0, 0, 0, 0, 0});
  // Next to a locked aft dock: the nearest free one is the target.
  moveSatellite(s, beyond(4, 20.0f));
  expectShown({3, 0, 2, 0, 0, 0});
}

TEST_F(DockingAid, AnOuterDockWaitsForItsInnerDockToHoldASatellite) {
  start({kDockLeft});
  // Nearest to dock 1, which is not free while dock 0 is empty.
  addSatellite(beyond(1, 30.0f));
  expectShown({3, 0, 2, 0, 0, 0});
  Satellite* first = addSatellite(beyond(2, 400.0f));
  g->h.asServer([&] { g->dock(SERVER, 0)->setSatellite(first); });
  g->run(3);
  ASSERT_EQ(g->dock(0, 0)->getSatellite(), g->same(0, first));
  expectShown({0, 3, 2, 0, 0, 0});
  EXPECT_EQ(g->dock(SERVER, 1)->getSatellite(), nullptr);
}

TEST_F(DockingAid, ASatelliteThatNoDockTakesHidesNoOtherOne) {
  start();
  Satellite* stranger = addSatellite(beyond(0, 5.0f), PlayerObject::kDockKind + 1);
  addSatellite(beyond(2, 100.0f));
  expectShown({2, 0, 3, 0, 0, 0});
  EXPECT_EQ(g->dock(SERVER, 0)->getSatellite(), nullptr);
  EXPECT_EQ(stranger->pParent, g->gc(SERVER)->satelliteLayer);
  float d = -1.0f;
  EXPECT_EQ(g->ship(SERVER)->findNearestFreeDock(stranger, d), nullptr);
  EXPECT_EQ(d, 0.0f);
}

TEST_F(DockingAid, OutsidePlayEveryDockIsHidden) {
  start();
  addSatellite(beyond(0, 60.0f));
  expectShown({3, 0, 2, 0, 0, 0});
  for (int32_t state : {1, PlayerObject::STATE_ENTERING, PlayerObject::STATE_OUT_OF_PLAY}) {
    SCOPED_TRACE(state);
    // The wait moves on into the entry by itself: a jump to the state that
    // is already on its way changes nothing.
    if (state != PlayerObject::STATE_ENTERING) g->h.asServer([&] { g->ship(SERVER)->gotoState(state, 0.0); });
    for (int i = 0; i < 90 && g->ship(0)->state != state; ++i) g->run(1);
    g->run(2);
    ASSERT_EQ(g->ship(0)->state, state);
    expectShown({0, 0, 0, 0, 0, 0});
  }
}

TEST_F(DockingAid, TheClientShowsTheTargetButOnlyTheServerInstallsASatelliteInsideIt) {
  start();
  Satellite* s = addSatellite(beyond(0, 60.0f));
  const auto* sheet = dynamic_cast<const Texture*>(g->dock(SERVER, 0)->skinFamily);
  ASSERT_NE(sheet, nullptr);
  ASSERT_GE(sheet->skins.size(), 2u);
  EXPECT_EQ(g->dock(SERVER, 0)->pSkin, sheet->skins[1]);
  EXPECT_EQ(g->dock(SERVER, 2)->pSkin, sheet->skins[0]);

  // The client alone sees its copy at the target's centre: shown, not taken.
  Satellite* copy = g->same(0, s);
  Dock* clientTarget = g->dock(0, 0);
  const V3 away = copy->position;
  g->h.asClient(0, [&] {
    copy->position = clientTarget->position;
    g->ship(0)->updateDockTargets();
  });
  EXPECT_EQ(clientTarget->highlight, Dock::HIGHLIGHT_TARGET);
  EXPECT_FALSE(clientTarget->bHidden);
  EXPECT_EQ(clientTarget->getSatellite(), nullptr);
  EXPECT_EQ(copy->pParent, g->gc(0)->satelliteLayer);
  copy->position = away;

  // On the server it is taken, and every side has it docked. The server's
  // target keeps its highlight until its next frame, while the client learns
  // of the install before its own docking aid runs: the worlds meet again
  // from the frame after.
  g->h.asServer([&] { s->setMotion(g->dock(SERVER, 0)->position, V3()); });
  g->h.runFrames(3);
  g->h.firstDifference = {};
  g->run(2);
  for (int side : {SERVER, 0}) {
    EXPECT_EQ(g->dock(side, 0)->getSatellite(), g->same(side, s)) << side;
    EXPECT_EQ(g->same(side, s)->pParent, nullptr) << side;
  }
  // The next free dock is no target: no satellite is left.
  expectShown({0, 0, 0, 0, 0, 0});
}

// The solo ship in play with missiles and the missile key.
struct MissileButton : ::testing::Test {
  void start(const std::vector<int>& switches = {}) {
    g = std::make_unique<ShipGame>(switches);
    ASSERT_TRUE(runUntilShipsInPlay(g->h)) << g->h.firstDifference.describe();
    sheets = std::make_unique<ProjectileSheets>();
    theGlobal->gameConfiguration.controls[GameConfiguration::CONTROL_MISSILE][0] = kKeyMissile;
    g->h.asServer([&] { g->player(SERVER)->setMissiles(5); });
    g->run(2);
    launchSound = dynamic_cast<Sound*>(qelCore->pResourceManager->find(false, u"missileLaunch"));
    if (!launchSound) {
      ownSound.reset(makeToneSound(folder.path()));
      qelCore->pResourceManager->addResource(ownSound.get(), u"missileLaunch");
      launchSound = ownSound.get();
    }
    launchSound->lastPlayTime = -1.0;
  }
  // Presses the missile key in the next frame and releases it after the given frames.
  void press(int holdFrames = 2) {
    const int frame = g->h.frames + 1;
    g->h.script(0).at(frame).keyDown(kKeyMissile).at(frame + holdFrames).keyUp(kKeyMissile);
  }
  template <class T>
  std::vector<T*> launched(int side) {
    std::vector<T*> all;
    for (ChildIterator it(g->gc(side)->playerBulletLayer); !it.bAtEnd; it.step())
      if (auto* o = dynamic_cast<T*>(it.get<QelBase>())) all.push_back(o);
    return all;
  }
  // A press, the frames until the server has launched a T more, and two for
  // the client to follow: the server's newest T (or none), and in shipAt the
  // server's ship where it was in the frame of the launch.
  template <class T>
  T* pressAndLaunch(V3& shipAt) {
    const size_t before = launched<T>(SERVER).size();
    press();
    if (!g->h.runUntil([&] { return launched<T>(SERVER).size() > before; }, 10)) return nullptr;
    shipAt = g->ship(SERVER)->position;
    g->run(2);
    return launched<T>(SERVER).back();
  }
  // The ship steered toward the point for a second.
  void steerTo(float x, float y) {
    g->h.script(0).at(g->h.frames + 1).pointer(x, y);
    g->run(60);
    ASSERT_GT(length(g->ship(SERVER)->position), 100.0f);
  }
  std::unique_ptr<ShipGame> g;
  // The missiles' and mines' pictures, gone before the game.
  std::unique_ptr<ProjectileSheets> sheets;
  TempFolder folder;
  std::unique_ptr<Sound> ownSound;
  Sound* launchSound = nullptr;
};

TEST_F(MissileButton, TheMissileStartsAtTheShipWhateverItsHeadingAndTwoQuickPressesMakeTwo) {
  start();
  // Off to the right and down, so that the way to the centre is not the
  // ship's heading.
  steerTo(220, -150);
  for (float direction : {1.5707964f, 0.4f}) {
    SCOPED_TRACE(direction);
    g->h.asServer([&] { g->gc(SERVER)->setBackgroundDirection(direction, 1000.0f); });
    g->run(5);
    ASSERT_NEAR(g->ship(SERVER)->heading, direction, 1e-3f);
    V3 from;
    SuperMissile* missile = pressAndLaunch<SuperMissile>(from);
    ASSERT_NE(missile, nullptr);
    for (int side : {SERVER, 0}) {
      const SuperMissile* m = g->same(side, missile);
      ASSERT_NE(m, nullptr) << side;
      // A few frames' flight from the ship's point, for the centre.
      EXPECT_LT(length(m->position - from), 2.0f) << side;
      EXPECT_NEAR(m->heading, std::atan2(-from.y, -from.x), 1e-2f) << side;
    }
  }
  EXPECT_NE(launchSound->lastPlayTime, -1.0);
  EXPECT_EQ(g->player(SERVER)->missiles, 3);

  const size_t before = launched<SuperMissile>(SERVER).size();
  press(1);
  g->run(3);
  press(1);
  g->run(8);
  const std::vector<SuperMissile*> missiles = launched<SuperMissile>(SERVER);
  ASSERT_EQ(missiles.size(), before + 2);
  EXPECT_NE(missiles[before], missiles[before + 1]);
  EXPECT_EQ(launched<SuperMissile>(0).size(), missiles.size());
  EXPECT_EQ(g->player(SERVER)->missiles, 1);
}

TEST_F(MissileButton, WithMineBombsAMineAtTheShipExplodesASecondLaterAndNoLaunchSoundPlays) {
  start({MissileLauncher::kMineBombsUnlockable});
  steerTo(-180, -120);
  V3 at;
  SuperMine* mine = pressAndLaunch<SuperMine>(at);
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(launched<SuperMissile>(SERVER).empty());
  const int32_t uid = mine->objectUID;
  for (int side : {SERVER, 0}) {
    const SuperMine* m = g->same(side, mine);
    ASSERT_NE(m, nullptr) << side;
    EXPECT_EQ(m->position, V3(Wire::float16Value(at.x), Wire::float16Value(at.y), 0.0f)) << side;
  }
  // Laid two frames ago: still there after 0.9 s, gone after 1.05 s.
  g->run(52);
  EXPECT_NE(g->h.onServer<SuperMine>(uid), nullptr);
  EXPECT_NE(g->h.onClient<SuperMine>(0, uid), nullptr);
  g->run(10);
  EXPECT_EQ(g->h.onServer<SuperMine>(uid), nullptr);
  EXPECT_EQ(g->h.onClient<SuperMine>(0, uid), nullptr);
  EXPECT_EQ(launchSound->lastPlayTime, -1.0);
  EXPECT_EQ(g->player(SERVER)->missiles, 4);
}

}  // namespace

}  // namespace ShipAttachmentsTest

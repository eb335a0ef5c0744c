// Saucers and the chaingun turret on a LAN of two clients, a frame per net
// tick: a killed zapper's wreck, morbling and curve command, the egg layer's
// and the beam saucer's attacks, and a turret that aims at one player drawn
// alike on every side for two bursts and then dies, with the same UIDs on
// every side and the worlds alike field by field after every net tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "bullets/BulletBoltDouble.h"
#include "bullets/BulletTaper.h"
#include "bullets/Egg5.h"
#include "enemies/ChaingunTurret.h"
#include "enemies/Corona.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/UfoSaucerBeam.h"
#include "enemies/UfoSaucerEggLayer.h"
#include "enemies/UfoSaucerWreck.h"
#include "enemies/UfoSaucerZapper.h"
#include "fx/ArcEffect.h"
#include "nav/NavGotoCurve.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/UprightEnemy.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "support/game/ShipsInPlay.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "game/MorblingGame.h"

namespace SaucersLockstepTest {

namespace {

struct LanPlay {
  LanPlay() {
    h.start();
    sheets = std::make_unique<ProjectileSheets>();
    server = h.serverRoot()->getGameWorld();
    // A wreck's own skin is its light frame, drawn only where the game is shown.
    h.ignoredProperties.insert("pSkin");
  }
  ~LanPlay() { sheets.reset(); }

  GameWorld* clientWorld(int i) { return h.clientRoot(i)->getGameWorld(); }

  // A saucer of the kind at the point, in the enemy layer.
  template <class T>
  T* saucer(V3 at) {
    return spawnUprightEnemy<T>(h, server, at);
  }

  // Whether every client has an object of the UID of the same class as the server's.
  bool alikeEverywhere(int32_t uid) {
    const auto serverClasses = h.uidClasses(GameSessionHarness::SERVER);
    const auto found = serverClasses.find(uid);
    if (found == serverClasses.end()) return false;
    for (int i = 0; i < h.clientCount(); ++i) {
      const auto classes = h.uidClasses(i);
      const auto c = classes.find(uid);
      if (c == classes.end() || c->second != found->second) return false;
    }
    return true;
  }

  // The killing hit of the first player's ship on the enemy's first sphere,
  // the call that every side runs.
  void kill(Enemy* e) {
    h.asServer([&] {
      GameObject* by = PlayerObject::of(firstPlayer(h.serverRoot()));
      ASSERT_NE(by, nullptr);
      ChildIterator(&e->hitSpheres).get<HitSphere>()->damageOwner(by, 100000, 0, false, e->position.x, e->position.y,
                                                                  0.0f);
    });
    EXPECT_LE(e->health, 0);
  }

  bool run(int frames) { return !h.runFrames(frames); }

  GameSessionHarness h{{.gameType = 2, .clients = 2, .timeStep = 0.05, .bCompare = true}};
  std::unique_ptr<ProjectileSheets> sheets;
  GameWorld* server = nullptr;
};

// The objects of class T among the children of a layer and of the game
// controller's queue of added objects.
template <class T>
std::set<int32_t> uidsOf(GameWorld* gc, QelBase* layer) {
  std::set<int32_t> out;
  for (QelBase* l : {layer, gc->pendingObjects.get()})
    if (l)
      for (ChildIterator it(l, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
        if (auto* o = dynamic_cast<T*>(it.get<QelBase>())) out.insert(o->objectUID);
  return out;
}

TEST(SaucersLockstep, AKilledZapperLeavesItsWreckMorblingAndCurveAlikeOnEveryClient) {
  LanPlay play;
  GameSessionHarness& h = play.h;
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  UfoSaucerZapper* zapper = play.saucer<UfoSaucerZapper>(V3{-120, 150, 0});
  ASSERT_TRUE(play.run(3)) << h.firstDifference.describe();
  const int32_t zapperUID = zapper->objectUID;
  ASSERT_TRUE(play.alikeEverywhere(zapperUID));
  const V3 rise = zapper->local2world(V3{0, UfoSaucer::kPassengerRise, 0});
  play.kill(zapper);
  const auto wrecks = uidsOf<UfoSaucerWreck>(play.server, play.server->enemyLayer);
  const auto morblings = uidsOf<MorblingEnemy>(play.server, play.server->enemyLayer);
  ASSERT_EQ(wrecks.size(), 1u);
  ASSERT_EQ(morblings.size(), 1u);
  auto* morbling = h.onServer<MorblingEnemy>(*morblings.begin());
  ASSERT_NE(morbling, nullptr);
  int32_t curveUID = 0;
  for (const auto& [uid, name] : h.uidClasses(GameSessionHarness::SERVER))
    if (uid > zapperUID && h.onServer<NavGotoCurve>(uid)) curveUID = uid;
  ASSERT_NE(curveUID, 0);
  auto* wreck = h.onServer<UfoSaucerWreck>(*wrecks.begin());
  ASSERT_NE(wreck, nullptr);
  // Thrown along the saucer's own up direction at 100.
  EXPECT_NEAR(std::hypot(wreck->velocity.x, wreck->velocity.y), UfoSaucer::kWreckSpeed, 0.1f);
  EXPECT_GT(wreck->velocity.y, 99.0f);

  ASSERT_TRUE(play.run(1)) << h.firstDifference.describe();
  for (int32_t uid : {*wrecks.begin(), *morblings.begin(), curveUID}) EXPECT_TRUE(play.alikeEverywhere(uid)) << uid;
  // Released 10 above the saucer's centre in the saucer's frame, flying its
  // curve at 100 from there.
  const V3 d = morbling->navigator->position - rise;
  EXPECT_LE(std::hypot(d.x, d.y), UfoSaucer::kCurveSpeed * 0.05f + 0.01f);
  EXPECT_EQ(h.onServer<UfoSaucerZapper>(zapperUID), nullptr);
  ASSERT_TRUE(play.run(20)) << h.firstDifference.describe();
  // The wreck rises, stops and falls, alike everywhere.
  auto* fallen = h.onClient<UfoSaucerWreck>(1, *wrecks.begin());
  ASSERT_NE(fallen, nullptr);
  EXPECT_LT(fallen->velocity.y, 0.0f);
}

TEST(SaucersLockstep, EggLayerAndBeamAttacksAndATurretsTwoBurstsRunAlikeOnEveryClient) {
  LanPlay play;
  GameSessionHarness& h = play.h;
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  auto* layer = play.saucer<UfoSaucerEggLayer>(V3{-150, 150, 0});
  auto* beam = play.saucer<UfoSaucerBeam>(V3{150, 150, 0});
  ASSERT_TRUE(play.run(3)) << h.firstDifference.describe();

  // The attacks come from the server's tick, by the enemies' timers: the
  // egg layer's at once, the beam's warning half a second later.
  h.asServer([&] {
    layer->nextFireTime = beam->nextFireTime = 0.0;
    layer->firstFireSeparation = 0.01;
    layer->minFireSeparation = layer->maxFireSeparation = 100.0;
    beam->firstFireSeparation = 0.5;
    beam->minFireSeparation = beam->maxFireSeparation = 0.5;
    beam->autoAttackType = UfoSaucerBeam::kWarning;
  });
  ASSERT_TRUE(play.run(2)) << h.firstDifference.describe();
  const auto eggs = uidsOf<Egg5>(play.server, play.server->enemyBulletLayer);
  ASSERT_EQ(eggs.size(), 1u);
  EXPECT_TRUE(play.alikeEverywhere(*eggs.begin()));

  // The warning only where the game is shown, the beam everywhere.
  ASSERT_TRUE(h.runUntil([&] { return countOfClass<ArcEffect>(play.clientWorld(0)->underlayLayer) > 0; }, 20))
      << h.firstDifference.describe();
  ASSERT_TRUE(play.run(1)) << h.firstDifference.describe();
  EXPECT_EQ(countOfClass<ArcEffect>(play.server->underlayLayer), 0);
  for (int i = 0; i < h.clientCount(); ++i) EXPECT_EQ(countOfClass<ArcEffect>(play.clientWorld(i)->underlayLayer), 1);
  // The beam between two frames (one made inside the server's tick, by a
  // wave's attack command, takes that frame's step at once there, as the
  // clients take the attack before their own tick).
  h.asServer([&] {
    beam->minFireSeparation = 0.0;
    beam->attack(beam->position, UfoSaucerBeam::kBeam);
  });
  ASSERT_TRUE(play.run(1)) << h.firstDifference.describe();
  const auto beams = uidsOf<BulletTaper1>(play.server, play.server->enemyBulletLayer);
  ASSERT_EQ(beams.size(), 1u);
  EXPECT_TRUE(play.alikeEverywhere(*beams.begin()));
  h.asServer([&] {
    layer->bDead = true;
    beam->bDead = true;
  });
  ASSERT_TRUE(play.run(20)) << h.firstDifference.describe();

  // The turret: two shots a burst, a second's swing before each. It turns
  // toward the ship where each machine shows it; the shots are the server's.
  h.ignoredProperties.insert("rotation.z");
  ChaingunTurret* turret = nullptr;
  h.asServer([&] {
    turret = new ChaingunTurret();
    h.serverRole().registerObject(turret);
    turret->construct(2, -1.5707964f, 0.5, 1.0, 0.25);
    turret->navigator->setPosition(V3{0, 150, 0}, 0.0f, nullptr);
    turret->sendNetPostReplicate();
    turret->sendNetPostReplicateLate();
    play.server->enemyLayer->sendAddChild(turret);
  });
  std::set<int32_t> shots;
  int aimedFrames = 0;
  for (int frame = 0; frame < 120 && shots.size() < 4; ++frame) {
    ASSERT_TRUE(play.run(1)) << frame << ": " << h.firstDifference.describe();
    for (int32_t uid : uidsOf<Egg5>(play.server, play.server->enemyBulletLayer)) shots.insert(uid);
    if (!turret->target.get()) continue;
    ++aimedFrames;
    const int32_t aimed = turret->target.get()->objectUID;
    for (int i = 0; i < h.clientCount(); ++i) {
      auto* copy = h.onClient<ChaingunTurret>(i, turret->objectUID);
      ASSERT_NE(copy, nullptr);
      ASSERT_NE(copy->target.get(), nullptr) << frame;
      EXPECT_EQ(copy->target.get()->objectUID, aimed) << frame;
    }
  }
  EXPECT_EQ(shots.size(), 4u);
  EXPECT_GT(aimedFrames, 0);
  for (int32_t uid : shots) EXPECT_TRUE(play.alikeEverywhere(uid) || !h.onServer<Egg5>(uid)) << uid;
  const int32_t turretUID = turret->objectUID;
  play.kill(turret);
  ASSERT_TRUE(play.run(5)) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<ChaingunTurret>(turretUID), nullptr);
  for (int i = 0; i < h.clientCount(); ++i) EXPECT_EQ(h.onClient<ChaingunTurret>(i, turretUID), nullptr);
}


// A zapper's timed fork of two bolts and a morbling's key corona, both made
// inside the server's tick (the corona's flap-free size, its fade's first
// step): alike on every side frame by frame.
TEST(SaucersLockstep, AZappersTimedForkAndAMorblingsKeyCoronaStayAlikeOnEveryClient) {
  LanPlay play;
  GameSessionHarness& h = play.h;
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  auto* zapper = play.saucer<UfoSaucerZapper>(V3{-150, 150, 0});
  std::vector<MorblingEnemy*> morblings;
  for (int i = 0; i < 20; ++i) morblings.push_back(play.saucer<MorblingEnemy>(V3{-190.0f + 20.0f * float(i), 60, 0}));
  ASSERT_TRUE(play.run(3)) << h.firstDifference.describe();
  GameWorld* gc = play.server;
  h.asServer([&] {
    zapper->nextFireTime = 0.0;
    zapper->firstFireSeparation = 0.01;
    zapper->minFireSeparation = zapper->maxFireSeparation = 100.0;
    for (MorblingEnemy* m : morblings) m->minFireSeparation = 0.0;
    // The next corona is due: each carrier's tick draws its chance.
    gc->nextCoronaTime = gc->localTime - 1.0;
  });
  const auto crowned = [&] {
    return std::count_if(morblings.begin(), morblings.end(), [](MorblingEnemy* m) { return m->getCorona(); });
  };
  for (int frame = 0; frame < 400 && crowned() == 0; ++frame)
    ASSERT_TRUE(play.run(1)) << frame << ": " << h.firstDifference.describe();
  ASSERT_EQ(crowned(), 1);
  for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(play.run(1)) << frame << ": " << h.firstDifference.describe();
  EXPECT_EQ(uidsOf<BulletBoltDouble>(play.server, play.server->enemyBulletLayer).size(), 2u);
}

}  // namespace

}  // namespace SaucersLockstepTest

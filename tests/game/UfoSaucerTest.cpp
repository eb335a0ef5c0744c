// The saucers, their wreck and the chaingun turret in a solo game with its
// client: health by planet and points by difficulty, the dome's one break,
// the hum, the attacks of each kind, the wreck's flight and end, and the
// turret's bursts, swing and damage overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "bullets/BulletBoltDouble.h"
#include "bullets/BulletTaper.h"
#include "bullets/Egg5.h"
#include "engine/ResourceManager.h"
#include "enemies/ChaingunTurret.h"
#include "enemies/UfoSaucerBeam.h"
#include "enemies/UfoSaucerEggLayer.h"
#include "enemies/UfoSaucerWreck.h"
#include "enemies/UfoSaucerZapper.h"
#include "enemies/UfoSaucerZapper1.h"
#include "fx/ArcEffect.h"
#include "fx/ArcQuad.h"
#include "fx/EffectHooks.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"
#include "ship/PlayerObject.h"
#include "support/TempFolder.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/ToneSound.h"
#include "world/HitSphere.h"
#include "world/PlayerShip.h"
#include "game/StageEnemyGame.h"

namespace UfoSaucerTest {

namespace {

// Puts saucers, wrecks and turrets straight into the server's world of a running game, steps it at
// sixty frames a second and reads the outcome from the server's world gc and the client's
// clientGC. Each enemy enters through spawn; the tests then hit it, order an attack or tick it by
// hand, with server state mostly changed inside h.asServer. Effects that belong to the client are
// looked for after a further frame. Tests that need a target or a score first wait for the
// player's ship.
constexpr float kPi = 3.1415927f;

// The damage-stage enemies' game; the saucers and the turret are built
// without the upright orientation, some with a construct call of their own,
// and hit where they stand.
class SaucerGame : public StageEnemyGame {
 protected:
  // An enemy of class T made on the server, constructed by construct, at the
  // point in the enemy layer.
  template <class T>
  T* spawn(V3 at, const std::function<void(T&)>& construct = [](T& e) { e.construct(); }) {
    // Set inside the lambda and returned after it. It points at the server's own object and is
    // good only while that lives, so tests that outlast an enemy keep its objectUID.
    T* e = nullptr;
    h.asServer([&] {
      e = new T();
      h.serverRole().registerObject(e);
      // Runs before the enemy is placed, so a construct that takes a position, as the wreck's
      // does, is followed by setPosition with the same point.
      construct(*e);
      e->navigator->setPosition(at, 0.0f, nullptr);
      e->sendNetPostReplicate();
      e->sendNetPostReplicateLate();
      gc->enemyLayer->sendAddChild(e);
    });
    return e;
  }
  // The three times are the wait before the first burst, the pause between bursts and the gap
  // between shots. With 0.0, 1.0 and 0.25, a burst of three has its shots 0.25 s apart and the
  // next burst follows 1 s after the third.
  ChaingunTurret* turret(V3 at, int32_t burst, float heading, double start, double acquire, double between) {
    return spawn<ChaingunTurret>(at, [&](ChaingunTurret& t) { t.construct(burst, heading, start, acquire, between); });
  }
  using StageEnemyGame::hit;
  int32_t hit(Enemy* e, int32_t amount) { return hit(e, amount, e->position); }
};

TEST_F(SaucerGame, HealthFollowsThePlanetAndKillsPayThePointsByDifficulty) {
  struct Row {
    const char* name;
    // A function rather than a finished enemy, because planet and difficulty must be set before
    // the enemy is made.
    std::function<Enemy*()> make;
    // Over the eleven planets the healths grow by 250 a planet for the beam, 200 for the zappers
    // and the egg layer and 1000 for the turret; the wreck's stays the same.
    int32_t health0, health11, points;
  };
  const std::vector<Row> rows{
      {"beam", [&] { return spawn<UfoSaucerBeam>(V3{0, 100, 0}); }, 1500, 4250, 9999},
      {"zapper", [&] { return spawn<UfoSaucerZapper>(V3{0, 100, 0}); }, 500, 2700, 2500},
      {"zapper1", [&] { return spawn<UfoSaucerZapper1>(V3{0, 100, 0}); }, 500, 2700, 2500},
      {"egg layer", [&] { return spawn<UfoSaucerEggLayer>(V3{0, 100, 0}); }, 1000, 3200, 5000},
      {"turret", [&] { return turret(V3{0, 100, 0}, 1, 0.0f, 1.0, 1.0, 0.25); }, 10000, 21000, 13000},
      {"wreck",
       [&] {
         return spawn<UfoSaucerWreck>(V3{0, 100, 0}, [](UfoSaucerWreck& w) { w.construct(V3{0, 100, 0}, 0.0f, V3{}); });
       },
       1337, 1337, 1337},
  };
  ASSERT_TRUE(runUntilShipsInPlay(h));
  for (const Row& row : rows) {
    for (int32_t planet : {0, 11}) {
      gc->planet = planet;
      Enemy* e = row.make();
      EXPECT_EQ(e->health, planet == 0 ? row.health0 : row.health11) << row.name;
      // Removed without a hit, so that the next enemy made at the same point stands there alone.
      h.asServer([&] { e->bDead = true; });
      frames(1);
    }
    gc->planet = 0;
    // Each difficulty triples the points: the beam saucer's 9999 become 29997 and then 89991.
    const int32_t factors[] = {1, 3, 9};
    for (int32_t difficulty = 0; difficulty < 3; ++difficulty) {
      gc->difficulty = difficulty;
      Enemy* e = row.make();
      // The score carries over from kill to kill, so only the difference belongs to this one.
      const int32_t before = player->score;
      EXPECT_GT(hit(e, 100000), 0) << row.name;
      EXPECT_EQ(player->score - before, row.points * factors[difficulty]) << row.name << " " << difficulty;
      frames(2);
    }
    gc->difficulty = 0;
  }
}

TEST_F(SaucerGame, OnlyTheHitThatFirstReachesHalfHealthBreaksTheDome) {
  auto* zapper = spawn<UfoSaucerZapper>(V3{0, 100, 0});
  frames(2);
  auto* copy = onClient<UfoSaucerZapper>(zapper);
  ASSERT_NE(copy, nullptr);
  // Rounds up for an odd full health: 500 gives 250, 501 gives 251.
  const int32_t half = zapper->maxHealth - zapper->maxHealth / 2;
  int breaks = 0, debris = countOfClass<ParticleGroup>(clientGC->effectLayer);
  // The bound keeps the last hit from killing. From 500 the health goes 440, 380, 320, 260, 200,
  // so the fifth hit breaks the dome, and the loop stops at 20.
  while (zapper->health > 60) {
    const bool bWhole = zapper->health > half;
    ASSERT_GT(hit(zapper, 60), 0);
    frames(1);
    // Compared with the count after the previous hit, so one new group means that this very hit
    // threw the debris.
    const int now = countOfClass<ParticleGroup>(clientGC->effectLayer);
    if (bWhole && zapper->health <= half) {
      ++breaks;
      EXPECT_EQ(now, debris + 1) << zapper->health;
    } else {
      EXPECT_EQ(now, debris) << zapper->health;
    }
    debris = now;
    // The client's copy must follow the server's stage within the one frame.
    EXPECT_EQ(copy->damageStage, zapper->health <= half ? 1 : 0);
  }
  EXPECT_EQ(breaks, 1);
  // The rock grows from 0.02 to 0.08 once the dome is gone.
  EXPECT_FLOAT_EQ(UfoSaucer::rockedRotation(0.5f, 0.0, 0), 0.52f);
  EXPECT_FLOAT_EQ(UfoSaucer::rockedRotation(0.5f, 0.0, 1), 0.58f);
  // The server draws no glass.
  EXPECT_EQ(countOfClass<ParticleGroup>(gc->effectLayer), 0);
}

TEST_F(SaucerGame, ASaucerHumsFromItsFirstTickThatIsNotHarmless) {
  TempFolder folder;
  Sound* tone = makeToneSound(folder.path());
  // Added under the saucers' sound name before any of them ticks; without a sound to find, no
  // channel could open.
  qelCore->pResourceManager->addResource(tone, u"engineUfo");
  h.asClient(0, [&] {
    {
      // Lives on the stack, unregistered and unconstructed, and ends with the inner block while
      // the code still acts as the client.
      UfoSaucerEggLayer saucer;
      saucer.bHarmless = true;
      for (int i = 0; i < 10; ++i) saucer.tick(0.1 * i, 0.1);
      EXPECT_EQ(saucer.engineSound.pChannel, nullptr);
      saucer.bHarmless = false;
      saucer.tick(1.0, 0.1);
      EXPECT_NE(saucer.engineSound.pChannel, nullptr);
    }
  });
  // The same tick on the server must open no channel.
  h.asServer([&] {
    UfoSaucerEggLayer saucer;
    saucer.tick(0.0, 0.1);
    EXPECT_EQ(saucer.engineSound.pChannel, nullptr);
  });
  frames(1);
  // The test made the tone and deletes it once both saucers are gone.
  delete tone;
}

TEST_F(SaucerGame, OnlyTheZapperWithItsTimerAttacksByItself) {
  ASSERT_TRUE(runUntilShipsInPlay(h));
  auto* zapper = spawn<UfoSaucerZapper>(V3{-100, 150, 0});
  auto* quiet = spawn<UfoSaucerZapper1>(V3{100, 150, 0});
  EXPECT_EQ(quiet->minFireSeparation, 0.0);
  // Gathers UIDs frame by frame, since a bolt may be gone before the run ends.
  std::set<int32_t> bolts;
  // The first attack comes within 1.25 times the longest separation.
  for (int i = 0; i < 26 * 60; ++i) {
    // The run's 26 s are enough for a longest separation of up to 26 / 1.25 = 20.8 s.
    frames(1);
    for (int32_t uid : uidsIn<BulletBoltDouble1>(gc->enemyBulletLayer)) bolts.insert(uid);
  }
  ASSERT_GE(bolts.size(), 2u);
  for (int32_t uid : bolts) {
    auto* bolt = h.onServer<BulletBoltDouble1>(uid);
    // Null for a bolt that has already left play; the others are traced to their saucer by being
    // nearer to it.
    if (bolt) {
      EXPECT_LT(std::fabs(bolt->position.x - zapper->position.x), std::fabs(bolt->position.x - quiet->position.x));
    }
  }
  // An attack launches its bolts in pairs.
  EXPECT_EQ(bolts.size() % 2, 0u);
}

TEST_F(SaucerGame, TheZappersBoltsForkAroundThePlayFieldsDownAtAnyRotation) {
  auto* zapper = spawn<UfoSaucerZapper>(V3{0, 150, 0});
  frames(1);
  for (float up : {kPi / 2.0f, kPi / 3.0f}) {
    for (float turn : {0.0f, 1.0f, -2.5f}) {
      std::vector<float> angles;
      h.asServer([&] {
        gc->backgroundDirection.set(up);
        // The saucer's own turn must not matter: only the play field's up decides where the bolts
        // go.
        zapper->rotation = V3(0, 0, turn);
        zapper->updateXform();
        // Bolts of earlier rounds are still flying, so the new ones are found by what was there
        // before.
        const auto before = uidsIn<BulletBoltDouble1>(gc->enemyBulletLayer);
        zapper->local_attack(zapper->position, 0);
        for (int32_t uid : uidsIn<BulletBoltDouble1>(gc->enemyBulletLayer))
          if (!before.count(uid)) angles.push_back(h.onServer<BulletBoltDouble1>(uid)->heading);
      });
      ASSERT_EQ(angles.size(), 2u);
      // With up at pi/2, down is 3 pi/2 = 4.712 and the bolts leave at 4.516 and 4.909, pi/16 to
      // either side. Their sum pins the middle and their difference the spread.
      const float down = up + kPi;
      // The launch travels as 16-bit floats.
      EXPECT_NEAR(angles[0] + angles[1], 2.0f * down, 8e-3f) << turn;
      EXPECT_NEAR(std::fabs(angles[0] - angles[1]), kPi / 8.0f, 8e-3f) << turn;
    }
  }
  // Any other attack type makes nothing.
  h.asServer([&] {
    const auto before = uidsIn<BulletBoltDouble1>(gc->enemyBulletLayer);
    zapper->local_attack(zapper->position, 1);
    EXPECT_EQ(uidsIn<BulletBoltDouble1>(gc->enemyBulletLayer), before);
  });
}

TEST_F(SaucerGame, AnEggLayerWithNoShipToAimAtLaysNoEggButSounds) {
  TempFolder folder;
  Sound* tone = makeToneSound(folder.path());
  qelCore->pResourceManager->addResource(tone, u"eggDrop");
  // A mark in the past: a later value shows that the sound has played.
  tone->lastPlayTime = -10.0;
  ASSERT_TRUE(runUntilShipsInPlay(h));
  auto* layer = spawn<UfoSaucerEggLayer>(V3{0, 150, 0});
  frames(1);
  // The server's record loses its ship for the attack.
  PlayerShip* own = player->getShip();
  ASSERT_NE(own, nullptr);
  h.asServer([&] {
    // The ship is missing only during the attack and is back before the next frame runs.
    player->ship.set(nullptr);
    layer->attack(layer->position, 0);
    player->ship.set(own);
  });
  frames(1);
  EXPECT_TRUE(uidsIn<Egg5>(gc->enemyBulletLayer).empty());
  EXPECT_GT(tone->lastPlayTime, -10.0);
  // The type makes no difference to this saucer: 7 lays an egg as 0 would.
  h.asServer([&] { layer->attack(layer->position, 7); });
  const auto eggs = uidsIn<Egg5>(gc->enemyBulletLayer);
  ASSERT_EQ(eggs.size(), 1u);
  // Toward the ship at 150, from up to 30 either side of the line of fire.
  auto* egg = h.onServer<Egg5>(*eggs.begin());
  const V3 ship = player->getShip()->position;
  const V3 d = ship - layer->position;
  const float aim = std::atan2(d.y, d.x);
  EXPECT_NEAR(std::hypot(egg->velocity.x, egg->velocity.y), 150.0f, 0.01f);
  // The egg flies parallel to the line from saucer to ship, even when it starts to one side of it.
  EXPECT_NEAR(std::atan2(egg->velocity.y, egg->velocity.x), aim, 2e-3f);
  const V3 off = egg->position - layer->position;
  // The offset's part across the line of fire. For a shot straight down, sin is -1 and cos is 0,
  // which leaves off.x.
  EXPECT_LE(std::fabs(-off.x * std::sin(aim) + off.y * std::cos(aim)), 30.0f + 1e-3f);
  // The layer goes before its tone is deleted.
  h.asServer([&] { layer->bDead = true; });
  frames(1);
  delete tone;
}

TEST_F(SaucerGame, TheBeamsWarningIsTheClientsAloneAndOtherTypesMakeNothing) {
  auto* beam = spawn<UfoSaucerBeam>(V3{0, 150, 0});
  frames(1);
  // Adds the warning's arcs and the beam's bullets, so a zero rules out both.
  auto count = [&](GameWorld* w) {
    return countOfClass<ArcEffect>(w->underlayLayer) + countOfClass<BulletTaper1>(w->enemyBulletLayer);
  };
  h.asServer([&] { beam->attack(beam->position, UfoSaucerBeam::kWarning); });
  EXPECT_EQ(count(gc), 0);
  frames(1);
  EXPECT_EQ(count(gc), 0);
  ASSERT_EQ(countOfClass<ArcEffect>(clientGC->underlayLayer), 1);
  auto* warning = dynamic_cast<ArcEffect*>(clientGC->underlayLayer->pLastChild);
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->color, UfoSaucerBeam::kWarningColour);
  EXPECT_FLOAT_EQ(warning->rotation.z, -1.5708f);
  EXPECT_FLOAT_EQ(warning->arcQuad()->width, 480.0f);
  h.asServer([&] { beam->attack(beam->position, 1); });
  frames(1);
  EXPECT_EQ(count(gc), 0);
  // Only the bullets are counted here, as the client's warning arc from the first attack may still
  // be showing.
  EXPECT_EQ(countOfClass<BulletTaper1>(clientGC->enemyBulletLayer), 0);
  h.asServer([&] { beam->attack(beam->position, UfoSaucerBeam::kBeam); });
  frames(1);
  EXPECT_EQ(countOfClass<BulletTaper1>(gc->enemyBulletLayer), 1);
  EXPECT_EQ(countOfClass<BulletTaper1>(clientGC->enemyBulletLayer), 1);
  // The warning ends with its saucer.
  h.asServer([&] { beam->bDead = true; });
  frames(2);
  EXPECT_EQ(countOfClass<ArcEffect>(clientGC->underlayLayer), 0);
}

TEST_F(SaucerGame, AWreckOffScreenGoesAtOnceAndOneInViewTumblesAwayFromUpright) {
  auto wreck = [&](V3 at, float angle) {
    return spawn<UfoSaucerWreck>(at, [&](UfoSaucerWreck& w) { w.construct(at, angle, V3{0, 100, 0}); });
  };
  // The UID is read at once, because this wreck does not outlive the next frame.
  const int32_t gone = wreck(V3{0, 2000, 0}, 0.0f)->objectUID;
  UfoSaucerWreck* zero = wreck(V3{-100, 0, 0}, 0.0f);
  UfoSaucerWreck* tilted = wreck(V3{100, 0, 0}, 0.25f);
  frames(1);
  EXPECT_EQ(h.onServer<UfoSaucerWreck>(gone), nullptr);
  ASSERT_NE(h.onServer<UfoSaucerWreck>(zero->objectUID), nullptr);
  // The spin follows the side the wreck leans to: 0.25 grows, while an exact zero turns the
  // negative way.
  EXPECT_LT(zero->rotation.z, 0.0f);
  EXPECT_GT(tilted->rotation.z, 0.25f);
  // It rises, stops after about 0.4 s and falls.
  frames(30);
  // At 256 a second squared, the climb of 100 ends after 100 / 256 = 0.39 s. After 31 frames, 0.52
  // s, the wreck is falling at about 32 but still some 17 above its start.
  EXPECT_LT(zero->velocity.y, 0.0f);
  EXPECT_GT(zero->position.y, 0.0f);
  EXPECT_FLOAT_EQ(UfoSaucerWreck::gravityFor(2), 128.0f);
  EXPECT_FLOAT_EQ(UfoSaucerWreck::gravityFor(0), 256.0f);
}

TEST_F(SaucerGame, AtDetailZeroAWreckTrailsNoSmokeAndDiesWithoutSparks) {
  for (int detail : {1, 0}) {
    // Static, so that the lambda can read it without a capture.
    static int setting;
    setting = detail;
    EffectHooks::detailSetting = [] { return setting; };
    UfoSaucerWreck* w = spawn<UfoSaucerWreck>(
        V3{0, 0, 0}, [](UfoSaucerWreck& e) { e.construct(V3{0, 0, 0}, 0.0f, V3{0, 100, 0}); });
    // Counted after the spawn, so only smoke trailed in the ten frames makes a difference.
    const int smoke = countOfClass<ParticleGroup>(clientGC->underlayLayer);
    frames(10);
    EXPECT_EQ(countOfClass<ParticleGroup>(clientGC->underlayLayer) > smoke, detail == 1) << detail;
    const int sparks = countOfClass<ParticleGroup>(clientGC->effectLayer);
    const int bursts = countOfClass<SmokeBurst>(clientGC->effectLayer);
    kill(w);
    frames(1);
    // One group of sparks at detail 1 and none at 0, so the expected count is the setting itself.
    EXPECT_EQ(countOfClass<ParticleGroup>(clientGC->effectLayer) - sparks, detail) << detail;
    EXPECT_EQ(countOfClass<SmokeBurst>(clientGC->effectLayer) - bursts, 1) << detail;
  }
}

TEST_F(SaucerGame, ATurretsBurstOfThreeFiresAQuarterSecondApartAtTheBarrelsAngle) {
  ASSERT_TRUE(runUntilShipsInPlay(h));
  ChaingunTurret* t = turret(V3{0, 150, 0}, 3, -1.5707964f, 0.0, 1.0, 0.25);
  std::map<int32_t, double> firedAt;
  std::map<int32_t, float> angleAt;
  for (int i = 0; i < 60 * 3; ++i) {
    // Read before the frame, as the barrel may turn again in the frame that brings the egg.
    const float angle = t->rotation.z;
    frames(1);
    for (int32_t uid : uidsIn<Egg5>(gc->enemyBulletLayer))
      if (!firedAt.count(uid)) {
        firedAt[uid] = h.frames / 60.0;
        angleAt[uid] = angle;
        auto* egg = h.onServer<Egg5>(uid);
        EXPECT_NEAR(std::hypot(egg->velocity.x, egg->velocity.y), 200.0f, 0.01f);
        // atan2 gives angles within pi of zero, so the barrel's angle is brought into the same
        // range: 3 pi/2 becomes -pi/2.
        EXPECT_NEAR(std::atan2(egg->velocity.y, egg->velocity.x),
                    std::remainder(angle, 2.0f * kPi), 2e-3f);
      }
  }
  ASSERT_GE(firedAt.size(), 3u);
  std::vector<double> times;
  // The map runs in UID order, which stands for the order of firing.
  for (const auto& [uid, time] : firedAt) times.push_back(time);
  // The burst's shots a quarter second apart, the next burst a second after
  // its last shot.
  EXPECT_NEAR(times[1] - times[0], 0.25, 1.5 / 60.0);
  // A shot can only come on a frame, so a gap may be off by one frame; the tolerance is one and a
  // half.
  EXPECT_NEAR(times[2] - times[1], 0.25, 1.5 / 60.0);
  if (times.size() > 3) {
    EXPECT_NEAR(times[3] - times[2], 1.0, 1.5 / 60.0);
  }
}

TEST_F(SaucerGame, BurstZeroActsAsOneAndAZeroDelaySnapsEvenWithAZeroStep) {
  ASSERT_TRUE(runUntilShipsInPlay(h));
  ChaingunTurret* single = turret(V3{-150, 150, 0}, 0, -1.5707964f, 0.0, 0.5, 0.25);
  std::set<int32_t> eggs;
  // 50 frames are 0.83 s, room for one or two cycles of half a second.
  for (int i = 0; i < 50; ++i) {
    frames(1);
    for (int32_t uid : uidsIn<Egg5>(gc->enemyBulletLayer)) eggs.insert(uid);
    EXPECT_LE(single->shotsFired, 1);
  }
  // One shot a half-second cycle.
  EXPECT_GE(eggs.size(), 1u);
  EXPECT_LE(eggs.size(), 2u);
  // Taken out so that its eggs do not add to the second turret's count.
  h.asServer([&] { single->bDead = true; });
  frames(1);

  ChaingunTurret* snap = turret(V3{150, 150, 0}, 1, 0.0f, 0.0, 0.0, 0.25);
  ASSERT_NE(snap->target.get(), nullptr);
  const V3 s = player->getShip()->position;
  const float aim = std::atan2(s.y - 150.0f, s.x - 150.0f);
  // A step of zero over a delay of zero would be 0 / 0 if divided, and the NaN would stay in the
  // angle; the barrel must land on the aim instead.
  h.asServer([&] { snap->tick(0.0, 0.0); });
  EXPECT_TRUE(std::isfinite(snap->aimAngle.value));
  EXPECT_NEAR(std::remainder(snap->aimAngle.value - aim, 2.0f * kPi), 0.0f, 1e-4f);
  // It fires on every tick and never stalls.
  const auto before = uidsIn<Egg5>(gc->enemyBulletLayer).size();
  frames(3);
  // Two new eggs in three frames are enough, which leaves one frame of slack.
  EXPECT_GE(uidsIn<Egg5>(gc->enemyBulletLayer).size(), before + 2);
  EXPECT_TRUE(std::isfinite(snap->aimAngle.value));
}

TEST_F(SaucerGame, AShipCrossingPiOnTheLeftNeverSwingsTheBarrelTheLongWay) {
  // -3.1 + 2 pi is 3.183, only 0.083 from the reference, where -3.1 itself is 6.2 away.
  EXPECT_NEAR(ChaingunTurret::unwrapNear(-3.1f, 3.1f), -3.1f + 2.0f * kPi, 1e-5f);
  EXPECT_NEAR(ChaingunTurret::unwrapNear(3.1f, -3.1f), 3.1f - 2.0f * kPi, 1e-5f);
  EXPECT_FLOAT_EQ(ChaingunTurret::unwrapNear(1.0f, 0.5f), 1.0f);
  // Angles a peer can send that a turn by turn unwrap would never finish.
  EXPECT_FLOAT_EQ(ChaingunTurret::unwrapNear(HUGE_VALF, 0.5f), 0.5f);
  // An infinite angle yields the reference, and an infinite reference yields zero, so the result
  // stays finite.
  EXPECT_FLOAT_EQ(ChaingunTurret::unwrapNear(0.5f, -HUGE_VALF), 0.0f);
  EXPECT_LE(std::fabs(ChaingunTurret::unwrapNear(1e30f, 0.0f)), kPi);
  ASSERT_TRUE(runUntilShipsInPlay(h));
  const V3 s = player->getShip()->position;
  // The turret right of the ship, level with it: the ship is at about pi.
  ChaingunTurret* t = turret(s + V3{200, 0.5f, 0}, 1, kPi, 0.0, 0.25, 0.25);
  // A third of a second, longer than the quarter the turret takes to acquire its aim, so the
  // barrel has settled.
  frames(20);
  float last = t->aimAngle.value;
  // With the turret 0.5 above the ship, the ship lies at about -pi + 0.0025; with it 0.5 below, at
  // pi - 0.0025. The raw angle jumps almost a full turn while the true change is 0.005.
  for (float dy : {0.5f, -0.5f, 0.5f, -0.5f}) {
    h.asServer([&] {
      t->navigator->local_setPosition(player->getShip()->position + V3{200, dy, 0}, 0.0f, nullptr);
    });
    frames(1);
    // Measured the short way round, so a change of 2 pi in the number alone does not count, while
    // a real swing through part of a turn does.
    const float step = std::fabs(std::remainder(t->aimAngle.value - last, 2.0f * kPi));
    EXPECT_LT(step, 0.1f) << dy;
    last = t->aimAngle.value;
  }
}

TEST(ChaingunTurretOverlay, TheOverlayShowsTheShareOfHealthLostFromTheBottom) {
  EXPECT_FLOAT_EQ(ChaingunTurret::overlayCut(1000, 1000, 64.0f), 64.0f);
  EXPECT_FLOAT_EQ(ChaingunTurret::overlayCut(0, 1000, 64.0f), 0.0f);
  // 64 × 250 / 1000 = 16, which leaves 48 of the 64, the three quarters lost, to the overlay.
  EXPECT_FLOAT_EQ(ChaingunTurret::overlayCut(250, 1000, 64.0f), 16.0f);
  // A spawn without construct has no full health: nothing shows.
  EXPECT_FLOAT_EQ(ChaingunTurret::overlayCut(0, 0, 64.0f), 64.0f);
  // A negative full health is treated like zero: the cut stays at the full height, as for an
  // undamaged turret.
  EXPECT_FLOAT_EQ(ChaingunTurret::overlayCut(5, -3, 64.0f), 64.0f);
}

}  // namespace

}  // namespace UfoSaucerTest

// The guns whose shots are instant or sprayed at random: the laser cannon's
// and the riddler's outlets by power level on both sides, what their lasers
// and rays hit on the server and what the client draws of them, the refused
// set-ups and shown shots from a peer; the corn shotgun's pellets drawn alike
// on both sides from the session's generator, and its burst by detail.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <type_traits>
#include <vector>

#include "base/GameRandom.h"
#include "bullets/BulletCorn.h"
#include "bullets/BulletFast.h"
#include "bullets/LaserBeam.h"
#include "bullets/OutletLaser.h"
#include "bullets/OutletUzi.h"
#include "bullets/UziBulletVisual.h"
#include "fx/EffectHooks.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "object/RPCCall.h"
#include "rpc/OutletLaserRPCTable.h"
#include "rpc/OutletUziRPCTable.h"
#include "support/game/BulletTarget.h"
#include "support/game/RegisteredObjects.h"
#include "weapons/WeaponCornShotgun.h"
#include "weapons/WeaponRiddler.h"
#include "world/HitSphere.h"
#include "SoloShipSession.h"

namespace InstantGunsTest {

namespace {

// Single-precision pi, so that the expected angles below are computed in float like the values
// they are compared with.
constexpr float kPi = std::numbers::pi_v<float>;

// The objects of a class among a layer's children.
template <class T>
std::vector<T*> childrenOf(QelBase* layer) {
  // Keeps the list's own order, which the tests rely on when they match outlets by index. The
  // dynamic_cast also accepts derived classes, so asking for OutletLaser returns OutletLaser1 to
  // OutletLaser3 as well; a test that cares about the exact class compares getClass().
  std::vector<T*> out;
  for (BasicLink* c = layer->pFirstChild; c; c = c->pNext)
    if (auto* o = dynamic_cast<T*>(static_cast<QelBase*>(c))) out.push_back(o);
  return out;
}

// Common ground for the tests below: arm() gives the ship a weapon, targetsAhead() replaces what
// can be hit, and a test then fires either through the weapon inside a tick or outlet by outlet
// with fireOutlets().
struct InstantGunSession : SoloShipSession {
  // Lets go of the registered targets while the session they were registered with still exists.
  void TearDown() override { objects.reset(); }

  // A new weapon of the type at the level, settled on both sides.
  void arm(int32_t type, int32_t level) {
    // The weapon is changed on the server alone; the ten frames give the client time to receive
    // it, and clientWeapon() is read by the tests after that.
    h.asServer([&] { ship->setWeapon(type, level); });
    ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  }
  // The server's enemy list holding only the targets (none: empty), made
  // ahead of the ship's nose along its heading at the distances, with their
  // side offsets.
  struct Place {
    // Distances are from the ship's centre, not from a muzzle. A positive side lies a quarter turn
    // counterclockwise from the heading: with the ship pointing up (0, 1), across is (-1, 0), to
    // the left.
    float ahead, side, radius;
  };
  std::vector<BulletTarget*> targetsAhead(std::initializer_list<Place> places) {
    std::vector<BulletTarget*> out;
    std::vector<HitSphere*> spheres;
    // Objects are made and listed in the server's scope, because hits are decided there. The
    // pointers returned belong to the objects member and stay usable until TearDown().
    h.asServer([&] {
      const float a = ship->heading;
      const V3 dir(std::cos(a), std::sin(a), 0.0f), across(-dir.y, dir.x, 0.0f);
      for (const Place& p : places) {
        BulletTarget& t = objects->make<BulletTarget>(ship->position + dir * p.ahead + across * p.side, p.radius);
        out.push_back(&t);
        spheres.push_back(t.sphere);
      }
      listEnemySpheres(*h.serverRoot()->getGameWorld(), spheres);
    });
    return out;
  }
  // Every outlet's shot on the server, now.
  void fireOutlets() {
    // Calls the outlets directly instead of going through the weapon's fire(), so hits and shot
    // counts can be read at once, without running a frame. Outlets fire in list order, which fixes
    // the order in which a shared target records its hits.
    h.asServer([&] {
      for (BasicLink* c = serverWeapon()->pFirstChild; c; c = c->pNext)
        if (auto* o = dynamic_cast<ShipOutlet*>(static_cast<QelBase*>(c))) o->server_onFire();
    });
  }
  int32_t shotsFired() { return h.serverRoot()->getGameWorld()->waveStats.shotsFired; }

  // Needs h, a member of the base, which is constructed before this initializer runs.
  std::unique_ptr<RegisteredObjects> objects = std::make_unique<RegisteredObjects>(h);
};

// ---- Laser cannon --------------------------------------------------------

struct LaserMount {
  // One expected outlet: its exact class, its mounting point, and its angle before rounding to 16
  // bits.
  const ClassInfo* cls;
  float x, y, offset;
};

// Walks the levels at which the set of outlets changes, and some just before a change, such as 3,
// 7 and 19. Expected outlets are in list order, so a weapon that made the right ones in another
// order would fail too.
TEST_F(InstantGunSession, TheLaserCannonsOutletsFollowItsLevelOnBothSides) {
  const ClassInfo *L = OutletLaser::staticClass(), *L1 = OutletLaser1::staticClass(),
                  *L2 = OutletLaser2::staticClass(), *L3 = OutletLaser3::staticClass();
  // From level 8 there are five outlets: the inner three stay OutletLaser3 while the outer pair
  // steps up through the class passed in, at levels 9, 19 and 20 of the table.
  auto five = [&](const ClassInfo* outer) {
    return std::vector<LaserMount>{{outer, -10, -20, -kPi / 64}, {outer, -10, 20, kPi / 64},
                                   {L3, 5, -10, -kPi / 128},     {L3, 5, 10, kPi / 128},
                                   {L3, 12, 0, 0}};
  };
  const struct {
    int32_t level;
    std::vector<LaserMount> outlets;
  } cases[] = {{-1, {}},
               {0, {{L, 12, 0, 0}}},
               {3, {{L3, 12, 0, 0}}},
               {4, {{L, 5, -10, -kPi / 128}, {L, 5, 10, kPi / 128}, {L3, 12, 0, 0}}},
               {7, {{L3, 5, -10, -kPi / 128}, {L3, 5, 10, kPi / 128}, {L3, 12, 0, 0}}},
               {8, five(L)},
               {9, five(L1)},
               {19, five(L2)},
               {20, five(L3)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    arm(2, c.level);
    // Both copies are held to the same table, so a mistake made alike on both sides, which the
    // frame comparison cannot notice, still shows here.
    for (Weapon* w : {serverWeapon(), clientWeapon()}) {
      const std::vector<OutletLaser*> outlets = childrenOf<OutletLaser>(w);
      ASSERT_EQ(outlets.size(), c.outlets.size());
      for (size_t k = 0; k < outlets.size(); ++k) {
        EXPECT_EQ(outlets[k]->getClass(), c.outlets[k].cls) << k;
        EXPECT_EQ(outlets[k]->position, V3(c.outlets[k].x, c.outlets[k].y, 0.0f)) << k;
        // The server too holds the angle as rounded to 16 bits, so an exact comparison needs the
        // expected value rounded the same way.
        EXPECT_EQ(outlets[k]->angleOffset, Wire::float16Value(c.outlets[k].offset)) << k;
        EXPECT_EQ(outlets[k]->playerOwner.get(), w->playerOwner.get()) << k;
        EXPECT_EQ(outlets[k]->damageFlags, 2u) << k;
      }
    }
  }
  // The strongest outlet: 400 at a half width of 10, look 3.
  OutletLaser3 strongest;
  EXPECT_EQ(strongest.damage, 400);
  EXPECT_EQ(strongest.beamWidth, 10.0f);
  EXPECT_EQ(strongest.laserKind, 3);
}

// Fires through the weapon inside a tick, since the beam must reach the client as a call. The
// server counts the shot but keeps no beam of its own.
TEST_F(InstantGunSession, ALaserWithNothingOnItsLineShowsTheFieldsHeightAndCountsTheShot) {
  arm(2, 0);
  targetsAhead({});
  const int32_t before = shotsFired();
  // The shot is handed to the tick's step and happens when the next frame runs, not on this line.
  h.asServer([&] { inTick->step = [&] { serverWeapon()->fire(); }; });
  std::vector<LaserBeam*> shown;
  // Waits for the first frame in which the client has a beam, at most ten, and measures it there.
  for (int frames = 0; shown.empty() && frames < 10; ++frames) {
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    shown = childrenOf<LaserBeam>(h.clientRoot(0)->getGameWorld()->beamLayer);
  }
  EXPECT_EQ(shotsFired(), before + 1);
  EXPECT_TRUE(childrenOf<LaserBeam>(h.serverRoot()->getGameWorld()->beamLayer).empty());
  ASSERT_EQ(shown.size(), 1u);
  // From the muzzle, the logical field's 480 along the heading.
  const V3 d = shown[0]->flareFar->position - shown[0]->flareNear->position;
  EXPECT_NEAR(d.length(), 480.0f, 0.5f);
  EXPECT_NEAR(std::atan2(d.y, d.x), ship->heading, 1e-3f);
  // The kick of -8.
  EXPECT_EQ(ship->headingOffset.rate, 4.0f);
}

// Each case lists targets in an order of its own, so that the choice must come from distance and
// flags rather than from list position. A hit of -1 means that no target may be damaged.
TEST_F(InstantGunSession, ALaserPassesHarmlessAndOffScreenSpheresAndHitsTheNearestOtherWithinItsWidth) {
  arm(2, 0);
  // Each case: the targets ahead and which of them the laser damages.
  enum Look { PLAIN, HARMLESS, OFF_SCREEN, OBSTACLE };
  const struct {
    // In the second case the obstacle is listed last but is nearer, 200 against 300, and takes the
    // hit. For the width, 13.5 is under 10 + 4 = 14 and hits, while 14.5 misses. At 495 with
    // radius 10 the near edge is at 485, past the reach of 480.
    std::vector<std::pair<Place, Look>> targets;
    int hit;
  } cases[] = {
      {{{{100, 0, 10}, HARMLESS}, {{150, 0, 10}, OFF_SCREEN}, {{300, 0, 10}, PLAIN}}, 2},
      {{{{300, 0, 10}, PLAIN}, {{200, 0, 10}, OBSTACLE}}, 1},
      // Outside its radius of 10, within it plus the half width of 4.
      {{{{200, 13.5f, 10}, PLAIN}}, 0},
      {{{{200, 14.5f, 10}, PLAIN}}, -1},
      // Beyond the field's height.
      {{{{495, 0, 10}, PLAIN}}, -1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    std::vector<BulletTarget*> targets;
    h.asServer([&] {
      std::vector<HitSphere*> spheres;
      const float a = ship->heading;
      const V3 dir(std::cos(a), std::sin(a), 0.0f), across(-dir.y, dir.x, 0.0f);
      // The level 0 outlet's mounting point in world space. Distances start here rather than at
      // the ship's centre, so that they can be compared directly with the laser's reach.
      const V3 muzzle = ship->local2world(V3(12, 0, 0));
      targets.clear();
      for (const auto& [place, look] : cases[i].targets) {
        // Targets of earlier cases still exist, but the new listing below leaves them out, so they
        // cannot take this case's laser.
        BulletTarget& t = objects->make<BulletTarget>(muzzle + dir * place.ahead + across * place.side, place.radius);
        t.bHarmless = look == HARMLESS;
        t.sphere->bObstacle = look == OBSTACLE;
        targets.push_back(&t);
        spheres.push_back(t.sphere);
      }
      listEnemySpheres(*h.serverRoot()->getGameWorld(), spheres);
      // The flag is cleared after the listing, as the last step before firing, so that the laser
      // meets the value set here.
      for (size_t k = 0; k < targets.size(); ++k)
        if (cases[i].targets[k].second == OFF_SCREEN) targets[k]->sphere->bOnScreen = false;
    });
    const int32_t before = shotsFired();
    fireOutlets();
    // A laser that hits nothing still counts as one shot fired.
    EXPECT_EQ(shotsFired(), before + 1);
    for (size_t k = 0; k < targets.size(); ++k) {
      const bool bHit = int(k) == cases[i].hit;
      // An ASSERT rather than an EXPECT, because hits[0] is read next and must exist.
      ASSERT_EQ(targets[k]->hits.size(), bHit ? 1u : 0u) << k;
      if (bHit) {
        EXPECT_EQ(targets[k]->hits[0].amount, 100);
        EXPECT_EQ(targets[k]->hits[0].flags, 2u);
      }
    }
  }
}

// Lasers do not share or use up a target: each outlet that reaches it deals its own damage. The
// outer two of level 4 start 10 to the side and turn outward by pi/128, so 195 further on they are
// about 15 off the centre line, well inside the radius of 40. The hits come in outlet order: 100,
// 100, then 400 from the OutletLaser3.
TEST_F(InstantGunSession, TwoLasersThatReachOneSphereDamageItTwice) {
  arm(2, 4);
  const std::vector<BulletTarget*> targets = targetsAhead({{200, 0, 40}});
  fireOutlets();
  ASSERT_EQ(targets[0]->hits.size(), 3u);
  EXPECT_EQ(targets[0]->hits[0].amount, 100);
  EXPECT_EQ(targets[0]->hits[1].amount, 100);
  EXPECT_EQ(targets[0]->hits[2].amount, 400);
}

// ---- Riddler ---------------------------------------------------------------

TEST(RiddlerLevels, OutletsGrowByOneEveryTwoLevelsAndTheFanNarrowsToASixteenthOfPi) {
  // Equal to 2 + level / 2 in whole numbers: level 5 gives 4 and level 10 gives 7.
  const int32_t counts[] = {2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7};
  for (int32_t level = 0; level <= 10; ++level) {
    EXPECT_EQ(WeaponRiddler::outletCount(level), counts[level]) << level;
    // The fan shrinks in a straight line: level 0 gives 80/160 of pi, level 5 gives 45/160, and
    // level 10 gives 10/160, which is pi/16.
    EXPECT_FLOAT_EQ(WeaponRiddler::spreadOf(level), kPi / 2 - 7 * kPi * float(level) / 160) << level;
  }
  // Beyond the line both values are held: the count stays at 7 up to level 19 and jumps to 9 at
  // level 20, the spread stays at pi/16, and negative levels read as level 0.
  EXPECT_EQ(WeaponRiddler::outletCount(19), 7);
  EXPECT_EQ(WeaponRiddler::outletCount(20), 9);
  EXPECT_EQ(WeaponRiddler::outletCount(-1), 2);
  EXPECT_FLOAT_EQ(WeaponRiddler::spreadOf(15), kPi / 16);
  EXPECT_FLOAT_EQ(WeaponRiddler::spreadOf(-3), kPi / 2);
}

// Levels 0, 10 and 20 expect 2, 7 and 9 outlets. All share one position and one spread, so what
// tells their rays apart is the random angle drawn at each shot.
TEST_F(InstantGunSession, TheRiddlersOutletsSitAtTheShipsCentreWithTheLevelsFanOnBothSides) {
  for (int32_t level : {0, 10, 20}) {
    SCOPED_TRACE(level);
    arm(11, level);
    for (Weapon* w : {serverWeapon(), clientWeapon()}) {
      const std::vector<OutletUzi*> outlets = childrenOf<OutletUzi>(w);
      ASSERT_EQ(int32_t(outlets.size()), WeaponRiddler::outletCount(level));
      for (OutletUzi* o : outlets) {
        EXPECT_EQ(o->position, V3());
        EXPECT_EQ(o->spread, Wire::float16Value(WeaponRiddler::spreadOf(level)));
        EXPECT_EQ(o->damage, 80);
        EXPECT_EQ(o->damageFlags, 64u);
      }
    }
  }
}

TEST_F(InstantGunSession, RiddlerRaysWithNothingToHitReachTheFieldsWidthPlusHeightAsTracersOnTheClient) {
  arm(11, 20);
  targetsAhead({});
  // Both session generators are recorded before firing. A ray is decided on the server alone, so a
  // draw from the session's generator there would put the two sides out of step.
  const NetRandom serverSession = h.netRandomState(GameSessionHarness::SERVER);
  const NetRandom clientSession = h.netRandomState(0);
  // Two draws of the game's own generator a ray, on the server.
  uint32_t seed = gameRandomSeed;
  const int32_t before = shotsFired();
  h.asServer([&] {
    // The seed is read again before each outlet, so that the draws are checked ray by ray and not
    // just as a total of eighteen.
    for (OutletUzi* o : childrenOf<OutletUzi>(serverWeapon())) {
      seed = gameRandomSeed;
      o->server_onFire();
      // One draw maps s to s * 214013 + 2531011; putting that into itself gives this expression.
      // The arithmetic is unsigned 32-bit and wraps as the generator does.
      EXPECT_EQ(gameRandomSeed, seed * 214013u * 214013u + 2531011u * 214013u + 2531011u);
    }
  });
  EXPECT_EQ(shotsFired(), before + 9);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  const NetRandom serverAfter = h.netRandomState(GameSessionHarness::SERVER);
  const NetRandom clientAfter = h.netRandomState(0);
  // Compares the whole state bytewise, so a draw that happened to return the same number would
  // still be noticed.
  EXPECT_EQ(std::memcmp(&serverAfter, &serverSession, sizeof(NetRandom)), 0);
  EXPECT_EQ(std::memcmp(&clientAfter, &clientSession, sizeof(NetRandom)), 0);
  EXPECT_TRUE(childrenOf<UziBulletVisual>(h.serverRoot()->getGameWorld()->beamLayer).empty());
  const std::vector<UziBulletVisual*> tracers = childrenOf<UziBulletVisual>(h.clientRoot(0)->getGameWorld()->beamLayer);
  ASSERT_EQ(tracers.size(), 9u);
  // Each from the ship's centre, 800 + 480 long, inside the fan of pi / 16.
  for (UziBulletVisual* t : tracers) {
    // The tracer's position is the far end of its ray, so the difference from the ship's centre
    // gives both its length and its direction.
    const V3 d = t->position - ship->position;
    EXPECT_NEAR(d.length(), 1280.0f, 2.0f);
    // A fan of pi/16 reaches half of that, pi/32, to either side of the heading; the small extra
    // allows for rounding.
    EXPECT_LE(std::fabs(std::atan2(d.y, d.x) - ship->heading), kPi / 32 + 2e-3f);
  }
}

// The sphere of radius 200 is centred 100 ahead, so the ship's centre lies inside it. Both rays of
// level 0 therefore start within the target and hit whatever angle they draw from the wide fan.
TEST_F(InstantGunSession, EveryRiddlerRayThatHitsDealsEighty) {
  arm(11, 0);
  const std::vector<BulletTarget*> targets = targetsAhead({{100, 0, 200}});
  fireOutlets();
  ASSERT_EQ(targets[0]->hits.size(), 2u);
  for (const BulletTarget::Hit& hit : targets[0]->hits) {
    EXPECT_EQ(hit.amount, 80);
    EXPECT_EQ(hit.flags, 64u);
  }
}

// The flash restarts at full strength with every shot on the client and is
// gone a tenth of a second later; the server's copy never shows it.
TEST_F(InstantGunSession, TheRiddlersFlashShowsOnTheClientAfterEachShotAndFadesInATenth) {
  arm(11, 0);
  targetsAhead({});
  auto* client = static_cast<WeaponRiddler*>(clientWeapon());
  // The second round shows that the flash restarts. It depends on the first having faded to
  // exactly zero, since the wait below takes any other value as the sign of a new shot.
  for (int shot = 0; shot < 2; ++shot) {
    SCOPED_TRACE(shot);
    h.asServer([&] { inTick->step = [&] { serverWeapon()->fire(); }; });
    for (int frames = 0; client->flashFade.value == 0.0f && frames < 10; ++frames)
      ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    // Not compared with 1, as the fade may already have run for part of a frame when the test
    // looks.
    EXPECT_GT(client->flashFade.value, 0.8f);
    EXPECT_EQ(static_cast<WeaponRiddler*>(serverWeapon())->flashFade.value, 0.0f);
    // Riding on the ship's transform (which may have moved on by a frame
    // since), 15 ahead of its centre.
    const PlayerObject* copy = h.onClient<PlayerObject>(0, ship->objectUID);
    EXPECT_EQ(client->muzzleFlash.position, V3(15.0f, 0.0f, 0.0f));
    EXPECT_LT((client->muzzleFlash.postXform.getTranslation() - copy->xform.getTranslation()).length(), 2.5f);
    ASSERT_FALSE(h.runFrames(7)) << h.firstDifference.describe();
    EXPECT_EQ(client->flashFade.value, 0.0f);
  }
}

// A server's call sent to the client without running on the server.
template <class Call, class... A>
void forge(GameSessionHarness& h, QelBase* target, A... args) {
  // The server's own copy stays as it was, so if the client did act on the call, the two sides
  // would differ. That is why the callers run frames afterwards and compare the target's state.
  h.asServer([&] {
    Call call;
    call.target = target;
    call.args = typename Call::Arguments(args...);
    h.serverRole().sendRPC(call);
  });
}

// Neither is taken: the outlet keeps its place and fan, and no tracer shows.
TEST_F(InstantGunSession, APeersOutletSetUpForNoPlayerIsRefusedAndAFarTracerIsDropped) {
  arm(11, 0);
  OutletUzi* outlet = childrenOf<OutletUzi>(serverWeapon()).front();
  auto* copy = h.onClient<OutletUzi>(0, outlet->objectUID);
  ASSERT_NE(copy, nullptr);
  // Kept from before the forged call, to show that the fan of 0.1 sent below is not taken.
  const float spread = copy->spread;
  // The owner argument is the ship, an object that exists on the client but is not a player.
  forge<RPC_OutletUzi_setup>(h, outlet, static_cast<QelBase*>(ship), V3(5, 5, 0), 0.5f, 0.1f);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(copy->spread, spread);
  EXPECT_EQ(copy->position, V3());
  // A tracer longer than four reaches of 1280.
  const size_t tracers = childrenOf<UziBulletVisual>(h.clientRoot(0)->getGameWorld()->beamLayer).size();
  // The two ends are 60000 apart, while four reaches are 4 * 1280 = 5120.
  forge<RPC_OutletUzi_showImpact>(h, outlet, V3(-30000, 0, 0), V3(30000, 0, 0));
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(childrenOf<UziBulletVisual>(h.clientRoot(0)->getGameWorld()->beamLayer).size(), tracers);
}

// Between lives the owner has no ship: a laser or a ray traces nothing, draws
// nothing from the game's generator and counts no shot.
TEST_F(InstantGunSession, AnOutletWhoseOwnerHasNoShipTracesNothing) {
  // A sphere that would take any laser or ray.
  const std::vector<BulletTarget*> targets = targetsAhead({{0, 0, 4000}});
  // The outlets are set up and fired directly in the server's scope, with a new player that has no
  // ship. Count and seed are recorded after the set-up, so that nothing but the two shots can
  // change them.
  h.asServer([&] {
    PlayerInfo& shipless = objects->make<PlayerInfo>();
    ASSERT_EQ(shipless.getShip(), nullptr);
    OutletLaser& laser = objects->make<OutletLaser3>();
    OutletUzi& uzi = objects->make<OutletUzi>();
    laser.local_setup(&shipless, V3(12, 0, 0), 0.0f);
    uzi.local_setup(&shipless, V3(), 0.0f, kPi / 2);
    const int32_t fired = shotsFired();
    const uint32_t seed = gameRandomSeed;
    laser.server_onFire();
    uzi.server_onFire();
    // With a ship, each outlet would have added a shot even on a miss, and the ray would have
    // moved the seed by two draws.
    EXPECT_EQ(shotsFired(), fired);
    EXPECT_EQ(gameRandomSeed, seed);
  });
  EXPECT_TRUE(targets[0]->hits.empty());
}

// ---- Corn shotgun ----------------------------------------------------------

TEST_F(InstantGunSession, ACornShotSpraysTheLevelsPelletsDrawnAlikeOnBothSides) {
  // The shot's angle is rounded to 16 bits beforehand, so that sending it does not change it and
  // the pellets' headings can be compared exactly.
  const V3 at{-20.0f, -100.0f, 0.0f};
  const float a = Wire::float16Value(1.3f);
  const struct {
    int32_t level, pellets;
  } cases[] = {{0, 4}, {2, 4}, {3, 5}, {5, 5}, {6, 6}, {19, 6}, {20, 7}};
  // For each level the draws are first made on a copy of the generator, then the real shot is
  // fired, and both the pellets and the generator's final state must agree with the copy.
  for (const auto& [level, pellets] : cases) {
    SCOPED_TRACE(level);
    EXPECT_EQ(cornPelletCount(level), pellets);
    arm(12, level);
    // The draws each pellet makes, in order: its offset, its spread, its side.
    NetRandom expected = h.netRandomState(GameSessionHarness::SERVER);
    struct Pellet {
      float f, turn;
    };
    std::vector<Pellet> want;
    // The generator draws only inside code that runs on both sides.
    h.asServer([&] {
      // Both role flags are raised to stand in for code that runs on both sides, and are put back
      // before the shot, which must run under the real ones.
      NetRole& role = h.serverRole();
      const bool bServer = role.bExecutesOnServer, bClient = role.bExecutesOnClient;
      role.bExecutesOnServer = role.bExecutesOnClient = true;
      for (int i = 0; i < pellets; ++i) {
        // The order is part of what is tested: offset first, then spread, then side. The offset
        // must be drawn even though the turn does not use it, or the later draws would shift.
        const float f = expected.getF(30.0f) - 15.0f, r = expected.getF(1.0f);
        // Maps the draw of 0 or 1 to a sign of -1 or 1.
        const float s = float(2 * int32_t(expected.getI(2)) - 1);
        // Cubing gathers the pellets around the middle: r = 0.5 turns a pellet by an eighth of
        // pi/8, that is pi/64, and only an r close to 1 comes near the full pi/8.
        want.push_back({f, s * (kPi / 8) * (r * r * r)});
      }
      role.bExecutesOnServer = bServer;
      role.bExecutesOnClient = bClient;
    });
    std::vector<Bullet*> shots;
    h.asServer([&] {
      inTick->step = [&] {
        // Pellets of earlier levels may still be flying, so the count from before the shot is cut
        // off the front. This relies on new bullets being listed after the old ones.
        const size_t before = bulletsIn(h.serverRoot()).size();
        serverWeapon()->fireAt(at, a);
        shots = bulletsIn(h.serverRoot());
        shots.erase(shots.begin(), shots.begin() + std::ptrdiff_t(before));
      };
    });
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    const NetRandom after = h.netRandomState(GameSessionHarness::SERVER);
    // Four pellets make 12 draws and seven make 21; one draw more or less would leave a different
    // state.
    EXPECT_EQ(std::memcmp(&after, &expected, sizeof(NetRandom)), 0) << "three draws a pellet";
    ASSERT_EQ(shots.size(), size_t(pellets));
    for (size_t k = 0; k < shots.size(); ++k) {
      auto* pellet = dynamic_cast<BulletFast*>(shots[k]);
      ASSERT_NE(pellet, nullptr);
      EXPECT_EQ(pellet->getClass(), BulletCorn0::staticClass()) << k;
      EXPECT_EQ(pellet->speed, 1500.0f) << k;
      EXPECT_EQ(pellet->heading, a + want[k].turn) << k;
      EXPECT_LT(std::fabs(want[k].turn), kPi / 8) << k;
      // The copy is looked up by the server's UID, so the client must have made the pellets under
      // the same UIDs and in the same order for the headings to match.
      auto* copy = h.onClient<BulletFast>(0, pellet->objectUID);
      ASSERT_NE(copy, nullptr) << k;
      EXPECT_EQ(copy->heading, pellet->heading) << k;
    }
    // The counter goes up once per shot, not per pellet, and starts anew because arm() makes a new
    // weapon for each level.
    EXPECT_EQ(serverWeapon()->shotCounter, 1);
    EXPECT_EQ(clientWeapon()->shotCounter, 1);
    EXPECT_EQ(ship->headingOffset.rate, 1.0f);
  }
}

TEST_F(InstantGunSession, TheCornBurstShowsOnTheClientFromDetailOneOnly) {
  arm(12, 0);
  // The detail setting is shared by the whole program, so it is saved here and put back at the end
  // for the tests that follow.
  const EffectHooks::DetailFunction saved = EffectHooks::detailSetting;
  for (int detail : {0, 1}) {
    SCOPED_TRACE(detail);
    // The plus signs turn the two lambdas into plain function pointers; as closures they would
    // have different types and could not be the two arms of one conditional.
    EffectHooks::detailSetting = detail ? +[] { return 1; } : +[] { return 0; };
    QelBase* clientLayer = h.clientRoot(0)->getGameWorld()->underlayLayer;
    QelBase* serverLayer = h.serverRoot()->getGameWorld()->underlayLayer;
    // Effects are counted as a change from this point, so any still on the layer from the round
    // before do not matter. The detail value doubles as the expected increase: 0 or 1.
    const size_t bursts = childrenOf<SmokeBurst>(clientLayer).size();
    const size_t sparks = childrenOf<ParticleGroup>(clientLayer).size();
    h.asServer([&] { inTick->step = [&] { serverWeapon()->fireAt(V3{0, -100, 0}, 1.5f); }; });
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
    EXPECT_EQ(childrenOf<SmokeBurst>(clientLayer).size(), bursts + size_t(detail));
    EXPECT_EQ(childrenOf<ParticleGroup>(clientLayer).size(), sparks + size_t(detail));
    EXPECT_TRUE(childrenOf<SmokeBurst>(serverLayer).empty());
    ASSERT_FALSE(h.runFrames(60)) << h.firstDifference.describe();
  }
  EffectHooks::detailSetting = saved;
}

}  // namespace

}  // namespace InstantGunsTest

// The pick-up base: which ship's sphere collects it on the server, the reach
// of the test, the link to one player, the points and the removal.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "fx/EffectRules.h"
#include "pickups/Collectible.h"
#include "session/MyRootObject.h"
#include "support/game/BulletTarget.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "game/SoloServerFixture.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"

namespace CollectibleTest {

namespace {

// A pick-up that records the spheres that collected it.
class CollectProbe : public Collectible {
 public:
  // Records first, then runs the real collection, so the list shows which sphere was chosen as
  // well as what the base class did about it.
  void local_collect(HitSphere* sphere) override {
    collectedBy.push_back(sphere);
    Collectible::local_collect(sphere);
  }
  std::vector<HitSphere*> collectedBy;
};

struct CollectibleFixture : SoloServerFixture {
  void SetUp() override {
    SoloServerFixture::SetUp();
    // The reach worked out in the first test contains the same factor 2, so the two values go
    // together.
    gc->cameraDistance = 2.0f;
  }
  // A registered pick-up at the origin with a skin, so that it has a
  // bounding radius.
  CollectProbe& pickUp() {
    CollectProbe& c = objects->make<CollectProbe>();
    c.setSkin(EffectRules::findSkin(u"sun:0"));
    return c;
  }
  // A registered ship stand-in of the player (or of none) with a primary sphere.
  BulletTarget& ship(V3 at, PlayerInfo* owner, float radius = 10.0f) {
    BulletTarget& t = objects->make<BulletTarget>(at, radius);
    t.local_setPlayerOwner(owner);
    return t;
  }
};

TEST_F(CollectibleFixture, ASphereCollectsStrictlyInsideTheReach) {
  h.asServer([&] {
    CollectProbe& c = pickUp();
    EXPECT_EQ(c.collisionSensitivity, 0.75f);
    // With no radius the reach would shrink to the ship's own 10 and the sensitivity would go
    // untested.
    ASSERT_GT(c.boundsRadius, 0.0f);
    // For a bounding radius of 20 this gives 0.75 * 20 * 2 + 10 = 40, the 10 being the ship
    // sphere's radius.
    const float reach = 0.75f * c.boundsRadius * 2.0f + 10.0f;
    BulletTarget& atReach = ship({reach, 0, 0}, player);
    listPlayerSpheres(*gc, {atReach.sphere});
    c.tick(0, 1.0 / 60);
    EXPECT_TRUE(c.collectedBy.empty());
    EXPECT_FALSE(c.bDead);
    // The next float below the reach: the smallest step inside that still has to collect, which
    // pins the comparison as strict.
    BulletTarget& inside = ship({std::nextafter(reach, 0.0f), 0, 0}, player);
    listPlayerSpheres(*gc, {atReach.sphere, inside.sphere});
    c.tick(0, 1.0 / 60);
    EXPECT_EQ(c.collectedBy, (std::vector<HitSphere*>{inside.sphere}));
    EXPECT_TRUE(c.bDead);
  });
}

TEST_F(CollectibleFixture, OnlyALivePrimarySphereOfAHarmfulShipCollectsAndTheFirstWins) {
  h.asServer([&] {
    // All the ships sit on the pick-up, so distance decides nothing and each is turned down by its
    // one flag alone.
    BulletTarget& notPrimary = ship({0, 0, 0}, player);
    BulletTarget& disabled = ship({0, 0, 0}, player);
    BulletTarget& offScreen = ship({0, 0, 0}, player);
    BulletTarget& obstacle = ship({0, 0, 0}, player);
    BulletTarget& harmless = ship({0, 0, 0}, player);
    BulletTarget& first = ship({0, 0, 0}, player);
    BulletTarget& second = ship({0, 0, 0}, player);
    notPrimary.sphere->bPrimary = false;
    disabled.sphere->bEnabled = false;
    obstacle.sphere->bObstacle = true;
    harmless.bHarmless = true;
    // The unfit spheres are listed ahead of the fit ones, so each has to be passed over before the
    // first fit one is reached.
    listPlayerSpheres(*gc, {notPrimary.sphere, disabled.sphere, offScreen.sphere, obstacle.sphere, harmless.sphere,
                            first.sphere, second.sphere});
    // Cleared after the listing, so that nothing done to the flag there can undo it before the
    // tick.
    offScreen.sphere->bOnScreen = false;
    CollectProbe& c = pickUp();
    c.tick(0, 1.0 / 60);
    EXPECT_EQ(c.collectedBy, (std::vector<HitSphere*>{first.sphere}));
  });
}

TEST_F(CollectibleFixture, ALinkedPickUpIgnoresOtherPlayersShips) {
  h.asServer([&] {
    // A ship without an owner stands in for a stranger: its null owner must not match the link.
    BulletTarget& nobodys = ship({0, 0, 0}, nullptr);
    BulletTarget& players = ship({0, 0, 0}, player);
    CollectProbe& c = pickUp();
    c.setLinkedObject(player);
    EXPECT_EQ(c.linkedObject.get(), player);
    listPlayerSpheres(*gc, {nobodys.sphere});
    c.tick(0, 1.0 / 60);
    EXPECT_TRUE(c.collectedBy.empty());
    // The stranger's sphere stays first in the list, so being first does not outweigh the link.
    listPlayerSpheres(*gc, {nobodys.sphere, players.sphere});
    c.tick(0, 1.0 / 60);
    EXPECT_EQ(c.collectedBy, (std::vector<HitSphere*>{players.sphere}));
  });
}

TEST_F(CollectibleFixture, PointsGoToTheShipsPlayerOnlyWhenThereAreAny) {
  h.asServer([&] {
    BulletTarget& players = ship({0, 0, 0}, player);
    BulletTarget& nobodys = ship({0, 0, 0}, nullptr);
    // The last case has points but nobody to give them to: the score stays as it was and the
    // pick-up still goes.
    const struct {
      int32_t points;
      BulletTarget* by;
      int32_t gained;
    } cases[] = {{0, &players, 0}, {25, &players, 25}, {25, &nobodys, 0}};
    for (const auto& c : cases) {
      // The score carries over from case to case, so each one is measured as a difference.
      const int32_t score = player->score;
      CollectProbe& p = pickUp();
      p.points = c.points;
      // Called directly instead of through tick, so neither the reach nor the sphere's flags play
      // a part.
      p.collect(c.by->sphere);
      EXPECT_EQ(player->score - score, c.gained) << c.points;
      EXPECT_TRUE(p.bDead) << c.points;
    }
  });
}

TEST_F(CollectibleFixture, APureClientCollectsWithoutRemoving) {
  h.asClient(0, [&] {
    BulletTarget target({0, 0, 0}, 10);
    CollectProbe c;
    // The same call that sets bDead in the server tests; in the client's role it must leave it
    // clear.
    c.local_collect(target.sphere);
    EXPECT_FALSE(c.bDead);
  });
}

}  // namespace

}  // namespace CollectibleTest

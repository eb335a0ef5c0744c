// The utensil poker's forks: their values, the strict reach of 8 around a
// sphere, tested on the server only, and the end out of view.
#include <gtest/gtest.h>

#include "bullets/BulletFork.h"
#include "engine/ContextBlender.h"
#include "game/SoloServerFixture.h"
#include "support/game/BulletTarget.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "gfx/ScreenView.h"
#include "world/PlayerInfo.h"

namespace ForkShotTest {

namespace {

constexpr double kStep = 1.0 / 60;
using ForkFixture = SoloServerFixture;

TEST_F(ForkFixture, AForkHitsARadiusTwelveSphereCloserThanTwentyAndNotAtTwenty) {
  server([&] {
    BulletTarget& target = make<BulletTarget>(V3{0, 0, 0}, 12.0f);
    listEnemySpheres(*gc, {target.sphere});
    for (const auto& [x, bHit] : {std::pair{20.0f, false}, std::pair{19.99f, true}, std::pair{-19.99f, true}}) {
      BulletFork& fork = make<BulletFork>();
      fork.bSkipVisibility = true;
      fork.speed = 0.0f;
      fork.launch(player, V3{x, 0, 0}, 0.0f);
      fork.launchFrame = -1;
      const size_t before = target.hits.size();
      fork.tick(0, kStep);
      ASSERT_EQ(target.hits.size() - before, bHit ? 1u : 0u) << x;
      EXPECT_EQ(fork.bDead, bHit) << x;
      if (bHit) {
        EXPECT_EQ(target.hits.back().amount, 300);
        EXPECT_EQ(target.hits.back().attacker, &fork);
      }
    }
    // The stronger fork deals 450 of the same kind.
    BulletFork1& strong = make<BulletFork1>();
    EXPECT_EQ(strong.damage, 450);
    EXPECT_EQ(strong.damageFlags, 64u);
    EXPECT_EQ(strong.speed, 512.0f);
    EXPECT_TRUE(strong.getClass()->isKindOf(BulletFork::staticClass()));
  });
}

TEST_F(ForkFixture, AForkFliesAtFiveHundredTwelveAndEndsOutOfView) {
  server([&] {
    BulletFork& fork = make<BulletFork>();
    fork.launch(player, V3{0, 0, 0}, 0.0f);
    fork.launchFrame = -1;
    fork.tick(0, 0.5);
    EXPECT_FLOAT_EQ(fork.position.x, 256.0f);
    EXPECT_FALSE(fork.bDead);
    ScreenView* savedView = ScreenView::current;
    ScreenView::current = gc->contextPlayfield;
    // Its visibility is refreshed once a frame: as in the next one.
    fork.visibilityFrame = -1;
    fork.tick(0, 100.0);
    EXPECT_TRUE(fork.bDead);
    ScreenView::current = savedView;
  });
}

}  // namespace

}  // namespace ForkShotTest

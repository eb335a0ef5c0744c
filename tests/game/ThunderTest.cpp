// The thunder strike in a solo game at twenty frames a second: the warning
// and the strike 1.1 s after activation, the samples of the path that reach
// a sphere, one hit per sphere, the spheres it never hits, a thunder that is
// never activated, and a level's overlong path.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/Thunder.h"
#include "fx/ElectroBeam.h"
#include "fx/FlashEffect.h"
#include "fx/WarningBeam.h"
#include "support/game/RegisteredObjects.h"
#include "world/HitSphere.h"
#include "MorblingGame.h"

namespace ThunderTest {

namespace {

constexpr double kStep = 1.0 / 20.0;

class ThunderGame : public MorblingGame {
 protected:
  ThunderGame() : MorblingGame(false, kStep) {}

  Thunder* thunder() {
    Thunder* t = nullptr;
    h.asServer([&] {
      t = new Thunder();
      h.serverRole().registerObject(t);
      t->construct();
      t->sendNetPostReplicate();
      t->sendNetPostReplicateLate();
      gc->enemyLayer->sendAddChild(t);
    });
    return t;
  }
  // A straight path of length 100 along x from the origin.
  void strikeAlongX(Thunder* t) {
    h.asServer([&] { t->activateAlongPath(V3(0, 0, 0), V3(30, 0, 0), V3(100, 0, 0), V3(30, 0, 0)); });
  }
};

TEST_F(ThunderGame, TheWarningComesAfterATenthAndTheStrikeASecondLater) {
  Thunder* t = thunder();
  const int32_t uid = t->objectUID;
  h.frame();
  EXPECT_EQ(t->state, Thunder::STATE_WAITING);
  EXPECT_FALSE(t->bCountsAsEnemy);
  strikeAlongX(t);
  int warningFrame = -1, strikeFrame = -1;
  for (int frame = 1; frame <= 30 && strikeFrame < 0; ++frame) {
    EXPECT_EQ(gc->requiredEnemyCount, 1) << frame;
    h.frame();
    if (warningFrame < 0 && countOfClass<WarningBeam>(clientGC->effectLayer) == 1) warningFrame = frame;
    if (h.onServer<QelBase>(uid) == nullptr) strikeFrame = frame;
  }
  EXPECT_EQ(warningFrame, 2);
  EXPECT_EQ(strikeFrame, 22);
  EXPECT_EQ(countOfClass<WarningBeam>(gc->effectLayer), 0);
  EXPECT_EQ(countOfClass<ElectroBeam>(clientGC->effectLayer), 1);
  EXPECT_EQ(countOfClass<FlashEffect>(clientGC->effectLayer), 1);
  h.frame();
  EXPECT_EQ(h.onClient<QelBase>(0, uid), nullptr);
  EXPECT_EQ(gc->requiredEnemyCount, 0);
}

TEST_F(ThunderGame, OnlyASampleWithinTheRadiusAndSixteenHitsAndEachSphereOnce) {
  RegisteredObjects objects(h);
  struct Case {
    const char* name;
    V3 at;
    float radius;
    size_t hits;
  };
  const Case cases[] = {
      // The samples lie at 0, 36 and 72; the nearest to 98 is 26 away.
      {"radius 5 at 98", V3{98, 0, 0}, 5.0f, 0},
      {"radius 10, 25.5 from a sample", V3{36, 25.5f, 0}, 10.0f, 1},
      {"radius 10, 26.5 from a sample", V3{36, 26.5f, 0}, 10.0f, 0},
      {"near all three samples", V3{36, 0, 0}, 40.0f, 1},
  };
  std::vector<BulletTarget*> targets;
  std::vector<HitSphere*> spheres;
  h.asServer([&] {
    for (const Case& c : cases) targets.push_back(&objects.make<BulletTarget>(c.at, c.radius));
    // A harmless ship and one off the screen, each on a sample.
    targets.push_back(&objects.make<BulletTarget>(V3{0, 0, 0}, 10.0f));
    targets.push_back(&objects.make<BulletTarget>(V3{72, 0, 0}, 10.0f));
    for (BulletTarget* target : targets) spheres.push_back(target->sphere);
    listPlayerSpheres(*gc, spheres);
    targets[4]->bHarmless = true;
    targets[5]->sphere->bOnScreen = false;
  });
  Thunder* t = thunder();
  strikeAlongX(t);
  h.runFrames(23);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    ASSERT_EQ(targets[i]->hits.size(), cases[i].hits);
    if (cases[i].hits == 0) continue;
    EXPECT_EQ(targets[i]->hits[0].amount, 1);
    EXPECT_EQ(targets[i]->hits[0].flags, 0u);
    EXPECT_EQ(targets[i]->hits[0].at, targets[i]->sphere->center);
  }
  EXPECT_TRUE(targets[4]->hits.empty());
  EXPECT_TRUE(targets[5]->hits.empty());
}

TEST_F(ThunderGame, AThunderNeverActivatedStaysAndCounts) {
  Thunder* t = thunder();
  const int32_t uid = t->objectUID;
  h.runFrames(100);
  ASSERT_EQ(h.onServer<QelBase>(uid), t);
  EXPECT_EQ(t->state, Thunder::STATE_WAITING);
  EXPECT_EQ(gc->requiredEnemyCount, 1);
  EXPECT_EQ(clientGC->requiredEnemyCount, 1);
}

TEST_F(ThunderGame, AnOverlongPathIsSampledOnlyOverItsFirst4096Points) {
  RegisteredObjects objects(h);
  BulletTarget* near = nullptr;
  BulletTarget* far = nullptr;
  Thunder* t = thunder();
  h.asServer([&] {
    near = &objects.make<BulletTarget>(V3{36.0f * 4095.0f, 0, 0}, 10.0f);
    far = &objects.make<BulletTarget>(V3{36.0f * 4096.0f, 0, 0}, 10.0f);
    listPlayerSpheres(*gc, {near->sphere, far->sphere});
    gc->visibleRect = GameWorld::Rect{-1e8f, 1e8f, 1e8f, -1e8f};
    for (BulletTarget* target : {near, far}) target->sphere->update();
    // A level's path, made on the server, far longer than any sample reaches.
    t->boltPath.addSegment(V3(0, 0, 0), V3(1e6f, 0, 0));
    t->boltPath.addSegment(V3(3e6f, 0, 0), V3(1e6f, 0, 0));
    t->activate(7);
  });
  ASSERT_GT(t->boltPath.length, 36.0f * 4097.0f);
  const int32_t uid = t->objectUID;
  h.runFrames(23);
  EXPECT_EQ(h.onServer<QelBase>(uid), nullptr);
  EXPECT_EQ(near->hits.size(), 1u);
  EXPECT_TRUE(far->hits.empty());
  // The client's copy has no path (it was made on the server alone): it
  // strikes all the same, with the flash and without the beams.
  EXPECT_EQ(countOfClass<FlashEffect>(clientGC->effectLayer), 1);
  EXPECT_EQ(countOfClass<ElectroBeam>(clientGC->effectLayer), 0);
}

}  // namespace

}  // namespace ThunderTest

// The spawner pod in a solo game stepped by an eighth of a second: bursts
// from the reserve on the pod's timing, each member starting where the moving
// pod is; the refill rule; empty bursts; the pod's end and what keeps it
// alive; the flash on the client; calls that must not reach a pod; the
// overlay's picture in the program's own data.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "enemies/SpawnerPod.h"
#include "fx/FlashEffect.h"
#include "fx/SmokeBurst.h"
#include "gfx/MeshSkin.h"
#include "gfx/Texture.h"
#include "nav/NavGotoPoint.h"
#include "nav/Navigator.h"
#include "object/QelBaseRPC.h"
#include "world/HitSphere.h"
#include "rpc/SpawnerPodRPCTable.h"
#include "MorblingGame.h"
#include "game/ProgramDataFixture.h"

namespace SpawnerPodTest {

namespace {

constexpr double kStep = 1.0 / 8.0;

class PodGame : public MorblingGame {
 protected:
  PodGame() : MorblingGame(false, kStep) {}

  // A pod made, constructed and put into play as a wave builds it.
  SpawnerPod* pod(int32_t spawnsPerCycle, int32_t membersPerSpawn, double firstDelay, double cycleDelay,
                  double spawnDelay) {
    SpawnerPod* p = nullptr;
    h.asServer([&] {
      p = new SpawnerPod();
      h.serverRole().registerObject(p);
      p->construct(spawnsPerCycle, membersPerSpawn, firstDelay, cycleDelay, spawnDelay);
      p->sendNetPostReplicate();
      p->sendNetPostReplicateLate();
      gc->enemyLayer->sendAddChild(p);
    });
    return p;
  }
  std::vector<MorblingEnemy*> reserve(SpawnerPod* p, int n) {
    return morblings(n, [&](MorblingEnemy* e) { p->addMember(e); });
  }
  // A straight move of the navigator, started on every side.
  void moveTo(Navigator* navigator, V3 to, float speed) {
    h.asServer([&] {
      auto* move = new NavGotoPoint();
      h.serverRole().registerObject(move);
      RPC_QelBase_netPostReplicate::call(move);
      RPC_QelBase_netPostReplicateLate::call(move);
      move->setup(speed, false, to);
      navigator->startCommand(move);
    });
  }
};

TEST_F(PodGame, BurstsComeOnThePodsTimingAndEachMemberStartsWhereTheMovingPodIs) {
  SpawnerPod* p = pod(3, 1, 3.0, 1.0, 0.25);
  const std::vector<MorblingEnemy*> m = reserve(p, 10);
  h.asServer([&] { p->navigator->setPosition(V3(-200, 0, 0), 0.0f, nullptr); });
  moveTo(p->navigator, V3(200, 100, 0), 50.0f);
  EXPECT_EQ(p->state, SpawnerPod::STATE_RELEASING);
  EXPECT_FALSE(p->bCountsAsEnemy);
  EXPECT_TRUE(p->bCountsForWave);
  // The pod's sphere is its own, not a member.
  ASSERT_EQ(p->hitSpheres.getChildCount(), 1);
  EXPECT_EQ(static_cast<HitSphere*>(static_cast<QelBase*>(p->hitSpheres.pFirstChild))->baseRadius, 35.0f);

  std::vector<double> releases;
  std::vector<int> flashes;
  for (int frame = 1; frame <= 48; ++frame) {
    const int before = p->getChildCount();
    const V3 from = p->navigator->position;
    const float heading = p->navigator->heading;
    h.frame();
    if (p->getChildCount() == before) continue;
    ASSERT_EQ(p->getChildCount(), before + 1);
    releases.push_back(frame * kStep);
    auto* e = static_cast<MorblingEnemy*>(static_cast<QelBase*>(p->pLastChild));
    EXPECT_EQ(e, m[size_t(before)]);
    EXPECT_FALSE(e->bHarmless);
    // The start point travels as 16-bit floats.
    EXPECT_NEAR(e->position.x, from.x, 0.1f);
    EXPECT_NEAR(e->position.y, from.y, 0.1f);
    EXPECT_NEAR(e->navigator->heading, heading, 1e-3f);
    auto* copy = onClient<MorblingEnemy>(e);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), onClient<QelBase>(p));
    EXPECT_EQ(copy->position.x, e->position.x);
    flashes.push_back(countOfClass<FlashEffect>(clientGC->beamLayer));
  }
  EXPECT_EQ(releases, (std::vector<double>{3.0, 3.25, 3.5, 4.5, 4.75, 5.0, 6.0}));
  // The pod moved between the bursts: the members stand apart.
  EXPECT_GT(std::fabs(m[6]->position.x - m[0]->position.x), 100.0f);
  // One flash per burst, on the client only.
  EXPECT_EQ(flashes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(countOfClass<FlashEffect>(gc->beamLayer), 0);
  // Three wait: the reserve counts once for the wave, beside the members.
  EXPECT_EQ(p->reserveContainer.get()->getChildCount(), 3);
  EXPECT_EQ(gc->requiredEnemyCount, 7 + 1 + 1);
}

TEST_F(PodGame, TheRefillRuleReleasesItsTargetThenWaitsUntilNoneIsLeft) {
  SpawnerPod* p = pod(1, 10, kStep, 0.25, 0.25);
  const std::vector<MorblingEnemy*> m = reserve(p, 90);
  h.asServer([&] { p->setSpawnParameters(0, 40); });
  ASSERT_TRUE(h.runUntil([&] { return p->state == SpawnerPod::STATE_WAITING; }, 40));
  EXPECT_EQ(p->getChildCount(), 40);
  EXPECT_EQ(p->remainingToSpawn, 0);
  h.runFrames(20);
  EXPECT_EQ(p->getChildCount(), 40);
  // All but one gone: it still waits.
  for (int i = 0; i < 39; ++i) kill(m[size_t(i)]);
  h.runFrames(8);
  EXPECT_EQ(p->getChildCount(), 1);
  EXPECT_EQ(p->state, SpawnerPod::STATE_WAITING);
  kill(m[39]);
  ASSERT_TRUE(h.runUntil([&] { return p->getChildCount() == 40; }, 40));
  EXPECT_EQ(p->reserveContainer.get()->getChildCount(), 10);
  EXPECT_EQ(p->pFirstChild, m[40]);
  h.runFrames(8);
  EXPECT_EQ(p->getChildCount(), 40);
  EXPECT_EQ(p->state, SpawnerPod::STATE_WAITING);
}

TEST_F(PodGame, AnEmptyReserveSendsNoFlashButTheCountAndTimerGoOn) {
  SpawnerPod* p = pod(2, 3, 0.25, 1.0, 0.5);
  // Two path commands: the running one does not count, the queued one keeps
  // the empty pod alive.
  h.asServer([&] { p->navigator->setPosition(V3(0, 0, 0), 0.0f, nullptr); });
  moveTo(p->navigator, V3(10, 0, 0), 10.0f);
  moveTo(p->navigator, V3(10, 400, 0), 100.0f);
  const int32_t uid = p->objectUID;
  h.runFrames(2);
  EXPECT_EQ(p->spawnCount, 1);
  EXPECT_EQ(p->spawnTimer, 0.5);
  h.runFrames(4);
  EXPECT_EQ(p->spawnCount, 0);
  EXPECT_EQ(p->spawnTimer, 1.0);
  EXPECT_EQ(countOfClass<FlashEffect>(clientGC->beamLayer), 0);
  // Alive and counted for the wave while the first move runs.
  EXPECT_EQ(gc->requiredEnemyCount, 1);
  EXPECT_FALSE(p->isEmpty());
  // Once the last command runs, nothing is queued: the pod ends.
  ASSERT_TRUE(h.runUntil([&] { return h.onServer<QelBase>(uid) == nullptr; }, 24));
  h.runFrames(2);
  EXPECT_EQ(h.onClient<QelBase>(0, uid), nullptr);
}

TEST_F(PodGame, AnOptionalPodIsNeverEmptyAndAPodWithoutLimitsStaysReleasing) {
  SpawnerPod* p = pod(1, 2, kStep, kStep, kStep);
  reserve(p, 3);
  h.asServer([&] { p->setOptional(); });
  h.runFrames(4);
  EXPECT_EQ(p->getChildCount(), 3);
  for (QelBase* e = static_cast<QelBase*>(p->pFirstChild); e; e = static_cast<QelBase*>(e->pNext))
    kill(static_cast<Enemy*>(e));
  h.runFrames(3);
  EXPECT_EQ(p->getChildCount(), 0);
  EXPECT_FALSE(p->isEmpty());
  EXPECT_EQ(p->state, SpawnerPod::STATE_RELEASING);
  EXPECT_EQ(p->remainingToSpawn, 999 - 3);
  // With nothing left to count for the wave it vanishes as an optional enemy
  // does: green smoke on the client only.
  const int32_t uid = p->objectUID;
  const int smokeBefore = countOfClass<SmokeBurst>(clientGC->effectLayer);
  ASSERT_TRUE(h.runUntil([&] { return h.onServer<QelBase>(uid) == nullptr; }, 40));
  h.frame();
  EXPECT_EQ(countOfClass<SmokeBurst>(clientGC->effectLayer), smokeBefore + 1);
  EXPECT_EQ(countOfClass<SmokeBurst>(gc->effectLayer), 0);
}

TEST_F(PodGame, TheOverlayRipplesOnTheClientAlone) {
  SpawnerPod* p = pod(1, 1, 10.0, 10.0, 10.0);
  // A waiting member keeps the pod alive.
  reserve(p, 1);
  h.runFrames(2);
  auto* copy = onClient<SpawnerPod>(p);
  ASSERT_NE(copy, nullptr);
  MeshSkin* mesh = copy->overlayMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->knotsX, SpawnerPod::kOverlayKnots);
  EXPECT_EQ(mesh->knotsY, SpawnerPod::kOverlayKnots);
  EXPECT_TRUE(copy->meshOverlay.bDecoration);
  // The rest grid stays as it was frozen; the drawn knots move with time.
  const float corner = mesh->knot(1, 1).x;
  h.frame();
  const float next = mesh->knot(1, 1).x;
  EXPECT_NE(corner, next);
  MeshSkin* serverMesh = p->overlayMesh();
  ASSERT_NE(serverMesh, nullptr);
  const float rest = serverMesh->knot(1, 1).x;
  h.frame();
  EXPECT_EQ(serverMesh->knot(1, 1).x, rest);
  // The overlay follows the pod.
  const V3 overlayBefore = copy->meshOverlay.xform.getTranslation(), podBefore = copy->xform.getTranslation();
  h.asServer([&] { p->navigator->setPosition(V3(120, 40, 0), 0.0f, nullptr); });
  h.frame();
  const V3 overlayMoved = copy->meshOverlay.xform.getTranslation() - overlayBefore;
  const V3 podMoved = copy->xform.getTranslation() - podBefore;
  EXPECT_GT(podMoved.x, 100.0f);
  EXPECT_NEAR(overlayMoved.x, podMoved.x, 1e-3f);
  EXPECT_NEAR(overlayMoved.y, podMoved.y, 1e-3f);
}

TEST_F(PodGame, MembersBeforeTheConstructAndAPeersBadDelaysAreRefused) {
  SpawnerPod* p = nullptr;
  h.asServer([&] {
    p = new SpawnerPod();
    h.serverRole().registerObject(p);
    gc->enemyLayer->sendAddChild(p);
  });
  morblings(1, [&](MorblingEnemy* e) {
    p->addMember(e);
    EXPECT_EQ(e->getParent(), nullptr);
    EXPECT_FALSE(e->bHarmless);
    e->release();
  });
  EXPECT_EQ(p->reserveContainer.get(), nullptr);
  h.frame();
  auto* copy = onClient<SpawnerPod>(p);
  ASSERT_NE(copy, nullptr);
  // A construct that reaches the client alone, with a delay it must refuse
  // (the 16-bit floats of the wire carry no infinity).
  for (int which = 0; which < 3; ++which) {
    h.asServer([&] {
      double delays[3] = {1.0, 1.0, 1.0};
      delays[which] = -0.5;
      RPC_SpawnerPod_construct call;
      call.target = p;
      call.args = RPC_SpawnerPod_construct::Arguments(delays[0], delays[1], delays[2], 1, 1);
      h.serverRole().sendRPC(call);
    });
    h.frame();
    EXPECT_EQ(copy->reserveContainer.get(), nullptr);
    EXPECT_EQ(copy->cycleDelay, 0.0);
  }
}

// Over the program's generated data: the pod's sheet has the overlay's
// picture as its second skin, so that the pod has its rippling overlay.
using PodOverTheProgramsData = programdata::ProgramDataTest;

TEST_F(PodOverTheProgramsData, ThePodsOverlayIsTheSheetsSecondSkin) {
  auto* sheet = dynamic_cast<Texture*>(qel->pResourceManager->find(false, u"spawner"));
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->skins.size(), 2u);
  SpawnerPod pod;
  EXPECT_EQ(pod.pSkin, sheet->skins[0]);
  MeshSkin* mesh = pod.overlayMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->pTexture, sheet);
  EXPECT_EQ(mesh->gridWidth, sheet->skins[1]->width);
}

}  // namespace

}  // namespace SpawnerPodTest

// The gun satellites' shots in a solo game among Morblets and their bolts,
// launched on the server as a satellite fires them, the client compared with
// the server field by field after every net tick: puffs that burn bolts and
// scorch a Morblet, a glop that bursts into a shockwave and a rocket whose
// impact clears every enemy shot on both sides.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "bullets/BulletBolt.h"
#include "bullets/BulletFlamethrower.h"
#include "bullets/BulletFluGlop.h"
#include "bullets/BulletRocket.h"
#include "enemies/Morblet.h"
#include "enemies/Shockwave.h"
#include "fx/EffectHooks.h"
#include "fx/MeshRenderable.h"
#include "object/QelCore.h"
#include "HazardGame.h"

namespace SatelliteShotsLockstepTest {

namespace {

constexpr float kPi = 3.1415927f;

using hazardtest::childrenOf;

class SatelliteShotsLockstep : public hazardtest::HazardGame {
 protected:
  // The firer's sequence: a new shot registered, put into the players' shot
  // layer, launched, then the two post-spawn notifications. A satellite fires
  // in the server's next frame, after the shot layer ticked: the server's
  // copy takes that frame as its launch frame, as the client's copy does.
  template <class T>
  T* fire(const std::function<void(T&, PlayerInfo*)>& launch) {
    T* b = nullptr;
    h.asServer([&] {
      b = new T();
      h.serverRole().registerObject(b);
      server->playerBulletLayer->sendAddChild(b);
      launch(*b, firstPlayer());
      b->sendNetPostReplicate();
      b->sendNetPostReplicateLate();
      b->launchFrame = qelCore->frameNumber + 1;
    });
    return b;
  }
  // A standing bolt of the enemies' at the point.
  void bolt(V3 at) {
    h.asServer([&] {
      auto* b = new BulletBolt4();
      h.serverRole().registerObject(b);
      b->launch(at, kPi, 0, 1, 0xFFFFFFFF);
      b->sendNetPostReplicate();
      b->sendNetPostReplicateLate();
      server->enemyBulletLayer->sendAddChild(b);
    });
  }
  int bothBolts(int side) {
    return childrenOf<BulletBolt>(side == 0 ? server->enemyBulletLayer : client->enemyBulletLayer);
  }
  // The client's rings of that colour (whatever their fading alpha).
  int ringsOf(UColor colour) {
    int n = 0;
    for (ChildIterator it(client->effectLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* ring = dynamic_cast<MeshRenderable*>(it.get<QelBase>()))
        n += (ring->color & 0x00FFFFFFu) == (colour & 0x00FFFFFFu) ? 1 : 0;
    return n;
  }
};

TEST_F(SatelliteShotsLockstep, PuffsAGlopAndARocketAmongMorbletsAndTheirBoltsRunAlike) {
  // The rings are the client's own looks in its effect layer; at detail 0
  // the bolts' and Morblets' other looks stay out of the compared state too.
  const auto previousDetail = EffectHooks::detailSetting;
  EffectHooks::detailSetting = [] { return 0; };
  Morblet* scorched = spawn<Morblet>([](Morblet& m) { m.construct(); }, V3(-200.0f, 0.0f, 0.0f));
  Morblet* glopped = spawn<Morblet>([](Morblet& m) { m.construct(); }, V3(0.0f, 150.0f, 0.0f));
  // Beyond the glop's shockwave.
  Morblet* rocketed = spawn<Morblet>([](Morblet& m) { m.construct(); }, V3(350.0f, -50.0f, 0.0f));
  for (Morblet* m : {scorched, glopped, rocketed}) m->minFireSeparation = m->maxFireSeparation = 1000.0;
  // Bolts along the puffs' sweep, and others far from it.
  for (int i = 0; i < 4; ++i) bolt(V3(-400.0f + 50.0f * float(i), -100.0f, 0.0f));
  for (int i = 0; i < 3; ++i) bolt(V3(300.0f, -200.0f + 40.0f * float(i), 0.0f));
  ASSERT_FALSE(h.runFrames(5)) << h.firstDifference.describe();
  ASSERT_EQ(bothBolts(1), 7);

  // Two puffs along the row of bolts, one at the first Morblet.
  fire<BulletFlamethrower>([](BulletFlamethrower& p, PlayerInfo* o) { p.launch(o, -450, -100, 0, 0); });
  fire<BulletFlamethrower>([](BulletFlamethrower& p, PlayerInfo* o) { p.launch(o, -450, -95, 0, 0.05f); });
  const int32_t scorchedUid = scorched->objectUID, health = scorched->health;
  fire<BulletFlamethrower>([](BulletFlamethrower& p, PlayerInfo* o) { p.launch(o, -350, 0, 0, 0); });
  ASSERT_FALSE(h.runFrames(40)) << h.firstDifference.describe();
  EXPECT_EQ(bothBolts(0), 3);
  EXPECT_EQ(bothBolts(1), 3);
  const Morblet* burnt = h.onServer<Morblet>(scorchedUid);
  EXPECT_TRUE(!burnt || burnt->health < health);
  EXPECT_EQ(childrenOf<BulletFlamethrower>(server->playerBulletLayer), 0);
  EXPECT_EQ(childrenOf<BulletFlamethrower>(client->playerBulletLayer), 0);

  // The glop from below at the second Morblet: its shockwave goes out.
  fire<BulletFluGlop>([](BulletFluGlop& g, PlayerInfo* o) { g.launch(o, 0, -150, 0, kPi / 2, 256); });
  ASSERT_FALSE(h.runFrames(90)) << h.firstDifference.describe();
  EXPECT_EQ(childrenOf<BulletFluGlop>(server->playerBulletLayer), 0);
  EXPECT_EQ(childrenOf<BulletFluGlop>(client->playerBulletLayer), 0);
  EXPECT_EQ(ringsOf(BulletFluGlop::kRingColour), 1);
  EXPECT_EQ(childrenOf<MeshRenderable>(server->effectLayer), 0);
  EXPECT_GE(childrenOf<Shockwave>(server->playerBulletLayer), 1);

  // The rocket at the third Morblet: every bolt goes on both sides.
  ASSERT_EQ(bothBolts(1), 3);
  fire<BulletRocket>([](BulletRocket& r, PlayerInfo* o) { r.launch(o, 350, -250, 0, kPi / 2, 100); });
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  ASSERT_EQ(childrenOf<BulletRocket>(client->playerBulletLayer), 1);
  bool bImpact = false;
  for (int i = 0; i < 300 && !bImpact; ++i) {
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    bImpact = childrenOf<BulletRocket>(server->playerBulletLayer) == 0;
  }
  ASSERT_TRUE(bImpact);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(childrenOf<BulletRocket>(client->playerBulletLayer), 0);
  EXPECT_EQ(server->enemyBulletLayer->getChildCount(), 0);
  EXPECT_EQ(client->enemyBulletLayer->getChildCount(), 0);
  for (const BulletRocket::Ring& ring : BulletRocket::kRings) EXPECT_EQ(ringsOf(ring.colour), 1);
  ASSERT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
  ASSERT_FALSE(h.compare()) << h.compare().describe();
  EffectHooks::detailSetting = previousDetail;
}

TEST_F(SatelliteShotsLockstep, AnOwnerlessRocketClearsTheEnemyShotsAndReleasesNoShockwave) {
  spawn<Morblet>([](Morblet& m) { m.construct(); }, V3(0.0f, 150.0f, 0.0f));
  for (int i = 0; i < 3; ++i) bolt(V3(-300.0f + 100.0f * float(i), -250.0f, 0.0f));
  ASSERT_FALSE(h.runFrames(5)) << h.firstDifference.describe();
  fire<BulletRocket>([](BulletRocket& r, PlayerInfo*) { r.launch(nullptr, 0, -100, 0, kPi / 2, 400); });
  ASSERT_FALSE(h.runFrames(60)) << h.firstDifference.describe();
  EXPECT_EQ(childrenOf<BulletRocket>(server->playerBulletLayer), 0);
  EXPECT_EQ(server->enemyBulletLayer->getChildCount(), 0);
  EXPECT_EQ(client->enemyBulletLayer->getChildCount(), 0);
  EXPECT_EQ(childrenOf<Shockwave>(server->playerBulletLayer), 0);
  EXPECT_EQ(childrenOf<Shockwave>(client->playerBulletLayer), 0);
}

}  // namespace

}  // namespace SatelliteShotsLockstepTest

// Obstacles and barriers in a running game with a client, in lockstep: the
// construct call's 16-bit values give every side one health and one bend, a
// linked obstacle vanishes on the server tick after its object goes (smoke on
// the client, the wave's full-kill bonus lost everywhere) while an unlinked
// one stays, stage changes and kills show their effects on the client only,
// the client places the LEDs at the body's origin turned to the arc's centre,
// and plain obstacles made by class draw and place nothing.
#include <gtest/gtest.h>

#include <cstdint>

#include "enemies/Barrier5.h"
#include "enemies/Barrier5_0.h"
#include "enemies/Barrier5_3.h"
#include "enemies/BarrierSphere.h"
#include "fx/ParticleGroup.h"
#include "gfx/Skin.h"
#include "gfx/StretchQuad.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "rpc/Barrier5RPCTable.h"
#include "rpc/DamageStageObstacleRPCTable.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/Wave.h"

namespace BarrierLockstepTest {

// Runs a server and one client through the same frames and checks obstacles on both sides. The
// fixture starts the harness, keeps the two worlds, makes objects on the server with spawn() and
// finds their counterparts on the client by objectUID with copyOf(). A check changes something
// inside asServer, lets runFrames carry it over and then reads both sides. runFrames answers with
// the first difference between the sides, so ASSERT_FALSE on it stops a check at the frame where
// they part.
constexpr float kPi = 3.1415927f;

// The cast also counts classes derived from ParticleGroup, and hidden children are included.
// Effects of another class in the same layer add nothing, which is why a barrier's smoke burst
// does not show in the count.
int particleGroupsIn(QelBase* layer) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    n += dynamic_cast<ParticleGroup*>(it.get<QelBase>()) ? 1 : 0;
  return n;
}

class BarrierLockstep : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start();
    ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
    server = h.serverRoot()->getGameWorld();
    client = h.clientRoot(0)->getGameWorld();
    ASSERT_TRUE(server && client);
  }

  // The creator's steps on the server: made, registered, the construct step,
  // the post-replication calls, into the enemy layer; placed at the point.
  template <class T, class Construct>
  T* spawn(Construct&& construct, V3 at = V3(0.0f, 100.0f, 0.0f), float heading = 0.0f) {
    // The second step runs after construct, so the navigator is looked at once the object is
    // built; an object without one stays where it was made.
    return h.createOnServer<T>(construct, [&](T* o) {
      server->enemyLayer->sendAddChild(o);
      if (o->navigator) o->navigator->setPosition(at, heading, nullptr);
    });
  }
  template <class T>
  T* spawnKind(QelBase* linked, float factor, float newScale, float arc, float offset) {
    return spawn<T>([&](T& o) { o.construct(linked, factor, newScale, arc, offset); });
  }
  // Reads objectUID from the server's object, so that object must still exist; where it may be
  // gone, use a UID saved earlier. The result is null when the client has no such object.
  template <class T>
  T* copyOf(T* o) {
    return h.onClient<T>(0, o->objectUID);
  }

  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = 1.0 / 60}};
  GameWorld* server = nullptr;
  GameWorld* client = nullptr;
};

TEST_F(BarrierLockstep, EverySideBuildsFromTheValuesTheConstructCallCarries) {
  // Unrounded, 6000 health times 0.3 would be 1800. The factor the call carries is slightly below
  // 0.3 and gives 1798, so the server too has to build from the carried value to agree with the
  // client.
  BarrierSphere* s = spawnKind<BarrierSphere>(nullptr, 0.3f, 1.0f, kPi / 8.0f, 0.0f);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  BarrierSphere* copy = copyOf(s);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(s->maxHealth, 1798);
  EXPECT_EQ(copy->maxHealth, 1798);
  EXPECT_EQ(copy->health, s->health);
  EXPECT_EQ(copy->arcAngle, s->arcAngle);
  auto* quad = dynamic_cast<StretchQuad*>(s->pSkin);
  auto* copyQuad = dynamic_cast<StretchQuad*>(copy->pSkin);
  ASSERT_TRUE(quad && copyQuad);
  EXPECT_EQ(copyQuad->bend, quad->bend);
  // The two bends would also be equal if both sides used the unrounded arc; this inequality rules
  // that out.
  EXPECT_NE(quad->bend, kPi / 8.0f) << "rounded to 16 bits";
}

TEST_F(BarrierLockstep, ALinkedObstacleVanishesOnTheTickAfterItsObjectGoesAndAnUnlinkedOneStays) {
  // The wave whose bonus a vanish costs.
  ASSERT_TRUE(h.runUntil([&] { return server->getCurrentWave() && client->getCurrentWave(); }, 600));
  GameObject* owner = nullptr;
  h.asServer([&] {
    owner = new GameObject();
    h.serverRole().registerObject(owner);
    owner->sendNetPostReplicate();
    owner->sendNetPostReplicateLate();
    server->enemyLayer->sendAddChild(owner);
  });
  BarrierSphere* linked = spawnKind<BarrierSphere>(owner, 1.0f, 1.0f, 0.0f, 0.0f);
  BarrierSphere* loose = spawnKind<BarrierSphere>(nullptr, 1.0f, 1.0f, 0.0f, 0.0f);
  // Saved now because linked goes away in the loop below and its objectUID can no longer be read
  // then.
  const int32_t linkedUID = linked->objectUID, looseUID = loose->objectUID;
  ASSERT_FALSE(h.runFrames(60)) << h.firstDifference.describe();
  ASSERT_NE(copyOf(linked), nullptr);
  EXPECT_TRUE(copyOf(linked)->bLinked);
  EXPECT_FALSE(copyOf(loose)->bLinked);
  EXPECT_FALSE(linked->bDead);
  Wave* serverWave = server->getCurrentWave();
  Wave* clientWave = client->getCurrentWave();
  ASSERT_TRUE(serverWave && clientWave);
  // The sixty frames before may have set the flags. Clearing both here means that a true value
  // further down stems from the frames after the owner's death.
  serverWave->bEnemyEscaped = clientWave->bEnemyEscaped = false;

  const int smokeBefore = particleGroupsIn(client->effectLayer);
  h.asServer([&] { owner->bDead = true; });
  int frames = 0;
  // The limit of 30 merely ends the loop if the client's copy stays; the bound that matters is the
  // check for at most 3 frames.
  while (h.onClient<QelBase>(0, linkedUID) && frames < 30) {
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    ++frames;
  }
  EXPECT_LE(frames, 3);
  EXPECT_EQ(h.onServer<QelBase>(linkedUID), nullptr);
  EXPECT_EQ(h.onClient<QelBase>(0, linkedUID), nullptr);
  EXPECT_TRUE(serverWave->bEnemyEscaped);
  EXPECT_TRUE(clientWave->bEnemyEscaped);
  EXPECT_EQ(particleGroupsIn(client->effectLayer), smokeBefore + 1) << "the smoke";
  EXPECT_EQ(particleGroupsIn(server->effectLayer), 0);

  // 300 frames of 1/60 are five seconds, time enough to show that an obstacle made with a null
  // link is not taken for one whose object has gone.
  ASSERT_FALSE(h.runFrames(300)) << h.firstDifference.describe();
  ASSERT_NE(h.onServer<BarrierSphere>(looseUID), nullptr);
  EXPECT_FALSE(h.onServer<BarrierSphere>(looseUID)->bDead);
  EXPECT_NE(h.onClient<BarrierSphere>(0, looseUID), nullptr);
}

TEST_F(BarrierLockstep, StageChangesAndTheKillShowTheirEffectsOnTheClientOnly) {
  BarrierSphere* s = spawnKind<BarrierSphere>(nullptr, 1.0f, 1.0f, 0.0f, 0.0f);
  Barrier5_0* b = spawnKind<Barrier5_0>(nullptr, 1.0f, 1.0f, 0.0f, 0.0f);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  // Gives the number of groups that one hit adds on the client within a single frame. The frame
  // check inside is an EXPECT because ASSERT returns without a value, which a lambda returning an
  // int cannot do.
  const auto hitAndCount = [&](Enemy* e, int32_t amount) {
    const int before = particleGroupsIn(client->effectLayer);
    // Damage without a bullet: the call that every side runs.
    h.asServer([&] {
      ChildIterator(&e->hitSpheres).get<HitSphere>()->damageOwner(nullptr, amount, 0, false, e->position.x,
                                                                  e->position.y, 0.0f);
    });
    EXPECT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    EXPECT_EQ(particleGroupsIn(server->effectLayer), 0);
    return particleGroupsIn(client->effectLayer) - before;
  };
  EXPECT_EQ(hitAndCount(s, 100), 0) << "no new stage";
  // The sphere's 6000 health has three stages of 2000. The first hit left 5900, still stage 0;
  // 1900 more leaves exactly 4000, where stage 1 begins.
  EXPECT_EQ(hitAndCount(s, 1900), 2) << "sparks and debris";
  EXPECT_EQ(copyOf(s)->damageStage, 1);
  EXPECT_EQ(hitAndCount(s, 100000), 2) << "sparks and the explosion";
  EXPECT_EQ(hitAndCount(b, 100000), 1) << "sparks; the smoke burst is no particle group";
}

TEST_F(BarrierLockstep, TheClientPlacesTheLedsAtTheBodysOriginTurnedToTheArcsCentre) {
  const float arc = kPi / 8.0f, offset = 0.5f;
  Barrier5* kinds[] = {spawnKind<Barrier5_0>(nullptr, 1.0f, 1.5f, arc, offset),
                       spawnKind<Barrier5_3>(nullptr, 1.0f, 1.5f, arc, offset)};
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  for (Barrier5* b : kinds) {
    Barrier5* copy = copyOf(b);
    ASSERT_NE(copy, nullptr);
    SCOPED_TRACE(copy->ledScale);
    EXPECT_FLOAT_EQ(copy->leds.rotation.z, copy->rotation.z + copy->arcAngle * 0.5f);
    // The arc cancels out. At heading 0 the body stands at pi/2 + 0.5 - pi/16, about 1.874, and
    // adding half the arc, pi/16, brings the LEDs to pi/2 + 0.5, about 2.071.
    EXPECT_FLOAT_EQ(copy->leds.rotation.z, kPi / 2.0f + offset);
    EXPECT_EQ(copy->leds.scale, copy->scale * copy->ledScale);
    EXPECT_EQ(copy->leds.position, copy->local2world(copy->bodySkin->origin));
    EXPECT_EQ(copy->leds.pSkin, b->leds.pSkin);
    EXPECT_EQ(copy->leds.color, 0xFF00FF00u);
    EXPECT_EQ(b->leds.position, V3()) << "the server places no LEDs";
  }
  EXPECT_EQ(copyOf(kinds[0])->ledScale, 0.75f);
  EXPECT_EQ(copyOf(kinds[1])->ledScale, 1.0f);
}

TEST_F(BarrierLockstep, PlainObstaclesMadeByClassDrawNothingAndPlaceNoLeds) {
  auto* obstacle = spawn<DamageStageObstacle>([](DamageStageObstacle& o) {
    // The arc of 0.25 is not zero, so the call asks for a bent body although these classes have no
    // skin to bend; construct has to cope with that.
    RPC_DamageStageObstacle_construct::call(&o, nullptr, 1.0f, 1.0f, 0.25f, 0.0f);
  });
  auto* barrier = spawn<Barrier5>([](Barrier5& o) { RPC_Barrier5_construct::call(&o, nullptr, 1.0f, 1.0f, 0.25f, 0.0f); });
  ASSERT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
  DamageStageObstacle* obstacleCopy = copyOf(obstacle);
  Barrier5* barrierCopy = copyOf(barrier);
  ASSERT_TRUE(obstacleCopy && barrierCopy);
  EXPECT_EQ(obstacleCopy->pSkin, nullptr);
  EXPECT_EQ(barrierCopy->pSkin, nullptr);
  EXPECT_EQ(barrierCopy->leds.pSkin, nullptr);
  EXPECT_EQ(barrierCopy->leds.position, V3());
  // No value is checked here: the point is that render() gets through on a client while pSkin is
  // null.
  h.asClient(0, [&] {
    obstacleCopy->render();
    barrierCopy->render();
  });
}

}  // namespace BarrierLockstepTest

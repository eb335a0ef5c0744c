// The volleys of the weapon types whose shots follow the shot counter or
// stand in walls: each level's shots with their classes, their starts in the
// ship's frame and their headings, over four volleys from a new weapon, built
// alike by the fire call on the server and its client, with the kick and
// the count, and no object announced to the client; the photon swarm's
// courses drawn from the session's generator alike on both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <numbers>
#include <string>
#include <vector>

#include "bullets/Bullet.h"
#include "bullets/BulletFast.h"
#include "bullets/BulletFork.h"
#include "bullets/BulletGatling.h"
#include "bullets/BulletMachineGun.h"
#include "bullets/BulletSwarm.h"
#include "nav/BezierPathSegment.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "rpc/SwarmRPCTable.h"
#include "bullets/BulletNeutron.h"
#include "fx/EffectHooks.h"
#include "fx/FlashEffect.h"
#include "net/NetConnection.h"
#include "object/RPCCall.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/InTick.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/SturdyTarget.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponTypeInfo.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/ProfileData.h"
#include "SoloShipSession.h"

namespace VolleyCountersTest {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// One expected shot: its class, its start in the ship's frame and its
// heading minus the ship's.
struct Expected {
  const ClassInfo* cls;
  float forward, across, turn;
};
using Volley = std::vector<Expected>;

// A pair whose plus member sits at +across and turns by +turn; the minus
// member first unless bPlusFirst.
void pair(Volley& v, const ClassInfo* cls, float forward, float across, float turn = 0.0f, bool bPlusFirst = false) {
  const Expected plus{cls, forward, across, turn}, minus{cls, forward, -across, -turn};
  if (bPlusFirst) {
    v.push_back(plus);
    v.push_back(minus);
  } else {
    v.push_back(minus);
    v.push_back(plus);
  }
}

// The neutron gun's wall by level (the counter takes no part).
Volley neutronVolley(int32_t level, int32_t) {
  const ClassInfo *Ne = BulletNeutron::staticClass(), *Ne1 = BulletNeutron1::staticClass(),
                  *Ne2 = BulletNeutron2::staticClass();
  Volley v;
  if (level < 0) return v;
  if (level == 0) return {{Ne, 0, 0, 0}};
  if (level == 1) return {{Ne1, 0, 0, 0}};
  if (level == 2) {
    pair(v, Ne, -5, 10);
    return v;
  }
  if (level == 3) {
    v.push_back({Ne1, 0, 0, 0});
    pair(v, Ne, -5, 14);
    return v;
  }
  // 10 to 19, and from 20 the wide outer pair in place of the outer pair.
  v.push_back({Ne2, 5, 0, 0});
  pair(v, Ne2, -5, 14);
  if (level < 20) pair(v, Ne1, -10, 24);
  else pair(v, Ne2, -10, 26);
  return v;
}

// The utensil poker's fan by level and counter: every pair opens by the
// spread step (0, 1, 2, 1) times its unit; the single fork of level 0 wobbles
// by -1, 0, +1, 0 times pi / 64.
Volley utensilVolley(int32_t level, int32_t n) {
  const ClassInfo *F = BulletFork::staticClass(), *F1 = BulletFork1::staticClass();
  constexpr float kSpread[4] = {0, 1, 2, 1}, kWobble[4] = {-1, 0, 1, 0};
  const float k = kSpread[n % 4], w = kWobble[n % 4];
  Volley v;
  if (level < 0) return v;
  if (level == 0) return {{F, 0, 0, w * kPi / 64}};
  if (level == 1) {
    pair(v, F, 0, 7, k * kPi / 64);
    return v;
  }
  if (level <= 3) {
    v.push_back({F, 0, 0, 0});
    pair(v, F, -5, 10, k * (level == 2 ? kPi / 64 : kPi / 32));
    return v;
  }
  v.push_back({F1, 0, 0, 0});
  pair(v, F1, -5, 10, k * kPi / 32);
  pair(v, F1, -10, 20, k * kPi / 16);
  if (level >= 20) pair(v, F, -15, 30, k * 3 * kPi / 32);
  return v;
}

// The railgun's guns by level and counter: the pairs plus gun first, 2
// closer on even volleys and 2 wider on odd ones.
Volley railgunVolley(int32_t level, int32_t n) {
  const ClassInfo *M1 = BulletMachineGun1::staticClass(), *M2 = BulletMachineGun2::staticClass(),
                  *M3 = BulletMachineGun3::staticClass();
  const float s = n % 2 == 0 ? -1.0f : 1.0f, front = 10 + 2 * s, rear = 18 + 2 * s;
  if (level < 0) return {};
  if (level == 0) return {{M1, 15, 0, 0}};
  if (level == 1) return {{M1, 10, front, 0}, {M1, 10, -front, 0}};
  if (level == 2) return {{M1, 15, 0, 0}, {M1, -15, rear, 0}, {M1, -15, -rear, 0}};
  if (level == 3) return {{M1, 10, front, 0}, {M1, 10, -front, 0}, {M1, -15, rear, 0}, {M1, -15, -rear, 0}};
  if (level == 10) return {{M3, 10, front, 0}, {M3, 10, -front, 0}, {M3, -15, rear, 0}, {M2, -15, -rear, 0}};
  Volley v = {{M3, 10, front, 0}, {M3, 10, -front, 0}, {M3, -15, rear, 0}, {M3, -15, -rear, 0}};
  if (level >= 20) v.insert(v.begin(), {M3, 15, 0, 0});
  return v;
}

// The chaingun's barrels by level and counter: the single barrel at +10 and
// -10 by turns, the pairs 2 closer on even volleys and 2 wider on odd ones,
// the centre barrel stepping +2, 0, -2, 0; every bolt along the heading.
Volley vulcanVolley(int32_t level, int32_t n) {
  const ClassInfo *G = BulletGatling::staticClass(), *G2 = BulletGatling2::staticClass();
  const float s = n % 2 == 0 ? -1.0f : 1.0f, front = 10 + 2 * s, rear = 18 + 2 * s;
  constexpr float kWobble[4] = {-1, 0, 1, 0};
  const Expected centre{G, 10, -2 * kWobble[n % 4], 0};
  if (level < 0) return {};
  if (level == 0) return {{G, 10, -10 * s, 0}};
  if (level == 1) return {{G, 10, front, 0}, {G, 10, -front, 0}};
  if (level == 2) return {centre, {G, 10, front, 0}, {G, 10, -front, 0}};
  if (level == 3) return {{G, 10, front, 0}, {G, 10, -front, 0}, {G, -15, rear, 0}, {G, -15, -rear, 0}};
  Volley v = {{G2, 10, front, 0}, {G2, 10, -front, 0}, {G2, -15, rear, 0}, {G2, -15, -rear, 0}};
  if (level >= 20) v.push_back({G2, 10, centre.across, 0});
  return v;
}

// The photon swarm's four photons: the strong ones from 20, else the weak
// (below 0 too), in a row 20 behind from -20 to +20 across, along the heading.
Volley swarmVolley(int32_t level, int32_t) {
  const ClassInfo* s = level >= 20 ? BulletSwarm2::staticClass() : BulletSwarm1::staticClass();
  return {{s, -20, -20, 0}, {s, -20, -20.0f / 3, 0}, {s, -20, 20.0f / 3, 0}, {s, -20, 20, 0}};
}

struct VolleySession : SoloShipSession {
  // Where a shot was launched: a photon's place waits for its first step.
  static V3 startOf(Bullet* b) {
    if (auto* photon = dynamic_cast<BulletSwarm*>(b)) return photon->launchPosition;
    return b->position;
  }
  // The spawn commands the server has written so far.
  int32_t spawnsSent() {
    NetConnection* connection = h.serverRole().connection;
    if (!connection) {
      ADD_FAILURE() << "no connection";
      return -1;
    }
    const int32_t current = connection->currentStats().commandCounts[0];
    return connection->statsTotal.commandCounts[0] + current;
  }

  // For each level: a new weapon of the type, four volleys at the counter's
  // values 0 to 3 in one frame, each shot checked against the expected
  // volley, then the same shots under the same UIDs on the client.
  template <class Expect>
  void checkVolleys(int32_t type, float kick, bool bCounts, Expect&& expect, float speed = 0.0f) {
    const V3 at{-30.0f, -60.0f, 0.0f};
    const float a = Wire::float16Value(0.4f);
    for (int32_t level : {-1, 0, 1, 2, 3, 10, 11, 19, 20}) {
      SCOPED_TRACE(level);
      h.asServer([&] { ship->setWeapon(type, level); });
      ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
      ASSERT_EQ(serverWeapon()->shotCounter, 0);
      const int32_t spawns = spawnsSent();
      std::vector<std::vector<Bullet*>> volleys;
      std::vector<std::vector<V3>> starts;
      // Fired where the ship fires, after the shot layer's tick.
      h.asServer([&] {
        inTick->step = [&] {
          for (int32_t n = 0; n < 4; ++n) {
          const size_t before = bulletsIn(h.serverRoot()).size();
          serverWeapon()->fireAt(at, a);
          std::vector<Bullet*> shots = bulletsIn(h.serverRoot());
          shots.erase(shots.begin(), shots.begin() + std::ptrdiff_t(before));
          volleys.push_back(shots);
          starts.emplace_back();
          for (Bullet* b : shots) starts.back().push_back(startOf(b));
          }
          kicked = ship->headingOffset.value;
        };
      });
      ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
      EXPECT_EQ(kicked, kick);
      EXPECT_EQ(serverWeapon()->shotCounter, bCounts ? 4 : 0);
      std::vector<std::pair<int32_t, float>> fired;
      for (int32_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        const Volley want = expect(level, n);
        ASSERT_EQ(volleys[n].size(), want.size());
        for (size_t k = 0; k < want.size(); ++k) {
          const Bullet* b = volleys[n][k];
          const V3 d = starts[n][k] - at;
          EXPECT_EQ(b->getClass(), want[k].cls) << k;
          EXPECT_NEAR(d.x * std::cos(a) + d.y * std::sin(a), want[k].forward, 1e-4f) << k;
          EXPECT_NEAR(-d.x * std::sin(a) + d.y * std::cos(a), want[k].across, 1e-4f) << k;
          if (want[k].turn == 0.0f) {
            EXPECT_EQ(b->heading, a) << k;
          } else {
            EXPECT_NEAR(b->heading - a, want[k].turn, 2e-7f) << k;
          }
          if (speed > 0.0f) {
            EXPECT_EQ(dynamic_cast<const BulletFast&>(*b).speed, speed) << k;
          }
          fired.push_back({b->objectUID, b->heading});
        }
      }
      // The client builds them from the calls alone.
      ASSERT_FALSE(h.runFrames(4)) << h.firstDifference.describe();
      EXPECT_EQ(spawnsSent(), spawns);
      EXPECT_EQ(h.clientRole(0).nextObjectUID, h.serverRole().nextObjectUID);
      EXPECT_EQ(clientWeapon()->shotCounter, serverWeapon()->shotCounter);
      for (const auto& [uid, heading] : fired) {
        const Bullet* server = h.onServer<Bullet>(uid);
        const Bullet* client = h.onClient<Bullet>(0, uid);
        if (!server) continue;  // gone already on both sides (the world comparison holds)
        ASSERT_NE(client, nullptr) << uid;
        EXPECT_EQ(client->getClass(), server->getClass()) << uid;
        EXPECT_EQ(client->heading, heading) << uid;
      }
    }
  }

  float kicked = 0.0f;
};

TEST_F(VolleySession, TheNeutronGunFiresWallsOfParallelBoltsThatGrowToFive) {
  checkVolleys(1, -16.0f, false, neutronVolley);
}

TEST_F(VolleySession, TheUtensilPokersFansOpenAndCloseOverFourVolleys) {
  checkVolleys(6, -16.0f, true, utensilVolley);
}

TEST_F(VolleySession, TheRailgunsPairsAlternateTheirSideDistanceAtThreeThousand) {
  checkVolleys(7, -8.0f, true, railgunVolley, 3000.0f);
}

// The flashes on the beam layer, on the client alone: the railgun's 10 ahead
// of the fire point, the chaingun's on it.
TEST_F(VolleySession, TheRailgunsAndChaingunsFlashesShowOnTheClientEvenBelowLevelZero) {
  auto flashesIn = [](MyRootObject* root) {
    std::vector<FlashEffect*> out;
    for (BasicLink* c = root->getGameWorld()->beamLayer->pFirstChild; c; c = c->pNext)
      if (auto* f = dynamic_cast<FlashEffect*>(static_cast<QelBase*>(c))) out.push_back(f);
    return out;
  };
  const V3 at{20.0f, -50.0f, 0.0f};
  const float a = Wire::float16Value(kPi / 2);
  const struct {
    int32_t type;
    float ahead;
    uint32_t colour;
    float size;
  } guns[] = {{7, 10.0f, 0xFFFFFF80u, 1.0f}, {3, 0.0f, 0xFF0080FFu, 2.0f}};
  for (const auto& gun : guns) {
    for (int32_t level : {-1, 10}) {
      SCOPED_TRACE(testing::Message() << gun.type << " " << level);
      h.asServer([&] { ship->setWeapon(gun.type, level); });
      ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
      h.asServer([&] { inTick->step = [&] { serverWeapon()->fireAt(at, a); }; });
      std::vector<FlashEffect*> shown;
      for (int frames = 0; shown.empty() && frames < 30; ++frames) {
        ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
        EXPECT_TRUE(flashesIn(h.serverRoot()).empty());
        shown = flashesIn(h.clientRoot(0));
      }
      ASSERT_EQ(shown.size(), 1u);
      // Heading up (a is pi / 2 to 16-bit precision).
      EXPECT_NEAR(shown[0]->position.x, at.x + gun.ahead * std::cos(a), 1e-4f);
      EXPECT_NEAR(shown[0]->position.y, at.y + gun.ahead, 1e-4f);
      EXPECT_EQ(shown[0]->color, gun.colour);
      EXPECT_EQ(shown[0]->size, gun.size);
      // A twelfth of a second.
      ASSERT_FALSE(h.runFrames(6)) << h.firstDifference.describe();
      EXPECT_TRUE(flashesIn(h.clientRoot(0)).empty());
    }
  }
}

TEST_F(VolleySession, TheChaingunsBarrelsStepWithTheCounterAndFireAlongTheHeadingAtOneThousand) {
  checkVolleys(3, -8.0f, true, vulcanVolley, 1000.0f);
}

TEST_F(VolleySession, ThePhotonSwarmFiresFourPhotonsAtEveryLevel) {
  checkVolleys(8, -16.0f, false, swarmVolley);
}

// Each photon's course through its start and three points 200, 400 and 600
// ahead of it, scattered sideways by the session's generator: three draws a
// photon, each just before its call, photon by photon.
TEST_F(VolleySession, APhotonVolleyDrawsTwelveSideOffsetsInOrderAndLaysTheSameCoursesOnTheClient) {
  const V3 at{-40.0f, -80.0f, 0.0f};
  const float a = Wire::float16Value(0.6f);
  h.asServer([&] { ship->setWeapon(8, 20); });
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  // The generator draws only inside code that runs on both sides.
  NetRandom expected = h.netRandomState(GameSessionHarness::SERVER);
  std::vector<float> sides;
  h.asServer([&] {
    NetRole& role = h.serverRole();
    const bool bServer = role.bExecutesOnServer, bClient = role.bExecutesOnClient;
    role.bExecutesOnServer = role.bExecutesOnClient = true;
    for (int i = 0; i < 12; ++i) sides.push_back(expected.getF(200.0f) - 100.0f);
    role.bExecutesOnServer = bServer;
    role.bExecutesOnClient = bClient;
  });
  std::vector<Bullet*> shots;
  h.asServer([&] {
    inTick->step = [&] {
      const size_t before = bulletsIn(h.serverRoot()).size();
      serverWeapon()->fireAt(at, a);
      shots = bulletsIn(h.serverRoot());
      shots.erase(shots.begin(), shots.begin() + std::ptrdiff_t(before));
    };
  });
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  const NetRandom after = h.netRandomState(GameSessionHarness::SERVER);
  EXPECT_EQ(std::memcmp(&after, &expected, sizeof(NetRandom)), 0) << "exactly twelve draws";
  ASSERT_EQ(shots.size(), 4u);
  ASSERT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
  for (size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(i);
    auto* shot = static_cast<BulletSwarm*>(shots[i]);
    EXPECT_EQ(shot->speed, 1000.0f);
    EXPECT_EQ(shot->heading, a);
    ASSERT_EQ(shot->course.getSegmentCount(), 3);
    for (int k = 0; k <= 3; ++k) {
      V3 point, tangent;
      shot->course.getVertex(k, &point, &tangent);
      const V3 d = point - shot->launchPosition;
      EXPECT_NEAR(d.x * std::cos(a) + d.y * std::sin(a), 200.0f * float(k), 1e-3f) << k;
      EXPECT_NEAR(-d.x * std::sin(a) + d.y * std::cos(a), k == 0 ? 0.0f : sides[i * 3 + size_t(k) - 1], 1e-3f) << k;
      EXPECT_NEAR(tangent.x, 75.0f * std::cos(a), 1e-4f) << k;
      EXPECT_NEAR(tangent.y, 75.0f * std::sin(a), 1e-4f) << k;
    }
    auto* copy = h.onClient<BulletSwarm>(0, shot->objectUID);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->course.getSegmentCount(), 3);
    for (int k = 0; k < 3; ++k) {
      const BezierPathSegment* mine = shot->course.getSegment(k);
      const BezierPathSegment* theirs = copy->course.getSegment(k);
      EXPECT_EQ(theirs->p0, mine->p0);
      EXPECT_EQ(theirs->p1, mine->p1);
      EXPECT_EQ(theirs->d1, mine->d1);
    }
  }
}

// What a player sees where a photon hits: on the client, at the hit point
// the server found (to the 16-bit precision of the end and impact calls), a
// white flash of
// the photon's head skin at size 1, last in the effect layer, that fades in a
// quarter of a second, at either detail setting; the server shows none.
TEST_F(VolleySession, APhotonsHitFlashesItsHeadOnTheClientForAQuarterOfASecond) {
  const auto flashesIn = [](MyRootObject* root) {
    std::vector<FlashEffect*> out;
    for (BasicLink* c = root->getGameWorld()->effectLayer->pFirstChild; c; c = c->pNext)
      if (auto* f = dynamic_cast<FlashEffect*>(static_cast<QelBase*>(c))) out.push_back(f);
    return out;
  };
  const V3 at{0.0f, -200.0f, 0.0f};
  const float a = Wire::float16Value(kPi / 2);
  // Wide enough across the photons' scatter 150 ahead that every one hits it.
  ASSERT_NE(spawnSturdyTarget(h, V3{0.0f, -50.0f, 0.0f}, 100.0f), nullptr);
  // The detail setting put back however the test ends.
  struct SavedDetail {
    EffectHooks::DetailFunction saved = EffectHooks::detailSetting;
    ~SavedDetail() { EffectHooks::detailSetting = saved; }
  } savedDetail;
  for (int detail : {0, 1}) {
    SCOPED_TRACE(detail);
    static int chosenDetail;
    chosenDetail = detail;
    EffectHooks::detailSetting = [] { return chosenDetail; };
    h.asServer([&] { ship->setWeapon(8, 20); });
    ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
    std::vector<Bullet*> shots;
    h.asServer([&] {
      inTick->step = [&] {
        const size_t before = bulletsIn(h.serverRoot()).size();
        serverWeapon()->fireAt(at, a);
        shots = bulletsIn(h.serverRoot());
        shots.erase(shots.begin(), shots.begin() + std::ptrdiff_t(before));
        inTick->step = nullptr;
      };
    });
    // Until every photon has hit on the server and its impact reached the client.
    std::vector<FlashEffect*> shown;
    for (int frames = 0; shown.size() < 4 && frames < 30; ++frames) {
      ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
      EXPECT_TRUE(flashesIn(h.serverRoot()).empty());
      shown = flashesIn(h.clientRoot(0));
    }
    ASSERT_EQ(shots.size(), 4u);
    ASSERT_EQ(shown.size(), 4u);
    for (FlashEffect* flash : shown) {
      EXPECT_EQ(flash->color, 0xFFFFFFFFu);
      EXPECT_EQ(flash->size, 1.0f);
      EXPECT_EQ(flash->rate, 4.0);
    }
    QelBase* layer = h.clientRoot(0)->getGameWorld()->effectLayer;
    EXPECT_EQ(static_cast<QelBase*>(layer->pLastChild), shown.back());
    // Each at its photon's end on the server's course, with its head's skin.
    for (Bullet* b : shots) {
      auto* shot = static_cast<BulletSwarm*>(b);
      ASSERT_TRUE(shot->bEnded);
      V3 hit;
      shot->course.evaluate(&hit, nullptr, shot->endDistance, false, true);
      auto* copy = h.onClient<BulletSwarm>(0, shot->objectUID);
      ASSERT_NE(copy, nullptr);
      const auto near = std::find_if(shown.begin(), shown.end(), [&](FlashEffect* f) {
        return std::abs(f->position.x - hit.x) < 0.25f && std::abs(f->position.y - hit.y) < 0.25f;
      });
      ASSERT_NE(near, shown.end()) << hit.x << ", " << hit.y;
      EXPECT_EQ((*near)->pSkin, copy->headSprite.pSkin);
      EXPECT_NE((*near)->pSkin, nullptr);
    }
    // A quarter of a second at 1/60: gone within 16 frames.
    ASSERT_FALSE(h.runFrames(16)) << h.firstDifference.describe();
    EXPECT_TRUE(flashesIn(h.clientRoot(0)).empty());
    ASSERT_FALSE(h.runFrames(60)) << h.firstDifference.describe();
  }
}

// A call a server sends that its own side never runs: a negative end is
// refused by the client's photon, which keeps flying and testing nothing of
// its own. (The 16-bit floats of the wire carry no value that is not finite.)
TEST_F(VolleySession, ASwarmShotsNegativeEndFromThePeerIsRefusedByTheClient) {
  h.asServer([&] { ship->setWeapon(8, 0); });
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  std::vector<Bullet*> shots;
  h.asServer([&] {
    inTick->step = [&] {
      serverWeapon()->fireAt(V3{0.0f, -100.0f, 0.0f}, Wire::float16Value(kPi / 2));
      shots = bulletsIn(h.serverRoot());
    };
  });
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  ASSERT_FALSE(shots.empty());
  auto* copy = h.onClient<BulletSwarm>(0, shots.back()->objectUID);
  ASSERT_NE(copy, nullptr);
  // Sent to the client without running on the server.
  auto forge = [&](auto&& call, auto... args) {
    h.asServer([&] {
      call.target = shots.back();
      call.args = typename std::decay_t<decltype(call)>::Arguments(args...);
      h.serverRole().sendRPC(call);
    });
  };
  forge(RPC_BulletSwarm_setEnd(), -5.0f);
  ASSERT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
  EXPECT_FALSE(copy->bEnded);
  EXPECT_EQ(copy->course.getSegmentCount(), 3);
  EXPECT_EQ(copy->speed, 1000.0f);
  EXPECT_TRUE(h.clientRole(0).droppedPeerFault.empty());
}

// A weapon's fire interval and heat per shot at a level.
struct LevelValues {
  int32_t level;
  double interval;
  float heat;
};

// A new weapon of the type set to each level in turn: its interval exactly,
// its heat and the tap interval of 0.15 at every one; the interval it is left
// with after the last.
double intervalAfterLevels(int32_t type, std::initializer_list<LevelValues> cases) {
  const std::unique_ptr<Weapon> gun(Weapon::createByType(type));
  for (const LevelValues& c : cases) {
    gun->local_setPowerLevel(c.level);
    EXPECT_EQ(gun->autoFireInterval, c.interval) << c.level;
    EXPECT_FLOAT_EQ(gun->heatPerShot, c.heat) << c.level;
    EXPECT_EQ(gun->minTapInterval, 0.15) << c.level;
  }
  return gun->autoFireInterval;
}

TEST(PhotonSwarmValues, TheIntervalAndHeatKeepTheirSinglePrecisionValuesAndSaturateAtTen) {
  EXPECT_NEAR(intervalAfterLevels(8, {{-1, double(0.25f), 0.1f},
                                      {0, double(0.25f), 0.1f},
                                      {10, double(0.25f - 0.201f), 0.03f},
                                      {20, double(0.25f - 0.201f), 0.03f}}),
              0.049, 1e-7);
}

// The swarm's sound is drawn within p +- 0.05 with the spread added in double
// precision: at level 4 the top end is 0x1.99999ap-29 where single precision
// makes 2^-28, at level 6 the bottom end 0x1.99999ap-27 where it makes
// 0x1.8p-27. A type without a spread plays at p itself.
TEST(PhotonSwarmValues, TheSoundsPitchSpreadIsAddedInDoublePrecision) {
  const struct {
    int32_t type, level;
    float low, high;
  } cases[] = {
      {8, -1, -0x1.333334p-2f, -0x1.99999ap-3f}, {8, 0, -0x1.333334p-2f, -0x1.99999ap-3f},
      {8, 4, -0x1.999998p-4f, 0x1.99999ap-29f},  {8, 6, 0x1.99999ap-27f, 0x1.99999cp-4f},
      {8, 20, 0x1.99999ap-3f, 0x1.333334p-2f},   {7, 4, -0x1.999998p-5f, -0x1.999998p-5f},
      {1, 20, 0.25f, 0.25f},
  };
  for (const auto& c : cases) {
    const WeaponTypeInfo::PitchRange range = WeaponTypeInfo::of(c.type).soundPitchRange(c.level);
    EXPECT_EQ(range.low, c.low) << c.type << " at " << c.level;
    EXPECT_EQ(range.high, c.high) << c.type << " at " << c.level;
  }
}

TEST(RailgunValues, TheIntervalAndHeatKeepTheirSinglePrecisionValuesAndSaturateAtTen) {
  EXPECT_NEAR(intervalAfterLevels(7, {{-3, 0.14499999582767487, 0.07f},
                                      {0, 0.14499999582767487, 0.07f},
                                      {5, double(0.145f - 0.05f * 0.5f), 0.06f},
                                      {10, double(0.145f - 0.05f), 0.05f},
                                      {20, double(0.145f - 0.05f), 0.05f}}),
              0.095, 1e-8);
}

}  // namespace

}  // namespace VolleyCountersTest

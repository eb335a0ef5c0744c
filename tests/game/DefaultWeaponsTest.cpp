// The hypergun and the ion blaster in a solo game with its client role: each level's volley built
// alike on server and client from the fire call, with its classes, gun
// positions, sweep and kick; the hypergun's curve and sweep values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "bullets/Bullet.h"
#include "bullets/BulletFast.h"
#include "bullets/BulletHyperGun.h"
#include "gfx/Quad.h"
#include "fx/FlashEffect.h"
#include "object/Packet.h"
#include "object/RPCCall.h"
#include "support/object/PacketTestUtil.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/InTick.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/ProjectileSheets.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponOfType.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "world/ProfileData.h"
#include "SoloShipSession.h"

namespace DefaultWeaponsTest {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Fired {
  std::string cls;
  int32_t uid;
  float heading;
  bool operator==(const Fired&) const = default;
};

std::vector<Fired> firedIn(MyRootObject* root) {
  std::vector<Fired> out;
  for (Bullet* b : SoloShipSession::bulletsIn(root))
    out.push_back({toUtf8(b->getClass()->name), b->objectUID, b->heading});
  return out;
}

// A level's volley as its classes in creation order, one letter a shot.
struct Row {
  int32_t level;
  const char* classes;
};

struct DefaultWeaponSession : SoloShipSession {
  void afterStart() override { sheets = std::make_unique<ProjectileSheets>(); }
  void TearDown() override { sheets.reset(); }
  // One fire of the weapon at the level: the server's new shots at once (and
  // the kick), the same list on the client after the call arrived, and each
  // shot's state alike there.
  std::vector<Bullet*> fire(V3 at, float angle) {
    std::vector<Bullet*> shots;
    h.asServer([&] {
      inTick->step = [&] {
        const size_t before = bulletsIn(h.serverRoot()).size();
        serverWeapon()->fireAt(at, angle);
        shots = bulletsIn(h.serverRoot());
        shots.erase(shots.begin(), shots.begin() + std::ptrdiff_t(before));
        kick = ship->headingOffset.value;
      };
    });
    EXPECT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    starts.clear();
    for (Bullet* b : shots) starts.push_back(b->position);
    EXPECT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
    EXPECT_EQ(firedIn(h.clientRoot(0)), firedIn(h.serverRoot()));
    EXPECT_EQ(h.clientRole(0).nextObjectUID, h.serverRole().nextObjectUID);
    for (Bullet* b : shots) {
      auto* copy = h.onClient<Bullet>(0, b->objectUID);
      if (!copy) {
        ADD_FAILURE() << "no client copy of " << b->objectUID;
        continue;
      }
      EXPECT_EQ(copy->getClass(), b->getClass());
      EXPECT_EQ(bytesOfState(*copy), bytesOfState(*b)) << b->objectUID;
    }
    return shots;
  }
  std::vector<Bullet*> fireAtLevel(int32_t type, int32_t level, V3 at, float angle) {
    h.asServer([&] { ship->setWeapon(type, level); });
    EXPECT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
    return fire(at, angle);
  }
  static std::vector<uint8_t> bytesOfState(Bullet& b) {
    Packet out(PACKET_NETWORK, 256);
    b.netSerializeState(out);
    return bytesOf(out);
  }

  std::unique_ptr<ProjectileSheets> sheets;
  float kick = 0.0f;
  // The new shots' starts, taken at the fire.
  std::vector<V3> starts;
};

std::string lettersOf(const std::vector<Bullet*>& shots, const char* weak, const char* strong) {
  std::string s;
  for (Bullet* b : shots) {
    const std::string name = toUtf8(b->getClass()->name);
    s += name == weak ? '1' : name == strong ? '2' : '?';
  }
  return s;
}

TEST_F(DefaultWeaponSession, TheHypergunsVolleysByLevelFromItsGunsAtFifteenHundred) {
  // A new ship carries the hypergun at level 0.
  ASSERT_EQ(toUtf8(serverWeapon()->getClass()->name), "_0795481c");
  const Row rows[] = {{-1, ""},         {0, "2"},        {1, "11"},       {2, "211"},      {3, "222"},
                      {4, "2211"},      {5, "2222"},     {6, "22222"},    {7, "222211"},   {8, "222222"},
                      {9, "2222211"},   {10, "2222222"}, {19, "2222222"}, {20, "2222222"}};
  const V3 at{30.0f, -40.0f, 0.0f};
  const float angle = Wire::float16Value(0.75f);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    const std::vector<Bullet*> shots = fireAtLevel(10, r.level, at, angle);
    EXPECT_EQ(lettersOf(shots, "_d14e2a4b", "_d14e2a4c"), r.classes);
    for (Bullet* b : shots) EXPECT_EQ(static_cast<BulletFast*>(b)->speed, 1500.0f);
    // The kick, and the counter also after a volley of nothing.
    EXPECT_EQ(kick, -8.0f);
    EXPECT_EQ(serverWeapon()->shotCounter, 1);
    EXPECT_EQ(clientWeapon()->shotCounter, 1);
  }
}

TEST_F(DefaultWeaponSession, TheHypergunsPairsSwingWithTheCounterAboutTheTurnedGuns) {
  const V3 at{10.0f, 20.0f, 0.0f};
  const float a = Wire::float16Value(kPi / 2);
  h.asServer([&] { ship->setWeapon(10, 10); });
  ASSERT_FALSE(h.runFrames(5)) << h.firstDifference.describe();
  const struct {
    float forward, across;
    int swing;
  } guns[] = {{15, 0, 0}, {10, 10, 1}, {10, -10, -1}, {-15, 18, 2}, {-15, -18, -2}, {-21, 26, 3}, {-21, -26, -3}};
  for (int32_t n : {0, 2, 6, 13}) {
    SCOPED_TRACE(n);
    // Both counters at n, as after n volleys.
    h.asServer([&] { serverWeapon()->shotCounter = n; });
    h.asClient(0, [&] { clientWeapon()->shotCounter = n; });
    ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
    const std::vector<Bullet*> shots = fire(at, a);
    ASSERT_EQ(shots.size(), 7u);
    const float s = float(n % 32) / 32.0f;
    const float w[] = {0.0f, 0.05f * float(std::sin(double(8.0f * kPi * s))),
                       0.05f * float(std::sin(double(4.0f * kPi * s))), 0.05f * float(std::sin(double(2.0f * kPi * s)))};
    for (size_t k = 0; k < 7; ++k) {
      const float swing = guns[k].swing < 0 ? -w[-guns[k].swing] : w[guns[k].swing];
      EXPECT_EQ(shots[k]->heading, a + swing) << k;
      // Heading up: forward is +y and across is -x.
      // (a is pi / 2 to 16-bit precision.)
      EXPECT_NEAR(starts[k].x, at.x - guns[k].across, 0.02f) << k;
      EXPECT_NEAR(starts[k].y, at.y + guns[k].forward, 0.02f) << k;
    }
    if (n == 0) {
      for (Bullet* b : shots) EXPECT_EQ(b->heading, a);
    }
    if (n == 2) {
      EXPECT_NEAR(shots[1]->heading - a, 0.05f, 1e-6f);
    }
    if (n == 6) {
      EXPECT_NEAR(shots[1]->heading - a, -0.05f, 1e-6f);
    }
  }
  // The muzzle flash is the client's own, and short.
  auto flashesIn = [](MyRootObject* root) {
    int n = 0;
    for (BasicLink* c = root->getGameWorld()->beamLayer->pFirstChild; c; c = c->pNext)
      n += dynamic_cast<FlashEffect*>(static_cast<QelBase*>(c)) != nullptr;
    return n;
  };
  h.asServer([&] { inTick->step = [&] { serverWeapon()->fireAt(at, a); }; });
  int shown = 0, frames = 0;
  while (shown == 0 && frames < 30) {
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    ++frames;
    EXPECT_EQ(flashesIn(h.serverRoot()), 0);
    shown = flashesIn(h.clientRoot(0));
  }
  EXPECT_EQ(shown, 1);
  ASSERT_FALSE(h.runFrames(6)) << h.firstDifference.describe();
  EXPECT_EQ(flashesIn(h.clientRoot(0)), 0);
}

TEST_F(DefaultWeaponSession, TheIonBlastersFansAddAHundredALevelFromThreeToTen) {
  const Row rows[] = {{-1, ""},        {0, "1"},        {1, "11"},       {2, "111"},      {3, "111"},
                      {4, "211"},      {5, "11111"},    {6, "21111"},    {7, "12211"},    {8, "22211"},
                      {9, "12222"},    {10, "22222"},   {19, "22222"},   {20, "2222222"}};
  const int32_t totals[] = {0, 100, 200, 300, 300, 400, 500, 600, 700, 800, 900, 1000, 1000, 1400};
  const V3 at{-50.0f, 25.0f, 0.0f};
  const float angle = Wire::float16Value(0.3f);
  int i = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    const std::vector<Bullet*> shots = fireAtLevel(0, r.level, at, angle);
    EXPECT_EQ(lettersOf(shots, "_7f0ebe8e", "_60e69080"), r.classes);
    int32_t total = 0;
    for (Bullet* b : shots) total += b->damage;
    EXPECT_EQ(total, totals[i++]);
    EXPECT_EQ(kick, -16.0f);
    if (r.level == 0) {
      EXPECT_EQ(starts[0], at);
      EXPECT_EQ(shots[0]->heading, angle);
    }
    if (r.level == 1) {
      // Side by side, 14 apart, parallel; the minus member first.
      const V3 d = starts[1] - starts[0];
      EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 14.0f, 1e-4f);
      EXPECT_NEAR(d.x, -14.0f * std::sin(angle), 1e-4f);
      EXPECT_EQ(shots[0]->heading, angle);
      EXPECT_EQ(shots[1]->heading, angle);
    }
    if (r.level == 20) {
      EXPECT_FLOAT_EQ(shots[5]->heading, angle - 3.0f * kPi / 32.0f);
      EXPECT_FLOAT_EQ(shots[6]->heading, angle + 3.0f * kPi / 32.0f);
      EXPECT_FLOAT_EQ(shots[3]->heading, angle - kPi / 16.0f);
    }
  }
}

TEST(HypergunValues, TheCurveKeepsItsSinglePrecisionResultsAndTheSweepItsCycles) {
  WeaponHypergun gun;
  gun.local_setPowerLevel(0);
  EXPECT_EQ(gun.autoFireInterval, 0.19499999284744263);
  EXPECT_EQ(gun.heatPerShot, 0.095f);
  gun.local_setPowerLevel(19);
  EXPECT_FLOAT_EQ(float(gun.autoFireInterval), 0.145f);
  EXPECT_FLOAT_EQ(gun.heatPerShot, 0.075f);
  gun.local_setPowerLevel(20);
  EXPECT_EQ(gun.autoFireInterval, 0.095);
  EXPECT_EQ(gun.heatPerShot, 0.06f);
  EXPECT_EQ(gun.minTapInterval, 0.15);
  const struct {
    int32_t n;
    int swing;
    float value;
  } cases[] = {{2, 1, 0.05f},  {10, 1, 0.05f},   {6, 1, -0.05f}, {-2, 1, -0.05f}, {4, 2, 0.05f},
               {12, 2, -0.05f}, {8, 3, 0.05f},   {24, 3, -0.05f}, {34, 1, 0.05f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(VolleySweep::of(c.n).swingOf(c.swing), c.value) << c.n;
  for (int swing : {-3, -2, -1, 0, 1, 2, 3}) EXPECT_EQ(VolleySweep::of(0).swingOf(swing), 0.0f);
}

}  // namespace

namespace {

TEST_F(DefaultWeaponSession, ThreeSecondsOfHeldFireAtLevelTenStayAlikeOnServerAndClient) {
  h.asServer([&] { ship->setWeapon(10, 10); });
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  const int start = h.frames;
  h.script(0).at(start + 1).keyDown(0x39).at(start + 181).keyUp(0x39);
  // Compared after every net tick: the volleys, their sweep, the streaks'
  // flight and clips, and the ends of those that left the view.
  size_t most = 0;
  for (int i = 0; i < 200; ++i) {
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    most = std::max(most, bulletsIn(h.serverRoot()).size());
  }
  // One volley a 0.145 s at level 10, seven shots each, a few volleys in flight at once.
  EXPECT_GE(serverWeapon()->shotCounter, 19);
  EXPECT_LE(serverWeapon()->shotCounter, 22);
  EXPECT_EQ(clientWeapon()->shotCounter, serverWeapon()->shotCounter);
  EXPECT_GE(most, 14u);
  // All gone once the trigger is let go.
  ASSERT_FALSE(h.runFrames(60)) << h.firstDifference.describe();
  EXPECT_TRUE(bulletsIn(h.serverRoot()).empty());
  EXPECT_TRUE(bulletsIn(h.clientRoot(0)).empty());
}


TEST_F(DefaultWeaponSession, TheFireKeyFiresHypergunVolleysThatGrowFromTheShipAndLeaveTheScreen) {
  // The ship as the game starts it: the hypergun at level 0, one strong
  // streak a volley.
  ASSERT_EQ(serverWeapon()->getClass(), WeaponHypergun::staticClass());
  ASSERT_EQ(serverWeapon()->powerLevel, 0);
  struct Track {
    float firstDistanceToShip = -1.0f;
    float firstDrawn = -1.0f, mostDrawn = 0.0f, length = 0.0f;
    V3 lastOnServer;
    bool bGoneOnServer = false, bGoneOnClient = false, bEnded = false;
  };
  std::map<int32_t, Track> tracks;
  auto* clientShip = h.onClient<PlayerObject>(0, ship->objectUID);
  ASSERT_NE(clientShip, nullptr);
  const int start = h.frames;
  h.script(0).at(start + 1).keyDown(0x39).at(start + 61).keyUp(0x39);
  for (int i = 0; i < 150; ++i) {
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    for (auto& [uid, track] : tracks) track.bGoneOnServer = track.bGoneOnClient = true;
    for (Bullet* b : bulletsIn(h.serverRoot())) {
      ASSERT_EQ(b->getClass(), BulletHyperGun2::staticClass());
      Track& track = tracks[b->objectUID];
      track.lastOnServer = b->position;
      track.bEnded = track.bEnded || static_cast<BulletFast*>(b)->bEnded;
      track.bGoneOnServer = false;
    }
    // Where the streak is drawn: its width after the clip, in skin units.
    for (Bullet* b : bulletsIn(h.clientRoot(0))) {
      auto* shot = static_cast<BulletFast*>(b);
      auto* quad = static_cast<Quad*>(shot->pSkin);
      Track& track = tracks[b->objectUID];
      track.bGoneOnClient = false;
      if (shot->travelled == 0.0f) continue;
      const float drawn = quad->vertexBuffer.pVertices[1].x - quad->vertexBuffer.pVertices[0].x;
      if (track.firstDrawn < 0.0f) {
        track.firstDrawn = drawn;
        track.firstDistanceToShip = (shot->position - clientShip->position).length();
      }
      track.mostDrawn = std::max(track.mostDrawn, drawn);
      track.length = shot->streakLength();
    }
  }
  // About one volley a 0.195 s over the second the key is held.
  EXPECT_GE(tracks.size(), 5u);
  EXPECT_LE(tracks.size(), 7u);
  const GameWorld::Rect view = h.serverRoot()->getGameWorld()->visibleRect;
  for (const auto& [uid, track] : tracks) {
    SCOPED_TRACE(uid);
    ASSERT_GT(track.length, 0.0f);
    // Out of the muzzle in its first step: the streak is cut to the way
    // flown, then drawn whole.
    EXPECT_GT(track.firstDrawn, 0.0f);
    EXPECT_LT(track.firstDrawn, track.length);
    EXPECT_EQ(track.mostDrawn, track.length);
    EXPECT_LT(track.firstDistanceToShip, 100.0f);
    // Ended by leaving the screen, not by a hit, on both sides.
    EXPECT_FALSE(track.bEnded);
    EXPECT_TRUE(track.bGoneOnServer);
    EXPECT_TRUE(track.bGoneOnClient);
    const V3 p = track.lastOnServer;
    EXPECT_TRUE(p.x < view.left || p.x > view.right || p.y < view.bottom || p.y > view.top)
        << p.x << ", " << p.y << " in " << view.left << ".." << view.right << " x " << view.bottom << ".." << view.top;
  }
}

}  // namespace

}  // namespace DefaultWeaponsTest

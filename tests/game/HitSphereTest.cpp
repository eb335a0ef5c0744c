// Hit spheres: the swept point and sphere tests, following the owner within
// and across frames, the visible-field flag, the beam and sector tests, the
// state that travels to the clients, the remote calls, and the crash test of
// game objects over real spheres.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/RPC.h"
#include "object/RPCCall.h"
#include "object/ReplicationRole.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/gfx/GfxCore.h"
#include "support/object/PacketTestUtil.h"
#include "world/FastAsin.h"
#include "world/GameWorld.h"
#include "world/GameObject.h"
#include "world/HitSphere.h"
#include "world/QelObjectRef.h"
#include "world/WorldCalls.h"

namespace HitSphereTest {

namespace {

constexpr float kPi = 3.1415927f;

// A sphere of the radius that was at previous at the frame's start and is at
// current now.
void place(HitSphere& s, V3 current, V3 previous, float radius) {
  s.center = current;
  s.previousCenter = previous;
  s.radius = radius;
}

// While it lives, references read from packets find these objects: the i-th
// under UID 100 + i.
std::vector<QelBase*> gObjectsByUid;
struct UidTable {
  explicit UidTable(std::vector<QelBase*> objects) {
    gObjectsByUid = std::move(objects);
    for (size_t i = 0; i < gObjectsByUid.size(); ++i) gObjectsByUid[i]->objectUID = int32_t(100 + i);
    Packet::findObjectByUID = [](int32_t uid) -> QelBase* {
      const size_t i = size_t(uid - 100);
      return uid >= 100 && i < gObjectsByUid.size() ? gObjectsByUid[i] : nullptr;
    };
  }
  ~UidTable() {
    for (QelBase* o : gObjectsByUid) o->objectUID = -1;
    gObjectsByUid.clear();
    Packet::findObjectByUID = nullptr;
  }
};

TEST(HitSphereSweep, PointTests) {
  GfxCore core;
  // Radius 10 at the origin; the previous centre is where it came from.
  const struct Case {
    const char* what;
    V3 previous;
    float radius;
    V3 point;
    float extra;
    bool contained;
  } cases[] = {
      {"resting, inside the reach", {0, 0, 0}, 10, {14.9f, 0, 0}, 5, true},
      {"resting, exactly at radius plus extra", {0, 0, 0}, 10, {15, 0, 0}, 5, false},
      {"resting, exactly at the radius with no extra", {0, 0, 0}, 10, {0, -10, 0}, 0, false},
      {"z counts in the distance", {0, 0, 0}, 10, {0, 0, 10}, 0, false},
      // Moved less than its diameter: only the current centre is tested.
      {"short move, point by the previous centre", {19, 0, 0}, 10, {28, 0, 0}, 0, false},
      // Moved exactly its diameter: two positions, t = 0 and t = 0.5 (x = 10).
      {"diameter move, point by the half-way position", {20, 0, 0}, 10, {10, 10.4f, 0}, 0.5f, true},
      {"diameter move, the previous centre itself is never tested", {20, 0, 0}, 10, {30.4f, 0, 0}, 0.5f, false},
      // A long move is walked a diameter at a time: nothing in between is skipped.
      {"long move, point on the way", {100, 0, 0}, 10, {58, 3, 0}, 0, true},
      {"long move, point beside the way", {100, 0, 0}, 10, {55, 10.5f, 0}, 0, false},
      {"radius 0, resting", {0, 0, 0}, 0, {0, 0, 0}, 100, false},
      {"radius 0, moving", {50, 0, 0}, 0, {25, 0, 0}, 100, false},
  };
  for (const Case& c : cases) {
    HitSphere s;
    place(s, V3{}, c.previous, c.radius);
    EXPECT_EQ(s.sweepContains(c.point, c.extra), c.contained) << c.what;
  }
}

TEST(HitSphereSweep, SpheresThatPassedThroughEachOtherIntersect) {
  GfxCore core;
  // A fast shot that crossed a sphere of radius 5 between two frames.
  HitSphere shot;
  place(shot, V3{100, 0, 0}, V3{-100, 0, 0}, 4);
  HitSphere target;
  place(target, V3{0, 6, 0}, V3{0, 6, 0}, 5);
  EXPECT_TRUE(shot.sweepIntersects(target));
  // Seen from the resting sphere only the shot's current centre counts.
  EXPECT_FALSE(target.sweepIntersects(shot));
  // Touching is no overlap: 4 + 5 = 9 away from the shot's path.
  target.center.y = 9;
  EXPECT_FALSE(shot.sweepIntersects(target));
}

// The walk without any shortcut: every position from the current centre back
// toward the previous one, a diameter apart at most.
bool walkedContains(const HitSphere& s, const V3& q, float extra) {
  const V3 back = s.previousCenter - s.center;
  const float reach2 = (s.radius + extra) * (s.radius + extra);
  if (4 * s.radius * s.radius > lengthSquared(back)) return reach2 > lengthSquared(q - s.center);
  if (s.radius == 0) return false;
  const int n = int(std::sqrt(lengthSquared(back)) / (2 * s.radius) + 1.0);
  float t = 0;
  for (int i = 0; i < n; ++i, t += float(1.0 / n))
    if (reach2 > lengthSquared(q - (s.center + back * t))) return true;
  return false;
}

TEST(HitSphereSweep, FarPointsAreRuledOutOnlyWhenTheWalkMissesThemToo) {
  GfxCore core;
  uint32_t seed = 12345;
  auto next = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
  };
  int hits = 0;
  for (int i = 0; i < 20000; ++i) {
    HitSphere s;
    const float radius = next(1, 30);
    const float moved = next(0, 8 * radius), a = next(0, 6.2831853f);
    place(s, V3{next(-50, 50), next(-50, 50), 0}, V3{}, radius);
    s.previousCenter = s.center + V3{std::cos(a), std::sin(a), 0} * moved;
    const V3 q{next(-150, 150), next(-150, 150), 0};
    const float extra = next(0, 10);
    const bool expected = walkedContains(s, q, extra);
    ASSERT_EQ(s.sweepContains(q, extra), expected) << i;
    hits += expected;
  }
  EXPECT_GT(hits, 500) << "the cases reach both answers";
}

// An owner that moves its spheres when it moves.
struct HitSphereOwned : ::testing::Test {
  HitSphereOwned() {
    sphere = new HitSphere();
    owner.hitSpheres.addChild(sphere);
  }
  GfxCore core;
  GameObject owner;
  HitSphere* sphere;
};

TEST_F(HitSphereOwned, TheFramesFirstUpdateKeepsWhereTheSphereStarted) {
  core.frameNumber = 10;
  owner.setPosition(100, 0, 0);
  sphere->attach(&owner, V3{10, 0, 0}, 8);
  EXPECT_EQ(sphere->center, (V3{110, 0, 0}));
  EXPECT_EQ(sphere->radius, 8);
  EXPECT_EQ(sphere->lastUpdateFrame, 10);

  core.frameNumber = 11;
  owner.setPosition(150, 0, 0);
  owner.setPosition(200, 0, 0);
  EXPECT_EQ(sphere->center, (V3{210, 0, 0}));
  EXPECT_EQ(sphere->previousCenter, (V3{110, 0, 0})) << "two updates in one frame keep the frame's start";
  // The owner turned: the offset turns with it.
  core.frameNumber = 12;
  owner.rotation.z = kPi / 2;
  owner.updateXform();
  EXPECT_EQ(sphere->previousCenter, (V3{210, 0, 0}));
  EXPECT_NEAR(sphere->center.x, 200, 1e-4);
  EXPECT_NEAR(sphere->center.y, 10, 1e-4);
  // The owner scales: the radius follows |scale x|.
  owner.setScale(-0.5f, 3.0f, 1.0f);
  EXPECT_EQ(sphere->radius, 4);
}

TEST_F(HitSphereOwned, WithoutAnOwnerOnlyThePreviousCentreMovesOn) {
  core.frameNumber = 3;
  sphere->center = V3{5, 6, 0};
  sphere->radius = 7;
  sphere->bOnScreen = true;
  sphere->update();
  EXPECT_EQ(sphere->previousCenter, (V3{5, 6, 0}));
  EXPECT_EQ(sphere->center, (V3{5, 6, 0}));
  EXPECT_EQ(sphere->radius, 7);
  EXPECT_EQ(sphere->lastUpdateFrame, 3);
  // Attached without a game controller: bOnScreen keeps its value.
  sphere->attach(&owner, V3{}, 2);
  EXPECT_TRUE(sphere->bOnScreen);
}

TEST(HitSphereField, OnScreenAtTheEdgesOfTheVisibleField) {
  GameSessionHarness h({.gameType = 0, .bCompare = false});
  h.start();
  h.asServer([&] {
    GameWorld* gc = h.serverRoot()->getGameWorld();
    ASSERT_NE(gc, nullptr);
    gc->visibleRect = GameWorld::Rect{-400, 240, 400, -240};
    GameObject owner;
    auto* sphere = new HitSphere();
    owner.hitSpheres.addChild(sphere);
    owner.setPosition(0, 0, 0);
    sphere->local_attach(&owner, V3{}, 10);
    // Radius 10: a sphere whose edge touches the field is on it.
    const struct {
      float x, y;
      bool onScreen;
    } cases[] = {{0, 0, true},      {-410, 0, true},  {-410.5f, 0, false}, {410, 0, true},   {410.5f, 0, false},
                 {0, 250, true},    {0, 250.5f, false}, {0, -250, true},    {0, -250.5f, false}, {410, 250, true}};
    for (const auto& c : cases) {
      owner.setPosition(c.x, c.y, 0);
      EXPECT_EQ(sphere->bOnScreen, c.onScreen) << c.x << ", " << c.y;
    }
  });
}

// The beam table: radius 10, from the origin along angle 0 unless told,
// length 100, half width 2.
TEST(HitSphereBeam, Cases) {
  GfxCore core;
  const float ratio = 6.0f / 10.0f;
  const struct Case {
    const char* what;
    V3 center, previous;
    float angle;
    bool sweep, hit;
    float distance, angleOut;  // NAN: not reported
  } cases[] = {
      {"the origin inside", {3, 4, 0}, {3, 4, 0}, 0, false, true, 0, std::atan2(4.0f, 3.0f) + kPi},
      {"straight ahead", {50, 0, 0}, {50, 0, 0}, 0, false, true, 40, kPi},
      {"off the axis", {50, 6, 0}, {50, 6, 0}, 0, false, true, 50 - 10 * std::cos(FastAsin::get(ratio)), NAN},
      {"upward beam", {0, 50, 0}, {0, 50, 0}, kPi / 2, false, true, 40, -kPi / 2},
      {"behind the origin, not around it", {-5, 12, 0}, {-5, 12, 0}, 0, true, false, NAN, NAN},
      {"far behind", {-15, 0, 0}, {-15, 0, 0}, 0, true, false, NAN, NAN},
      {"beyond the far end", {111, 0, 0}, {111, 0, 0}, 0, true, false, NAN, NAN},
      {"touching beyond the length", {109.5f, 9, 0}, {109.5f, 9, 0}, 0, false, false,
       109.5f - 10 * std::cos(FastAsin::get(0.9f)), NAN},
      {"beside the beam", {50, 20, 0}, {50, 20, 0}, 0, false, false, NAN, NAN},
      {"jumped across, no sweep", {60, -15, 0}, {40, 30, 0}, 0, false, false, NAN, NAN},
      // Distances from the origin 50 and sqrt(3825), from the line 30 and 15.
      {"jumped across, sweep", {60, -15, 0}, {40, 30, 0}, 0, true, true,
       float(50 + (std::sqrt(3825.0) - 50) * 30 / 45), kPi},
      {"moved along its side, sweep", {60, 20, 0}, {40, 30, 0}, 0, true, false, NAN, NAN},
  };
  for (const Case& c : cases) {
    HitSphere s;
    place(s, c.center, c.previous, 10);
    float distance = NAN, angleOut = NAN;
    EXPECT_EQ(s.intersectsBeam(V3{}, c.angle, 100, 2, c.sweep, &distance, &angleOut), c.hit) << c.what;
    if (std::isnan(c.distance)) {
      EXPECT_TRUE(std::isnan(distance)) << c.what << ": " << distance;
    } else {
      EXPECT_NEAR(distance, c.distance, 1e-3) << c.what;
    }
    if (std::isnan(c.angleOut)) {
      if (!c.hit) {
        EXPECT_TRUE(std::isnan(angleOut)) << c.what;
      }
    } else {
      EXPECT_NEAR(angleOut, c.angleOut, 1e-5) << c.what;
    }
    // The outputs are optional.
    EXPECT_EQ(s.intersectsBeam(V3{}, c.angle, 100, 2, c.sweep, nullptr, nullptr), c.hit) << c.what;
  }
}

TEST(HitSphereBeam, TheRimUsesTheExtrapolatedArcsine) {
  // Between the radius and radius + half width the ratio passes 1: the table
  // goes on past pi/2, so the hit lies beyond the centre's projection.
  GfxCore core;
  HitSphere s;
  place(s, V3{50, 11, 0}, V3{50, 11, 0}, 10);
  float distance = 0;
  ASSERT_TRUE(s.intersectsBeam(V3{}, 0, 100, 2, false, &distance, nullptr));
  EXPECT_GT(FastAsin::get(1.1f), kPi / 2);
  EXPECT_GT(distance, 50);
  EXPECT_NEAR(distance, 50 - 10 * std::cos(FastAsin::get(1.1f)), 1e-4);
}

// The sector table: radius 10, from the origin along angle 0 with an opening
// of 0.5 (sin 0.25 x 100 = 24.7 at 100 ahead).
TEST(HitSphereSector, Cases) {
  GfxCore core;
  const struct Case {
    const char* what;
    V3 center, previous;
    bool sweep, inside;
  } cases[] = {
      {"edge inside the cone", {100, 30, 0}, {100, 30, 0}, false, true},
      {"edge outside the cone", {100, -40, 0}, {100, -40, 0}, false, false},
      {"behind the origin", {-1, 0, 0}, {-1, 0, 0}, true, false},
      {"crossed the axis, no sweep", {100, 40, 0}, {100, -40, 0}, false, false},
      {"crossed the axis, sweep", {100, 40, 0}, {100, -40, 0}, true, true},
      {"crossed from behind the origin, sweep", {100, 40, 0}, {-5, -40, 0}, true, false},
      {"stayed on one side, sweep", {100, 40, 0}, {100, 50, 0}, true, false},
  };
  for (const Case& c : cases) {
    HitSphere s;
    place(s, c.center, c.previous, 10);
    EXPECT_EQ(s.isInSector(V3{}, 0, 0.5f, c.sweep), c.inside) << c.what;
  }
  // Turned: the same sphere a quarter turn on.
  HitSphere up;
  place(up, V3{-30, 100, 0}, V3{-30, 100, 0}, 10);
  EXPECT_TRUE(up.isInSector(V3{}, kPi / 2, 0.5f, false));
  EXPECT_FALSE(up.isInSector(V3{}, 0, 0.5f, false));
}

TEST(HitSphereState, TheWireCarriesTheOwnerFlagsAndHalfPrecisionPlaces) {
  GfxCore core;
  GameObject owner;
  QelBase plain;
  UidTable uids({&owner, &plain});
  HitSphere sent;
  sent.owner.set(&owner);
  sent.bEnabled = false;
  sent.bPrimary = true;
  sent.bObstacle = true;
  sent.offset = V3{10.3f, -4.7f, 9};
  sent.baseRadius = 18.1f;
  sent.damageFactor = 0.3f;
  sent.center = V3{123.45f, -67.89f, 5};
  sent.radius = 36;
  sent.bOnScreen = true;
  sent.lastUpdateFrame = 4;
  Packet w(PACKET_NETWORK, 256);
  sent.netSerializeState(w);

  HitSphere read;
  read.previousCenter = V3{1, 2, 3};
  auto r = readerOf(bytesOf(w));
  read.netSerializeState(*r);
  ASSERT_FALSE(r->hasError());
  EXPECT_EQ(read.getOwner(), &owner);
  EXPECT_FALSE(read.bEnabled);
  EXPECT_TRUE(read.bPrimary);
  EXPECT_TRUE(read.bObstacle);
  EXPECT_EQ(read.offset, (V3{Wire::float16Value(10.3f), Wire::float16Value(-4.7f), 0}));
  EXPECT_NE(read.offset.x, 10.3f);
  EXPECT_EQ(read.baseRadius, Wire::float16Value(18.1f));
  EXPECT_EQ(std::bit_cast<uint32_t>(read.damageFactor), std::bit_cast<uint32_t>(0.3f)) << "the factor's raw bits";
  const V3 center{Wire::float16Value(123.45f), Wire::float16Value(-67.89f), 0};
  EXPECT_EQ(read.center, center);
  EXPECT_EQ(read.previousCenter, center);
  // Left for the next update.
  EXPECT_EQ(read.radius, 0);
  EXPECT_FALSE(read.bOnScreen);
  EXPECT_EQ(read.lastUpdateFrame, -1);

  // An owner that is no game object.
  Packet bad(PACKET_NETWORK, 256);
  bool noChildren = false;
  bad.doBoolean(&noChildren);
  QelBase* wrong = &plain;
  bad.doPointer2(&wrong);
  HitSphere spoilt;
  auto rb = readerOf(bytesOf(bad));
  spoilt.netSerializeState(*rb);
  EXPECT_TRUE(rb->hasError());
  EXPECT_EQ(spoilt.getOwner(), nullptr);
}

// A server that records the calls it would send.
class RecordingRole : public ReplicationRole {
 public:
  explicit RecordingRole(bool server) : bServer(server) { previous = current, current = this; }
  ~RecordingRole() override { current = previous; }
  bool isServer() const override { return bServer; }
  PeerLink* getCallSender() const override { return nullptr; }
  QelBase* lookupObject(int32_t) const override { return nullptr; }
  void registerObject(QelBase*, int32_t) override {}
  void deleteObject(QelBase*) override {}
  void sendRPC(RPC& call) override { sent.push_back(toUtf8(call.getClass()->name)); }
  void rejectCall(const UString& reason) override { rejected.push_back(toUtf8(reason)); }
  bool bServer;
  std::vector<std::string> sent, rejected;
  ReplicationRole* previous;
};

// An owner that records the damage it receives.
class DamageRecorder : public GameObject {
 public:
  int32_t damage(GameObject* attacker, int32_t amount, uint32_t flags, bool capped, V3 at, HitSphere* sphere) override {
    hits.push_back({attacker, amount, flags, capped, at, sphere});
    return amount;
  }
  void local_onCrash(HitSphere* own, HitSphere* other) override { crashes.push_back({own, other}); }
  struct Hit {
    GameObject* attacker;
    int32_t amount;
    uint32_t flags;
    bool capped;
    V3 at;
    HitSphere* sphere;
  };
  std::vector<Hit> hits;
  std::vector<std::pair<HitSphere*, HitSphere*>> crashes;
};

TEST(HitSphereCalls, TheSixCallsRunWhereTheyAreSentAndTravelByTheirNames) {
  GfxCore core;
  RecordingRole server(true);
  DamageRecorder owner, attacker;
  owner.setPosition(100, 0, 0);
  auto* sphere = new HitSphere();
  owner.hitSpheres.addChild(sphere);
  sphere->attach(&owner, V3{4, 0, 0}, 6);
  EXPECT_EQ(sphere->getOwner(), &owner);
  EXPECT_EQ(sphere->center, (V3{104, 0, 0}));
  EXPECT_EQ(sphere->radius, 6);
  sphere->setEnabled(false);
  RPC_HitSphere_setFlagB::call(sphere, true);
  RPC_HitSphere_setFlagC::call(sphere, true);
  RPC_HitSphere_setScale::call(sphere, 1.25f);
  EXPECT_FALSE(sphere->bEnabled);
  EXPECT_TRUE(sphere->bPrimary);
  EXPECT_TRUE(sphere->bObstacle);
  EXPECT_EQ(sphere->damageFactor, 1.25f);
  sphere->damageOwner(&attacker, 5000, 0x80000001u, true, 1, 2, 3);
  ASSERT_EQ(owner.hits.size(), 1u);
  const DamageRecorder::Hit& hit = owner.hits[0];
  EXPECT_EQ(hit.attacker, &attacker);
  EXPECT_EQ(hit.amount, 5000);
  EXPECT_EQ(hit.flags, 0x80000001u);
  EXPECT_TRUE(hit.capped);
  EXPECT_EQ(hit.at.x, 1);
  EXPECT_EQ(hit.at.y, 2);
  EXPECT_EQ(hit.sphere, sphere);
  EXPECT_EQ(server.sent, (std::vector<std::string>{"_37802968", "_9cbdad4b", "_d9551433", "_5b4fa9d5", "_d03c4a96",
                                                   "_2377703a"}));
  // A sphere that lost its owner forwards nothing.
  HitSphere lone;
  lone.damageOwner(&attacker, 1, 0, false, 0, 0, 0);
  EXPECT_EQ(owner.hits.size(), 1u);
}

TEST(HitSphereCalls, TheCallsReadTheirArgumentsInTheirWireForms) {
  GfxCore core;
  GameObject owner;
  HitSphere sphere;
  QelBase plain;
  UidTable uids({&owner, &sphere, &plain});
  {
    RPC_HitSphere_attach call;
    call.target = &sphere;
    call.args = {&owner, V3{3.3f, -1, 5}, 12.7f};
    Packet w(PACKET_NETWORK, 64);
    call.serialize(w);
    RPC_HitSphere_attach read;
    auto r = readerOf(bytesOf(w));
    read.serialize(*r);
    ASSERT_FALSE(r->hasError());
    EXPECT_EQ(read.target, &sphere);
    EXPECT_EQ(std::get<0>(read.args), &owner);
    EXPECT_EQ(std::get<1>(read.args), (V3{Wire::float16Value(3.3f), -1, 0}));
    EXPECT_EQ(std::get<2>(read.args), Wire::float16Value(12.7f));
  }
  // An owner or an attacker that is no game object makes the packet malformed.
  for (int which = 0; which < 2; ++which) {
    Packet w(PACKET_NETWORK, 64);
    QelBase* target = &sphere;
    QelBase* wrong = &plain;
    w.doPointer2(&target);
    w.doPointer2(&wrong);
    float f = 1;
    w.doFloat16(&f), w.doFloat16(&f), w.doFloat16(&f);
    auto r = readerOf(bytesOf(w));
    if (which == 0) {
      RPC_HitSphere_attach read;
      read.serialize(*r);
    } else {
      RPC_HitSphere_damageOwner read;
      read.serialize(*r);
    }
    EXPECT_TRUE(r->hasError()) << which;
  }
}

// checkCrashCollisions over attached spheres.
struct HitSphereCrash : ::testing::Test {
  HitSphere* add(GameObject& o, V3 at, float radius) {
    auto* s = new HitSphere();
    o.hitSpheres.addChild(s);
    s->attach(&o, V3{}, radius);
    o.setPosition(at.x, at.y, 0);
    s->bOnScreen = true;
    return s;
  }
  GfxCore core;
  RecordingRole server{true};
  QelBase list;
};

TEST_F(HitSphereCrash, TheFirstHarmfulEnabledSphereInListOrderIsCrashedInto) {
  DamageRecorder ship, harmless, first, second;
  HitSphere* own = add(ship, V3{}, 10);
  add(harmless, V3{5, 0, 0}, 10);
  harmless.bHarmless = true;
  HitSphere* firstSphere = add(first, V3{0, 12, 0}, 10);
  add(second, V3{0, -12, 0}, 10);
  for (GameObject* o : {&harmless, &first, &second}) o->getChildRefs(list);
  ship.checkCrashCollisions(list);
  using Crash = std::pair<HitSphere*, HitSphere*>;
  EXPECT_EQ(ship.crashes, (std::vector<Crash>{{own, firstSphere}}));

  // A disabled own sphere reports nothing.
  ship.crashes.clear();
  own->bEnabled = false;
  ship.checkCrashCollisions(list);
  EXPECT_TRUE(ship.crashes.empty());
}

TEST_F(HitSphereCrash, AShipThatFlewThroughASphereThisFrameCrashes) {
  DamageRecorder ship, rock;
  core.frameNumber = 1;
  HitSphere* own = add(ship, V3{-100, 0, 0}, 10);
  HitSphere* rockSphere = add(rock, V3{0, 15, 0}, 10);
  rock.getChildRefs(list);
  ship.checkCrashCollisions(list);
  EXPECT_TRUE(ship.crashes.empty());
  core.frameNumber = 2;
  ship.setPosition(100, 0, 0);
  ship.checkCrashCollisions(list);
  using Crash = std::pair<HitSphere*, HitSphere*>;
  EXPECT_EQ(ship.crashes, (std::vector<Crash>{{own, rockSphere}}));
}

TEST(HitSphereCrashDeath, OnAClientTheCrashTestIsFatal) {
  GfxCore core;
  RecordingRole client(false);
  GameObject object;
  QelBase list;
  EXPECT_DEATH(object.checkCrashCollisions(list), "THEROLE->isServer\\(\\)");
}

TEST(HitSphereSession, AClientsCopyFollowsTheServersSphere) {
  // Compared by hand: the sphere's place in the owner's container is the
  // owner's to replicate.
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60, .bCompare = false});
  h.start();
  GameObject* owner = nullptr;
  HitSphere* sphere = nullptr;
  h.asServer([&] {
    GameWorld* gc = h.serverRoot()->getGameWorld();
    ASSERT_NE(gc, nullptr);
    // The container is part of the owner: its child list travels in the
    // owner's state, written once the owner and its sphere are registered.
    owner = new GameObject();
    sphere = new HitSphere();
    owner->hitSpheres.addChild(sphere);
    h.serverRole().registerObject(owner);
    h.serverRole().registerObject(sphere);
    gc->enemyLayer->sendAddChild(owner);
    RPC_GameObject_setPosition::call(owner, V3{-120, 40, 0});
    sphere->attach(owner, V3{10, 4, 0}, 18);
    sphere->sendNetPostReplicate();
    sphere->sendNetPostReplicateLate();
    RPC_HitSphere_setFlagB::call(sphere, true);
    RPC_HitSphere_setScale::call(sphere, 1.25f);
    sphere->setEnabled(false);
  });
  ASSERT_NE(sphere, nullptr);
  h.runFrames(60);
  auto* copy = h.onClient<HitSphere>(0, sphere->objectUID);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getOwner(), h.onClient<GameObject>(0, owner->objectUID));
  EXPECT_EQ(copy->center, sphere->center);
  EXPECT_EQ(copy->center, (V3{-110, 44, 0}));
  EXPECT_EQ(copy->radius, 18);
  EXPECT_TRUE(copy->bPrimary);
  EXPECT_FALSE(copy->bEnabled);
  EXPECT_EQ(copy->damageFactor, 1.25f);
}

} // namespace

}  // namespace HitSphereTest

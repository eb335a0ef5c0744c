// The egg and the Morblet on the server of a solo game: the egg's size
// frames, its break line, its hits and the sides that decide them; the
// Morblet's health, points and drop chances by planet and progress, its
// look calls, its knock-back, its egg and the fatal unknown body.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "bullets/Egg5.h"
#include "enemies/Morblet.h"
#include "engine/ContextBlender.h"
#include "engine/ResourceManager.h"
#include "gfx/ScreenView.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "object/ChildIterator.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "support/game/BulletTarget.h"
#include "support/object/PacketTestUtil.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "nav/Navigator.h"
#include "SoloServerFixture.h"
#include "support/game/ServicesOverride.h"

namespace MorbletTest {

namespace {

constexpr float kPi = 3.1415927f;
// Straight down in a field whose y grows upward: the cosine is 0 and the sine -1, so an egg
// launched at this angle falls along -y.
constexpr float kDown = 3.0f * kPi / 2.0f;
constexpr double kStep = 1.0 / 60;

// The cast turns a resource of another type into null. Callers compare the returned pointer with
// the one an object holds, so a match means the same skin object, not an equal copy.
Skin* skinNamed(const char16_t* name) { return dynamic_cast<Skin*>(qelCore->pResourceManager->find(false, name)); }
Texture* sheetNamed(const char16_t* name) {
  return dynamic_cast<Texture*>(qelCore->pResourceManager->find(false, name));
}

// The last child of a layer as T, or none.
template <class T>
T* lastChild(QelBase* layer) {
  // The walk goes to the end and keeps the latest match, so a caller that has just fired gets the
  // newest child. Hidden children are included, so a shot not yet shown is found too.
  T* last = nullptr;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* t = dynamic_cast<T*>(it.get<QelBase>())) last = t;
  return last;
}

struct MorbletFixture : SoloServerFixture {
  // A play field of scale 1, the logical screen around the origin, with no
  // ship's sphere in it.
  void logicalField() {
    listPlayerSpheres(*gc, {});
    // Left, top, right and bottom. The bottom edge at -240 is the value that the break line is
    // worked out from.
    gc->visibleRect = GameWorld::Rect{-400, 240, 400, -240};
  }

  // An egg that flies from the frame of its launch on.
  Egg5& egg(V3 at, float angle, float speed) {
    Egg5& e = make<Egg5>();
    e.bSkipVisibility = true;
    e.launch(at, angle, speed, 1.0f, true);
    // The launch records its frame and no frames run between launch and tick here, so the stored
    // frame is moved off the current one. Without this the first tick would not move the egg.
    e.launchFrame = -1;
    return e;
  }

  // A Morblet as its creator makes it on the server, in the enemy layer
  // (which ticks it only when frames run).
  Morblet& morblet() {
    auto* m = new Morblet();
    // Registered before the construct, as a creator does it. The construct makes the synchronised
    // draws; netPostReplicate then works out the values that depend on the progress of the wave,
    // so a test sets planet and waveProgress before it calls this.
    h.serverRole().registerObject(m);
    m->construct();
    m->netPostReplicate();
    gc->enemyLayer->addChild(m);
    return *m;
  }
};

TEST(EggSizeFrames, EachHalvingGoesOnePairFurtherWhileAPairIsLeft) {
  // Skins come in pairs, an even and an odd one per size. Scale 3 with four skins halves once to
  // 1.5 and takes the second pair, so even gives skin 2. Scale 4 would halve twice, but with four
  // skins no third pair is left, so it stops at skin 2 drawn at 2.0; with six skins the odd one
  // reaches skin 5 at 1.0.
  const struct {
    int32_t n;
    float scale;
    bool bEven;
    int32_t skin;
    float drawn;
  } cases[] = {
      {4, 1.0f, true, 0, 1.0f}, {4, 1.0f, false, 1, 1.0f}, {4, 1.01f, true, 0, 1.01f},
      {4, 2.0f, false, 3, 1.0f}, {4, 3.0f, true, 2, 1.5f},  {4, 4.0f, true, 2, 2.0f},
      {2, 2.0f, true, 0, 2.0f}, {6, 4.0f, false, 5, 1.0f}, {4, 0.5f, false, 1, 0.5f},
  };
  for (const auto& c : cases) {
    const Egg5::SizeFrame f = Egg5::sizeFrame(c.n, c.scale, c.bEven);
    EXPECT_EQ(f.skin, c.skin) << c.n << " " << c.scale << " " << c.bEven;
    EXPECT_EQ(f.scale, c.drawn) << c.n << " " << c.scale << " " << c.bEven;
  }
}

TEST_F(MorbletFixture, AnEggLaunchesWithZZeroItsSizeFrameAndAVelocityThatAllSidesShare) {
  server([&] {
    Egg5& e = make<Egg5>();
    EXPECT_EQ(e.pSkin, skinNamed(u"egg:0"));
    EXPECT_GE(e.breakOffset, -16.0f);
    EXPECT_LT(e.breakOffset, 0.0f);
    // Three things are checked in one launch: z 7 is flattened to 0, scale 2 on the odd side moves
    // to the second pair (skin 3, drawn at 1), and angle 0 at speed 100 becomes a velocity along
    // +x.
    e.launch(V3{10, 20, 7}, 0.0f, 100.0f, 2.0f, false);
    EXPECT_EQ(e.position, (V3{10, 20, 0}));
    EXPECT_EQ(e.pSkin, skinNamed(u"egg:3"));
    EXPECT_EQ(e.scale.x, 1.0f);
    EXPECT_EQ(e.velocity, (V3{100, 0, 0}));
    // The state carries the velocity; z stays 0 on the reading side.
    Packet out(PACKET_NETWORK, 256);
    // A z that a launch would not give, set so that the test can tell whether it travels: the copy
    // must read 0, not 5.
    e.velocity.z = 5.0f;
    e.netSerializeState(out);
    Egg5& copy = make<Egg5>();
    auto in = readerOf(bytesOf(out));
    // The same method writes or reads by the direction of the packet, so both ends must handle the
    // fields in one order.
    copy.netSerializeState(*in);
    EXPECT_FALSE(in->hasError());
    EXPECT_EQ(copy.velocity, (V3{100, 0, 0}));
  });
}

TEST_F(MorbletFixture, AnEggBreaksOnTheFirstTickBelowItsLineAndEggsLaidTogetherBreakApart) {
  server([&] {
    logicalField();
    Egg5& e = egg(V3{0, 0, 0}, kDown, 100.0f);
    const float line = e.breakLine(*gc);
    // The bottom edge plus 25 plus the egg's own offset in [-16, 0): the line lies between -231
    // and -215.
    EXPECT_EQ(line, -240.0f + 25.0f + e.breakOffset);
    float before = e.position.y;
    int ticks = 0;
    // At 100 units a second the egg falls about 1.67 a tick and passes its line after some 130 to
    // 139 ticks. The cap of 600 stops the loop if it does not break.
    while (!e.bDead && ticks < 600) {
      // Kept from before the last tick: at or above the line here and below it afterwards proves
      // that the egg broke on the first tick that it could.
      before = e.position.y;
      e.tick(0, kStep);
      ++ticks;
    }
    ASSERT_TRUE(e.bDead);
    EXPECT_LT(e.position.y, line);
    EXPECT_GE(before, line);
    // The offsets spread the lines over less than 16 units, and not all alike.
    float low = line, high = line;
    // Each new egg draws its own offset. Eggs from one place at one speed would otherwise all
    // break in the same tick.
    for (int i = 0; i < 20; ++i) {
      const float at = egg(V3{}, kDown, 100.0f).breakLine(*gc);
      low = std::min(low, at);
      high = std::max(high, at);
    }
    EXPECT_GT(high, low);
    EXPECT_LT(high - low, 16.0f);
  });
}

TEST_F(MorbletFixture, AnEggHitsOnlyTheFirstLiveShipSphereThatItIsIn) {
  server([&] {
    // Each spoiler takes away one condition that the first sphere needs to be hit. The egg must
    // then pass over it and hit the second, which lies in the same place.
    const struct {
      const char* what;
      void (*spoil)(BulletTarget&);
    } cases[] = {
        {"a live first sphere", [](BulletTarget&) {}},
        {"a disabled first sphere", [](BulletTarget& t) { t.sphere->bEnabled = false; }},
        {"a first sphere off the screen", [](BulletTarget& t) { t.sphere->bOnScreen = false; }},
        {"a harmless first owner", [](BulletTarget& t) { t.bHarmless = true; }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
      BulletTarget& first = make<BulletTarget>(V3{0, 0, 0}, 10.0f);
      BulletTarget& second = make<BulletTarget>(V3{0, 0, 0}, 10.0f);
      // The list is replaced in each round, so the targets of earlier rounds, which still exist,
      // take no part.
      listPlayerSpheres(*gc, {first.sphere, second.sphere});
      cases[i].spoil(first);
      // Three units from the centre of spheres of radius 10 and with speed 0, so the egg is inside
      // both of them when it ticks, and yet one target alone may be hit.
      Egg5& e = egg(V3{3, 0, 0}, 0.0f, 0.0f);
      e.tick(0, kStep);
      const bool bFirst = i == 0;
      EXPECT_EQ(first.hits.size(), bFirst ? 1u : 0u) << cases[i].what;
      ASSERT_EQ(second.hits.size(), bFirst ? 0u : 1u) << cases[i].what;
      EXPECT_TRUE(e.bDead) << cases[i].what;
      BulletTarget& hit = bFirst ? first : second;
      EXPECT_EQ(hit.hits[0].attacker, &e);
      EXPECT_EQ(hit.hits[0].amount, 1);
    }
    // Outside every sphere it flies on.
    Egg5& e = egg(V3{30, 0, 0}, 0.0f, 0.0f);
    e.tick(0, kStep);
    EXPECT_FALSE(e.bDead);
  });
}

TEST_F(MorbletFixture, OnlyTheServerOrNoRoleEndsAnEgg) {
  // A client's copy below the line and off every view flies on.
  h.asClient(0, [&] {
    Egg5 e;
    e.local_launch(V3{0, -10000, 0}, kDown, 100.0f, 1.0f, true);
    e.launchFrame = -1;
    // One whole second in a single step, which takes the egg exactly 100 units further down, from
    // -10000 to -10100.
    e.tick(0, 1.0);
    EXPECT_FALSE(e.bDead);
    EXPECT_FLOAT_EQ(e.position.y, -10100.0f);
  });
  // Without a role the server's steps run: an egg that is not in view goes.
  ASSERT_EQ(ReplicationRole::current, nullptr);
  // The current view is shared by the whole process, so it is saved here and put back at the end
  // for the tests that follow.
  ScreenView* saved = ScreenView::current;
  ScreenView::current = gc->contextPlayfield;
  Egg5 far;
  far.local_launch(V3{100000, 0, 0}, 0.0f, 10.0f, 1.0f, true);
  far.launchFrame = -1;
  far.tick(0, kStep);
  EXPECT_TRUE(far.bDead);
  ScreenView::current = saved;
}

TEST_F(MorbletFixture, HealthPointsAndDropChancesFollowThePlanetAndTheCampaign) {
  server([&] {
    gc->planet = 3;
    gc->waveProgress = 0.0f;
    // The construct draws the coin carrier and then the flap phase, nothing else.
    NetRandom expected = THEROLE->netRandom;
    Morblet& m = morblet();
    // One draw in 200 makes a coin carrier, whose chance is then 1 rather than a fraction. This
    // draw must come before the phase: swapped, both values would differ.
    const uint32_t coin = expected.next() % 200;
    // The draw is scaled to 0..1 and the remainder by 1 is taken, so the largest draw gives phase
    // 0 and not 1.
    const float phase = float(std::fmod(double(expected.next()) / 4294967295.0, 1.0));
    EXPECT_EQ(m.flapPhase, phase);
    EXPECT_EQ(m.dropChance[6], coin == 0 ? 1.0f : 0.0f);
    // Equal indices mean that exactly two draws were made. One more on a single side would shift
    // each later synchronised draw there.
    EXPECT_EQ(THEROLE->netRandom.index, expected.index);
    EXPECT_EQ(m.health, 400);
    EXPECT_EQ(m.points, 1300);
    // Each step of difficulty triples the points: 1300, 3900 and 11700.
    for (int32_t d : {0, 1, 2}) EXPECT_EQ(GameObject::calcFinalPoints(m.points, d), 1300 * int32_t(std::pow(3, d)));
    EXPECT_EQ(m.dropChance[0], float(1.0 / 45.0));
    EXPECT_EQ(m.dropChance[1], float(1.0 / 50.0));
    EXPECT_EQ(m.dropChance[2], float(1.0 / 70.0));
    EXPECT_EQ(m.dropChance[15], 0.05f);
    EXPECT_EQ(m.dropChance[16], 0.8f);
    for (int32_t kind : {0, 1, 2, 15, 16}) EXPECT_EQ(m.dropCount[kind], 1) << kind;
    gc->waveProgress = 1.0f;
    // Called again because the chances are worked out here from the progress of the wave: the
    // first goes from 1/45 to 1/30, the second from 1/50 to 1/30. The second call must not add
    // another hit sphere, which the count below confirms.
    m.netPostReplicate();
    EXPECT_EQ(m.dropChance[0], float(1.0 / 30.0));
    EXPECT_EQ(m.dropChance[1], float(1.0 / 30.0));
    EXPECT_TRUE(m.bMayCarryKey);
    EXPECT_EQ(m.coronaSize, 200.0f);
    EXPECT_EQ(m.weaknessMask, 0x80u);
    // The hit sphere of radius 16 at (0, -4), listed among the crash targets.
    ASSERT_EQ(m.hitSpheres.getChildCount(), 1);
    auto* sphere = ChildIterator(&m.hitSpheres).get<HitSphere>();
    EXPECT_EQ(sphere->getOwner(), &m);
    EXPECT_EQ(sphere->offset, (V3{0, -4, 0}));
    EXPECT_EQ(sphere->baseRadius, 16.0f);
  });
}

TEST_F(MorbletFixture, TheLookCallsSetTheBodyFrameSheetFaceAndGrey) {
  server([&] {
    Morblet& m = morblet();
    EXPECT_EQ(m.pSkin, skinNamed(u"morbletBodyZigzag:0"));
    EXPECT_EQ(m.faceTexture, sheetNamed(u"morbletFace"));
    const int32_t n = ProjectileSheets::kMorbletSkins;
    // The frame wraps around the sheet in both directions. With four frames, -1 becomes 3, 4
    // becomes 0, 9 becomes 1 and -6 becomes 2; a plain remainder would leave the negative ones
    // negative.
    const struct {
      int32_t style, frame;
      const char16_t* skin;
    } frames[] = {{1, -1, u"morbletBodyPilot:3"}, {0, n, u"morbletBodyZigzag:0"}, {2, 2 * n + 1, u"morbletBodyMetal:1"},
                  {1, -n - 2, u"morbletBodyPilot:2"}};
    for (const auto& f : frames) {
      m.setSkinStyle(f.style, f.frame);
      EXPECT_EQ(m.pSkin, skinNamed(f.skin)) << f.style << " " << f.frame;
    }
    // The underwear dresses style 0 only.
    gc->unlockables[Morblet::kUnlockableUnderwear] = true;
    m.setSkinStyle(0, 1);
    EXPECT_EQ(m.pSkin, skinNamed(u"morbletBodyUnderwear:1"));
    m.setSkinStyle(1, 1);
    EXPECT_EQ(m.pSkin, skinNamed(u"morbletBodyPilot:1"));
    // Locked again, so that the rest of the test runs without the replacement body.
    gc->unlockables[Morblet::kUnlockableUnderwear] = false;

    m.setFace(3);
    EXPECT_EQ(m.faceTexture, sheetNamed(u"morbletFaceCostume"));
    // No sheet belongs to face 4. The number is stored all the same, while the texture stays that
    // of the last known face, so the two may disagree.
    m.setFace(4);
    EXPECT_EQ(m.faceStyle, 4);
    EXPECT_EQ(m.faceTexture, sheetNamed(u"morbletFaceCostume")) << "kept";

    // The level is clamped to 0..1, multiplied by 255 and cut off: 0.5 gives 127.5 and so 127. The
    // colour repeats the grey in red, green and blue under full alpha, 0xFF7F7F7F here. The 0.5
    // must stay last, as the state bytes below expect 127.
    const struct {
      float level;
      uint8_t grey;
    } greys[] = {{1.7f, 255}, {-3.0f, 0}, {0.5f, 127}};
    for (const auto& g : greys) {
      m.setBrightness(g.level);
      EXPECT_EQ(m.brightness, g.grey) << g.level;
      EXPECT_EQ(m.color, 0xFF000000u | uint32_t(g.grey) * 0x010101u) << g.level;
    }
    // The grey travels as the raw byte before the look mode (0, one byte).
    Packet out(PACKET_NETWORK, 512);
    m.netSerializeState(out);
    const Bytes bytes = bytesOf(out);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[bytes.size() - 2], 127);
    EXPECT_EQ(bytes.back(), 0);
    m.setLookMode(2);
    EXPECT_EQ(m.lookAt, 2);
  });
}

TEST_F(MorbletFixture, ABodyStyleOutOfRangeFromAPeersStateIsDroppedAndTheOldStyleKept) {
  server([&] {
    // Unconstructed: its state names no navigator, container or sphere.
    Morblet& m = make<Morblet>();
    m.setSkinStyle(2, 0);
    Packet good(PACKET_NETWORK, 512);
    m.netSerializeState(good);
    // Written straight into the field, since setSkinStyle ends the process on a style that it does
    // not know.
    m.torsoStyle = 5;
    Packet bad(PACKET_NETWORK, 512);
    m.netSerializeState(bad);
    // A third value, different from both packets, so that a style that was read can be told from
    // one that was kept. The good packet shows first that a read does replace it.
    m.torsoStyle = 1;
    auto inGood = readerOf(bytesOf(good));
    m.netSerializeState(*inGood);
    EXPECT_FALSE(inGood->hasError());
    EXPECT_EQ(m.torsoStyle, 2);
    m.torsoStyle = 1;
    auto in = readerOf(bytesOf(bad));
    m.netSerializeState(*in);
    EXPECT_TRUE(in->hasError());
    EXPECT_EQ(m.torsoStyle, 1);
  });
}

TEST(MorbletDeath, TheServersOwnUnknownBodyIsFatalWithItsFixedPlace) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The session is built inside the statement, so it lives and dies in the child process. The
  // pattern spells out the whole message, so a change to its function, file or number fails the
  // test.
  EXPECT_DEATH(
      {
        GameSessionHarness h({.gameType = 0, .bCompare = false});
        h.start();
        ProjectileSheets sheets;
        h.asServer([&] {
          auto* m = new Morblet();
          THEROLE->registerObject(m);
          m->setSkinStyle(3, 0);
        });
      },
      "Error: Unknown body skin\\.\n Function: Morblet::updateSkinStyle\\(\\)\n File: Morblet\n Line: 216");
}

TEST_F(MorbletFixture, AKillingHitDoesNotPushACrashPushesEightAndABulletByItsPush) {
  server([&] {
    Morblet& m = morblet();
    m.position = V3{10, 0, 0};
    GameObject& crasher = make<GameObject>();
    Bullet& shot = make<Bullet>();
    shot.impactPush = 2.5f;
    // The push points from the place of the hit to the Morblet's centre with length 8, times
    // impactPush for a bullet. The shot at the origin, 10 to the left, gives 8 * 2.5 = 20 along
    // +x. A hit at the centre has no direction, so it gives no push rather than a division by
    // zero.
    const struct {
      const char* what;
      GameObject* attacker;
      V3 at;
      bool bKilled;
      V3 push;
    } cases[] = {
        {"a crash", &crasher, V3{10, -5, 0}, false, V3{0, 8, 0}},
        {"a bullet", &shot, V3{0, 0, 0}, false, V3{20, 0, 0}},
        {"a hit at the centre", &crasher, V3{10, 0, 0}, false, V3{}},
        {"a killing hit", &shot, V3{0, 0, 0}, true, V3{}},
    };
    for (const auto& c : cases) {
      // Cleared in each round, since the push of the case before would otherwise hide a case that
      // sets nothing.
      m.knockOffset.value = m.knockOffset.from = m.knockOffset.to = V3{};
      m.local_onDamaged(c.attacker, c.at, c.bKilled);
      EXPECT_EQ(m.knockOffset.value, c.push) << c.what;
      EXPECT_EQ(m.knockOffset.from, c.push) << c.what;
      EXPECT_EQ(m.knockOffset.to, V3{}) << c.what;
    }
    // Back at rest after a quarter second.
    m.local_onDamaged(&crasher, V3{10, -5, 0}, false);
    m.knockOffset.tick(0, 0.25);
    EXPECT_EQ(m.knockOffset.value, V3{});
  });
}

TEST_F(MorbletFixture, AnEggLeavesTwentyUnitsBelowABodyOfScaleTwoOnEverySideAlike) {
  server([&] {
    gc->waveProgress = 0.0f;
    Morblet& m = morblet();
    m.bodyScale = 2.0f;
    const V3 at{40, 100, 0};
    const uint32_t drawsBefore = THEROLE->netRandom.index;
    m.attack(at, 0);
    EXPECT_NE(THEROLE->netRandom.index, drawsBefore) << "the speed is a synchronised draw";
    auto* e = lastChild<Egg5>(gc->enemyBulletLayer);
    ASSERT_NE(e, nullptr);
    // The egg leaves against the background's direction. That points up here, so y goes from 100
    // to 80.
    const float a = gc->backgroundDirection.value + kPi;
    EXPECT_EQ(e->position, at + V3(std::cos(a), std::sin(a), 0.0f) * 20.0f);
    EXPECT_NEAR(e->position.y, 80.0f, 1e-4f);
    // A launch at scale 2 would take the second pair of skins. Skin 0 shows that the body's scale
    // moves the egg's start but does not enlarge the egg.
    EXPECT_EQ(e->pSkin, skinNamed(u"egg:0"));
    const float speed = std::sqrt(e->velocity.x * e->velocity.x + e->velocity.y * e->velocity.y);
    EXPECT_GE(speed, 50.0f - 1e-3f);
    EXPECT_LE(speed, 100.0f + 1e-3f);
  });
}

TEST(MorbletFaceFrames, TheGazePicksTheSkinAroundTheCircle) {
  // The angle is brought into one turn, then the share of the turn times n is cut off. So -pi/2
  // counts as 3/4 of a turn, frame 3 of 4, and an angle just under a full turn stays at 3 instead
  // of reaching 4.
  const struct {
    int32_t n;
    float angle;
    int32_t frame;
  } cases[] = {{4, 0.0f, 0},         {4, -kPi / 2, 3}, {4, 3 * kPi / 2, 3}, {4, kPi, 2},
               {4, 6.2831850f, 3},   {8, kPi / 4, 1},  {1, 2.0f, 0},       {4, 7 * kPi / 2, 3}};
  for (const auto& c : cases) EXPECT_EQ(Morblet::faceFrame(c.n, c.angle), c.frame) << c.n << " " << c.angle;
}

TEST_F(MorbletFixture, OnAClientTheDefaultPoseLooksDownAndAMissingShipHoldsTheGaze) {
  QelBase noPlayers;
  h.asClient(0, [&] {
    NetRole& role = h.clientRole(0);
    // Held by pointer so that the test picks the moment of the release, which must run while both
    // flags are on.
    auto owned = std::make_unique<Morblet>();
    Morblet& m = *owned;
    // The construct call, and later the release, as every side runs them.
    const bool bServer = role.bExecutesOnServer, bClient = role.bExecutesOnClient;
    // Switching off goes back to the flags that the role had, not to false, so the ticks in
    // between run as on a real client.
    const auto asEverySide = [&](bool bOn) {
      role.bExecutesOnServer = bOn || bServer;
      role.bExecutesOnClient = bOn || bClient;
    };
    asEverySide(true);
    m.construct();
    asEverySide(false);
    // No face sheet yet: the face step is skipped, the first decision made.
    m.tick(1.0, kStep);
    EXPECT_EQ(m.face.pSkin, nullptr);
    EXPECT_NE(m.wings.pSkin, nullptr);
    // The decision at time 1 sets the next one 10 seconds later; with look mode 2 the gap is a
    // quarter second, as 11.5 to 11.75 shows below.
    EXPECT_EQ(m.nextLookTime, 11.0);
    m.netPostReplicate();
    m.tick(2.0, kStep);
    // The gaze is straight down, 3/4 of a turn, which is frame 3 of the four.
    EXPECT_EQ(m.face.pSkin, skinNamed(u"morbletFace:3"));
    EXPECT_EQ(m.face.position, m.position);
    EXPECT_EQ(m.wings.scale, m.scale);

    auto players = std::make_unique<PlayerListOverride>(&noPlayers);
    m.local_setLookMode(2);
    m.tick(3.0, kStep);
    EXPECT_EQ(m.nextLookTime, 11.0) << "a change waits for the next decision";
    const float gaze = m.lookAngle.value;
    m.tick(11.5, kStep);
    EXPECT_EQ(m.nextLookTime, 11.75);
    EXPECT_EQ(m.lookAngle.value, gaze) << "no ship: the gaze holds";
    EXPECT_EQ(m.face.pSkin, skinNamed(u"morbletFace:3"));
    // The real player list comes back before the Morblet is released.
    players.reset();
    asEverySide(true);
    owned.reset();
    asEverySide(false);
  });
}

} // namespace

}  // namespace MorbletTest

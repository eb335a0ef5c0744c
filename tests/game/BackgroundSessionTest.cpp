// The in-game background in a solo session, as the client's side runs it:
// the scenery styles' front layers (kept by a repeated style, emptied by a
// new one, none at detail 0), the storm's lightning and thunder, the depth
// tint under water and on the water's caustics, the earth's sparks, the
// starfield's looks from the space-background switches, the refusal of a
// peer's bad styles; then the starfield's speeds and turns in lockstep, and
// a LAN client that joins later.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "audio/Sound.h"
#include "base/GameRandom.h"
#include "editor/EditorLevel.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/DriftingSprite.h"
#include "fx/EffectHooks.h"
#include "gfx/Renderable.h"
#include "ingame/ContextBackground.h"
#include "ingame/StarfieldBackground.h"
#include "ingame/StormForeground.h"
#include "ingame/WaterCaustics.h"
#include "object/RPCCall.h"
#include "rpc/ContextBackgroundRPCTable.h"
#include "session/MyRootObject.h"
#include "support/TempFolder.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/RailLevel.h"
#include "support/game/ToneSound.h"
#include "world/GameController.h"
#include "world/GodCorona.h"

namespace BackgroundSessionTest {

namespace {

// The length of one frame here, so 60 frames make a second.
constexpr double kStep = 1.0 / 60;

// Runs a whole session and works mostly on the client's side of it. The tests reach into the
// client's background, front screen and level directly, but call the code inside asClient or
// asServer, because its results differ by side.
class BackgroundSession : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.start();
    // The hook takes a lambda without captures, which is why detail is a static member.
    EffectHooks::detailSetting = [] { return detail; };
    // Being static, it keeps its value from one test to the next, and some tests leave it at 0.
    detail = 1;
  }
  void TearDown() override {
    // Takes the hook out again, so that later tests do not read this fixture's detail.
    EffectHooks::detailSetting = nullptr;
    // The tone belongs to the fixture. In the tests that make none, the pointer is null and the
    // delete does nothing.
    delete thunder;
  }

  GameController* gc() { return harness.clientRoot(0)->getGameController(); }
  ContextBackground* background() { return static_cast<ContextBackground*>(gc()->contextBackground); }
  // The front screen, where the styles put the rain or the caustics and where the artefacts
  // appear.
  Context* effects() { return gc()->contextForeground; }
  // The client's level document, its camera at height y.
  void levelAt(float y) {
    // The level is made once, and later calls only move its camera.
    if (!gc()->level) gc()->level = makeRailLevel({{0, 0, 0}, {0, 1000, 0}});
    gc()->level->setCamera(0.0f, y, -400.0f);
  }
  // Frames of the background's tick as the client.
  void tickAsClient(int frames, double from = 0.0) {
    harness.asClient(0, [&] {
      // Counts from 1, so the first frame ends one step after the start time. The step is
      // constant, and a new start time alone does not lengthen a frame.
      for (int i = 1; i <= frames; ++i) background()->tickContents(from + double(i) * kStep, kStep);
    });
  }

  GameSessionHarness harness{{.gameType = 0}};
  TempFolder folder;
  Sound* thunder = nullptr;
  static inline int detail = 1;
};

TEST_F(BackgroundSession, AStyleSetTwiceKeepsTheFrontLayerANewOneReplacesItAndDetailZeroAddsNone) {
  harness.asClient(0, [&] {
    background()->local_setSceneryStyle(ContextBackground::SCENERY_UNDERWATER);
    // Asserted, because the line below reads the first child.
    ASSERT_EQ(effects()->getChildCount(), 1);
    auto* caustics = dynamic_cast<WaterCaustics*>(effects()->pFirstChild);
    ASSERT_NE(caustics, nullptr);
    background()->local_setSceneryStyle(ContextBackground::SCENERY_UNDERWATER);
    // The same pointer shows that the layer was kept, not released and built again.
    EXPECT_EQ(effects()->pFirstChild, caustics) << "the same style keeps the layer";

    // A child that no style put there: the next line has to remove it too, so the whole screen is
    // emptied and not only the old layer.
    effects()->addChild(new GodCorona(0));
    background()->local_setSceneryStyle(ContextBackground::SCENERY_STORM);
    ASSERT_EQ(effects()->getChildCount(), 1) << "every child released";
    EXPECT_NE(dynamic_cast<StormForeground*>(effects()->pFirstChild), nullptr);
    background()->local_setSceneryStyle(ContextBackground::SCENERY_EARTH);
    // The earth has no front layer, so the old one goes and nothing takes its place.
    EXPECT_EQ(effects()->getChildCount(), 0);

    detail = 0;
    background()->local_setSceneryStyle(ContextBackground::SCENERY_UNDERWATER);
    background()->local_setSceneryStyle(ContextBackground::SCENERY_STORM);
    EXPECT_EQ(effects()->getChildCount(), 0) << "no caustics and no rain at detail 0";
  });
  // The server keeps its front screen empty.
  harness.asServer([&] {
    auto* onServer = static_cast<ContextBackground*>(harness.serverRoot()->getGameController()->contextBackground);
    // The style itself is accepted on the server; only the front layer is left out.
    onServer->local_setSceneryStyle(ContextBackground::SCENERY_UNDERWATER);
    EXPECT_EQ(harness.serverRoot()->getGameController()->contextForeground->getChildCount(), 0);
    EXPECT_EQ(onServer->hyperspaceStarfield, nullptr) << "the server builds no hyperspace starfield";
  });
  EXPECT_NE(background()->hyperspaceStarfield, nullptr);
}

TEST_F(BackgroundSession, TheStormFlashesAndThundersOnceItsClockPassesTenSecondsAndKeepsTheClock) {
  thunder = makeToneSound(folder.path());
  // Set well into the past, so that a play gives a clearly different time. The tests detect the
  // thunder by that time alone.
  thunder->lastPlayTime = qel->getTime() - 100.0;
  qel->pResourceManager->addResource(thunder, u"thunder1");
  const double beforeThunder = thunder->lastPlayTime;
  harness.asClient(0, [&] { background()->local_setSceneryStyle(ContextBackground::SCENERY_STORM); });
  ContextBackground& b = *background();

  // 300 frames are 5 seconds. A second in space adds nothing, and 299 more frames in the storm
  // bring the clock to about 9.98, just short of the first thunder.
  tickAsClient(300);
  EXPECT_NEAR(b.stormClock, 5.0, 1e-9);
  harness.asClient(0, [&] { b.local_setSceneryStyle(ContextBackground::SCENERY_SPACE); });
  tickAsClient(60);
  EXPECT_NEAR(b.stormClock, 5.0, 1e-9) << "the clock runs only in the storm";
  harness.asClient(0, [&] { b.local_setSceneryStyle(ContextBackground::SCENERY_STORM); });
  // The clock goes on from 5 when the storm returns. Had it begun again, or counted the second in
  // space, the checks that follow would not see it just before 10.
  tickAsClient(299);
  EXPECT_EQ(b.lightningBackdrop->color >> 24, 0u);
  EXPECT_EQ(b.nextThunder, 10.0);
  EXPECT_EQ(thunder->lastPlayTime, beforeThunder);

  // The frame that passes 10 s: r1 sets the flash's fall (one to two
  // seconds), r2 the next thunder, 5 to 30 s on.
  uint32_t seed = gameRandomSeed;
  // The clock is a sum of 1/60 steps, so rounding decides which frame passes 10. Up to three
  // frames are tried, one by one, until the thunder's time changes.
  for (int i = 0; i < 3 && b.nextThunder == 10.0; ++i) {
    // Noted before each frame, so after the loop it is the seed from which the flash's own frame
    // started.
    seed = gameRandomSeed;
    tickAsClient(1, 20.0 + double(i));
  }
  auto draw = [&seed] {
    seed = seed * 214013u + 2531011u;
    return float(seed >> 16) / 65536.0f;
  };
  // The order counts: the first draw belongs to the flash, the second to the next thunder.
  const float r1 = draw(), r2 = draw();
  EXPECT_GT(b.stormClock, 10.0);
  // Counted from the clock at the flash, not from 10, so the small overshoot is included.
  EXPECT_EQ(b.nextThunder, b.stormClock + 5.0 + 25.0 * double(r2));
  // A rate of 0.5 to 1 a second, so a full flash takes between two seconds and one to fall.
  EXPECT_EQ(b.lightningFlash.rate, 0.5f + 0.5f * r1);
  EXPECT_GT(b.lightningBackdrop->color >> 24, 240u) << "the flash";
  EXPECT_NE(thunder->lastPlayTime, beforeThunder) << "thunder1 played";
  // 150 frames are 2.5 seconds: longer than the slowest fall of two seconds and shorter than the 5
  // seconds before the next thunder at the earliest, so no new flash can disturb the check.
  tickAsClient(150);
  EXPECT_EQ(b.lightningBackdrop->color >> 24, 0u) << "the flash is over within two seconds";
}

TEST_F(BackgroundSession, TheDepthTintsTheWaterAndItsCausticsAndTheEarthsSparksChangeColourAndStop) {
  harness.asClient(0, [&] { background()->local_setSceneryStyle(ContextBackground::SCENERY_UNDERWATER); });
  auto* caustics = static_cast<WaterCaustics*>(effects()->pFirstChild);
  const struct {
    float y;
    UColor water, caustics;
  } depths[] = {{240.0f, 0xFFFFFFFFu, 0x80FFFFFFu}, {-480.0f, 0xFFBFBFBFu, 0x807F7F7Fu},
                {-1200.0f, 0xFF808080u, 0x80000000u}, {-3000.0f, 0xFF808080u, 0x80000000u}};
  for (const auto& d : depths) {
    levelAt(d.y);
    tickAsClient(1);
    // The caustics lie in the front screen, not in the background, so ticking the background
    // leaves them alone and they need a tick of their own.
    harness.asClient(0, [&] { caustics->tick(1.0, kStep); });
    EXPECT_EQ(background()->underwaterBackdrop->color, d.water) << d.y;
    EXPECT_EQ(caustics->color, d.caustics) << d.y;
  }

  harness.asClient(0, [&] { background()->local_setSceneryStyle(ContextBackground::SCENERY_EARTH); });
  QelBase& sparks = background()->sparkLayer;
  const struct {
    float y;
    UColor colour;
  } heights[] = {{720.0f, 0x800000FFu}, {0.0f, 0x80A1CDFFu}, {-400.0f, 0x80A1CDFFu}};
  double now = 0.0;
  for (const auto& h : heights) {
    levelAt(h.y);
    // Makes a spark due at once, whatever waiting time the last one set.
    background()->nextSpark = 0.0;
    const int before = sparks.getChildCount();
    // The time goes on by a second for each row, so it never runs backwards for the sparks already
    // there.
    tickAsClient(1, now += 1.0);
    ASSERT_EQ(sparks.getChildCount(), before + 1) << h.y;
    auto* spark = static_cast<DriftingSprite*>(sparks.pLastChild);
    EXPECT_EQ(spark->color, h.colour) << h.y;
    EXPECT_EQ(spark->angle, InterpolatedValue::HALF_PI);
    EXPECT_GE(spark->speed, 100.0f);
    EXPECT_LT(spark->speed, 800.0f);
  }
  // At the earth's top the backdrop's top edge meets the screen's; at the
  // bottom its lower edge (the skins here are 16 high).
  levelAt(720.0f);
  tickAsClient(1, now += 1.0);
  // Half the screen's height, 240, less half the skin's, 8: the centre stands at 232.
  EXPECT_EQ(background()->earthBackdrop->position.y, 240.0f - 8.0f);
  levelAt(-720.0f);
  // A spark is due here as well, so only the height can hold it back.
  background()->nextSpark = 0.0;
  const int before = sparks.getChildCount();
  tickAsClient(1, now += 1.0);
  EXPECT_EQ(background()->earthBackdrop->position.y, -240.0f + 8.0f);
  EXPECT_EQ(sparks.getChildCount(), before) << "no new sparks below -432";
  detail = 0;
  // Back at a height where a spark came at detail 1.
  levelAt(720.0f);
  tickAsClient(1, now += 1.0);
  EXPECT_EQ(sparks.getChildCount(), before) << "no sparks at detail 0";
}

TEST_F(BackgroundSession, TheStarfieldTakesTheFirstSpaceBackgroundSwitchedOnAndAPeersBadStyleIsRefused) {
  const struct {
    int switchedOn;
    int look;
  } cases[] = {{-1, 4}, {0, 0}, {1, 1}, {2, 2}, {3, 3}};
  for (const auto& c : cases) {
    // Clears every switch first, so that one case does not leave its switches to the next.
    for (bool& on : gc()->unlockables) on = false;
    if (c.switchedOn >= 0) gc()->unlockables[c.switchedOn] = true;
    // Two switches on at once: the lower number must win, so the look stays 1.
    if (c.switchedOn == 1) gc()->unlockables[3] = true;
    harness.asClient(0, [&] { background()->local_setStarfieldStyle(ContextBackground::STARFIELD_DEFAULT); });
    EXPECT_EQ(background()->starfield->style, c.look) << c.switchedOn;
  }
  EXPECT_EQ(background()->hyperspaceStarfield->style, 4) << "the hyperspace starfield keeps its picture";

  RPC_ContextBackground_setStarfieldStyle starfield;
  starfield.target = background();
  RPC_ContextBackground_setSceneryStyle scenery;
  scenery.target = background();
  UString why;
  // Only 0 may come from a peer, though the starfield itself has looks up to 4: the look is chosen
  // on this side from the switches. The check only answers, and the call is not carried out.
  for (int32_t style : {1, 2, -1}) {
    std::get<0>(starfield.args) = style;
    EXPECT_FALSE(starfield.isAcceptable(why)) << style;
  }
  std::get<0>(starfield.args) = 0;
  EXPECT_TRUE(starfield.isAcceptable(why));
  // The scenery styles run from 0 to 5, and both ends are tried on either side.
  for (int32_t style : {-1, 6, 1000}) {
    std::get<0>(scenery.args) = style;
    EXPECT_FALSE(scenery.isAcceptable(why)) << style;
  }
  for (int32_t style : {0, 5}) {
    std::get<0>(scenery.args) = style;
    EXPECT_TRUE(scenery.isAcceptable(why)) << style;
  }
}

TEST_F(BackgroundSession, OwnCodeThatAsksForAnotherStarfieldStyleIsFatal) {
  // The statement runs in a child process, so the fatal check ends that one and the test goes on.
  // A peer's 2 is merely refused, while the same value from a direct call stops the program.
  EXPECT_DEATH(background()->local_setStarfieldStyle(2), "_style==STARFIELD_DEFAULT");
}

TEST_F(BackgroundSession, TheArtifactsComeOnTheClientsFrontScreenOnlyEachKindWithItsOwnSkin) {
  // The same call on the server must leave its front screen empty.
  harness.asServer([&] { harness.serverRoot()->getGameController()->showArtifact(0); });
  EXPECT_EQ(harness.serverRoot()->getGameController()->contextForeground->getChildCount(), 0);
  harness.asClient(0, [&] {
    for (int32_t kind = 0; kind < 4; ++kind) gc()->showArtifact(kind);
  });
  ASSERT_EQ(effects()->getChildCount(), 4);
  const Skin* previous = nullptr;
  for (BasicLink* child = effects()->pFirstChild; child; child = child->pNext) {
    auto* corona = dynamic_cast<GodCorona*>(child);
    ASSERT_NE(corona, nullptr);
    // Compares each with the one before it. The first is compared with null, so it must have a
    // skin at all.
    EXPECT_NE(corona->pSkin, previous) << "the manifest gives the artifacts four skins";
    previous = corona->pSkin;
  }
}

// The starfield's targets on both sides.
struct StarfieldTargets {
  float speed, angle;
  bool operator==(const StarfieldTargets&) const = default;
};
// Takes the values the starfield is heading for, not the current ones, which are still moving
// towards them.
StarfieldTargets targetsOf(const ContextBackground& b) { return {b.starfield->scrollSpeed.to, b.starfield->scrollAngle.to}; }

TEST(BackgroundLockstep, SpeedsHyperspaceAndATurnLeaveBothSidesWithEqualStateAndStarfieldTargets) {
  GameSessionHarness h({.gameType = 0});
  h.start();
  auto* serverGC = h.serverRoot()->getGameController();
  auto* server = static_cast<ContextBackground*>(serverGC->contextBackground);
  auto* client = static_cast<ContextBackground*>(h.clientRoot(0)->getGameController()->contextBackground);
  // The state machine's own (25, false), then a jump and a turn of its kind;
  // the state bytes are compared after every net tick.
  ASSERT_FALSE(h.runFrames(120)) << h.firstDifference.describe();
  EXPECT_EQ(server->speed, 25.0f);
  EXPECT_EQ(targetsOf(*client), targetsOf(*server));
  h.asServer([&] {
    // Called on the server alone and without the local_ prefix: the client has to receive both
    // changes through the session.
    server->setStarfieldSpeed(3000.0f, true);
    serverGC->setBackgroundDirection(1.0f, 1.0f / 3.0f);
  });
  // 250 frames are a little over four seconds, enough for the whole fade. Running them one at a
  // time lets a failure name the frame in which the sides parted.
  for (int i = 0; i < 250; ++i) {
    const LockstepDifference d = h.runFrames(1);
    ASSERT_FALSE(d) << d.describe();
    EXPECT_EQ(targetsOf(*client), targetsOf(*server)) << i;
  }
  EXPECT_EQ(client->speed, 3000.0f);
  EXPECT_EQ(client->direction, 1.0f);
  // Compared exactly, not nearly: in lockstep both sides must hold the same floats.
  EXPECT_EQ(targetsOf(*client), (StarfieldTargets{3000.0f, 1.0f}));
  EXPECT_EQ(client->hyperspaceFade.to, 1.0f);
  EXPECT_EQ(client->hyperspaceStarfield->color >> 24, 255u) << "four seconds of the fade";
}

TEST(BackgroundLockstep, ALanClientThatJoinsLaterGetsTheSpeedAndTheDirectionInItsReplicatedState) {
  // The state comparison is switched off, so runFrames does not look for differences between the
  // sides in this test.
  GameSessionHarness h({.gameType = 2, .clients = 1, .bCompare = false});
  h.start();
  ASSERT_FALSE(h.runFrames(120)) << h.firstDifference.describe();
  auto* server = static_cast<ContextBackground*>(h.serverRoot()->getGameController()->contextBackground);
  h.asServer([&] {
    // Both are set before the second client exists, so it can only learn them from the state it is
    // given on joining.
    server->setStarfieldSpeed(3000.0f, true);
    server->setStarfieldDirection(1.0f);
  });
  h.runFrames(10);
  h.joinClient();
  h.runFrames(5);
  // Client 0 was there from the start; the one that joined is number 1.
  auto* late = static_cast<ContextBackground*>(h.clientRoot(1)->getGameController()->contextBackground);
  EXPECT_EQ(late->speed, 3000.0f);
  // The expected value takes the same way through 16 bits, so any rounding there is the same on
  // both sides of the comparison. The speed is expected unchanged.
  EXPECT_EQ(late->direction, Wire::float16Value(1.0f)) << "the direction travels as a 16-bit float";
  EXPECT_EQ(targetsOf(*late), (StarfieldTargets{3000.0f, Wire::float16Value(1.0f)}));
}

} // namespace

}  // namespace BackgroundSessionTest

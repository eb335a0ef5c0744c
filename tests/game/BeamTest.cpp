// The beam bullets: the eased life and its fades, the hit rules of the arc,
// the force field and the tapered beam by phase, the wide beams' sweep, the
// end with the life or the anchor, the skins built after spawn by detail,
// and the checks of a beam without a reference skin.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio/Sound.h"
#include "bullets/BulletElectricityArc.h"
#include "bullets/BulletElectricityArcWide.h"
#include "bullets/BulletForceField.h"
#include "bullets/BulletTaper.h"
#include "bullets/BulletTaperWide.h"
#include "fx/EffectHooks.h"
#include "game/SoloServerFixture.h"
#include "gfx/ElectricityArcSkin.h"
#include "gfx/GridQuad.h"
#include "gfx/MeshSkin.h"
#include "plat/Audio.h"
#include "support/TempFolder.h"
#include "support/game/BulletTarget.h"
#include "support/game/ToneSound.h"
#include "world/HitSphere.h"

namespace BeamTest {

// Drives the beam bullets by hand: a check launches a beam, sets progress or ticks it, and reads
// the result at once. progress runs from 0 to 1 at rate per second, and fadeFraction f splits it
// into a fade-in up to f, a hold, and a fade-out from 1 - f; size, thickness and sound follow from
// it. Hits and lifetimes are checked in the server's scope, skins, thickness and sound in the
// client's. A tick of zero seconds lets a beam act without leaving its phase.
constexpr float kPi = 3.1415927f;

using BeamFixture = SoloServerFixture;

// The detail setting for the scope of one test.
struct DetailSetting {
  // The unary plus turns the two lambdas into plain function pointers, which gives the conditional
  // one common type.
  explicit DetailSetting(int detail) : previous(EffectHooks::detailSetting) {
    EffectHooks::detailSetting = detail ? +[] { return 1; } : +[] { return 0; };
  }
  // Runs even when a failed check leaves the scope early, so the setting does not leak into later
  // tests.
  ~DetailSetting() { EffectHooks::detailSetting = previous; }
  decltype(EffectHooks::detailSetting) previous;
};

TEST(BeamLife, TheEasedSizeTheIntensityAndTheFadeTimeFollowTheFadeFraction) {
  const struct {
    float progress;
    double fade;
    float eased, intensity;
  } cases[] = {
      {0.0f, 0.25, 0.0f, 0.0f},  {0.1f, 0.25, 0.64f, 0.4f}, {0.25f, 0.25, 1.0f, 1.0f},
      {0.5f, 0.25, 1.0f, 1.0f},  {0.85f, 0.25, 0.36f, 0.6f}, {1.0f, 0.25, 0.0f, 0.0f},
      // No fade phases at all: full size from the first tick to the last.
      {0.0f, 0.0, 1.0f, 1.0f},   {1.0f, 0.0, 1.0f, 1.0f},
  };
  // Intensity is linear in the fade, the eased size is not. Progress 0.1 with f 0.25 is 0.4 into
  // the fade-in: intensity 0.4, size 1 - 0.6 * 0.6 = 0.64. Progress 0.85 has (1 - 0.85) / 0.25 =
  // 0.6 left of the fade-out: intensity 0.6, size 0.6 * 0.6 = 0.36.
  for (const auto& c : cases) {
    BulletForceField b;
    b.fadeFraction = c.fade;
    b.progress = c.progress;
    EXPECT_NEAR(b.easedSize(), c.eased, 1e-5f) << c.progress << " " << c.fade;
    EXPECT_NEAR(b.intensity(), c.intensity, 1e-5f) << c.progress << " " << c.fade;
  }
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double rate, fade, time;
  } fades[] = {{0.5, 0.25, 0.5}, {0.0, 0.25, 0.0}, {-2.0, 0.25, 0.0}, {0.5, 0.0, 0.0},
               {0.5, inf, 0.0},  {0.5, nan, 0.0},  {0.5, -0.5, 0.0},  {inf, 0.25, 0.0}};
  // The fade takes fadeFraction / rate seconds, here 0.25 / 0.5 = 0.5. The zero, negative,
  // infinite and NaN inputs in the table give 0 instead of an endless or negative time.
  for (const auto& f : fades) {
    BulletForceField b;
    b.rate = f.rate;
    b.fadeFraction = f.fade;
    EXPECT_EQ(b.fadeTime(), f.time) << f.rate << " " << f.fade;
  }
  // The fade-out begins on the tick that crosses 1 - f; with f 0 that is the
  // end of the hold.
  BulletForceField b;
  // 0.99 + 0.005 stays below 1 and answers false; 0.01 more makes 1.005 and answers true. The tick
  // after that answers false again, so whatever hangs on the start of the fade-out happens once.
  b.rate = 1.0;
  b.fadeFraction = 0.0;
  b.progress = 0.99f;
  EXPECT_FALSE(b.advanceLife(0.005));
  EXPECT_TRUE(b.advanceLife(0.01));
  EXPECT_FALSE(b.advanceLife(0.01));
}

TEST_F(BeamFixture, TheArcAndTheTaperHitOnlyInTheHoldAndTheFieldInEveryPhase) {
  server([&] {
    BulletTarget& target = make<BulletTarget>(V3{300, 0, 0}, 10.0f);
    listPlayerSpheres(*gc, {target.sphere});
    // With f 0.25 the three values lie in the fade-in, the hold and the fade-out.
    for (float progress : {0.05f, 0.5f, 0.95f}) {
      const bool bHold = progress == 0.5f;
      BulletElectricityArc1& arc = make<BulletElectricityArc1>();
      arc.local_launch(gc, V3{0, 0, 0}, 0, 0.5, 0.25);
      arc.progress = progress;
      arc.tick(0, 0);
      BulletTaper1& taper = make<BulletTaper1>();
      taper.local_launch(gc, V3{0, 0, 0}, 0, 0.5f, 0.5, 0.25);
      taper.progress = progress;
      // Taken after the arc's tick, so the difference holds the taper's hits alone. The arc is
      // covered by the total of 2 at the end: one hit is the taper's, which leaves one for the
      // arc.
      const size_t before = target.hits.size();
      taper.tick(0, 0);
      EXPECT_EQ(target.hits.size() - before, bHold ? 1u : 0u) << progress;
      EXPECT_FALSE(arc.bDead);
      EXPECT_FALSE(taper.bDead);
    }
    EXPECT_EQ(target.hits.size(), 2u);
  });
}

TEST_F(BeamFixture, AFieldReachesItsEasedRadiusInTheFadeIn) {
  server([&] {
    // Radius 100, f 0.25, progress 0.1: r = 64, reaching 74 to the centre of
    // a sphere of radius 10.
    for (const float x : {73.5f, 74.5f}) {
      // The two distances lie half a unit on either side of 74. Each pass makes its own target, so
      // its count of hits starts at zero.
      BulletTarget& target = make<BulletTarget>(V3{x, 0, 0}, 10.0f);
      listPlayerSpheres(*gc, {target.sphere});
      BulletForceField1& field = make<BulletForceField1>();
      field.local_launch(gc, V3{0, 0, 0}, 100, 0.5, 0.25);
      field.progress = 0.1f;
      field.tick(0, 0);
      EXPECT_EQ(target.hits.size(), x < 74 ? 1u : 0u) << x;
      EXPECT_FALSE(field.bDead);
    }
  });
}

TEST_F(BeamFixture, AWideBeamTurnsTheShorterWayThroughZero) {
  server([&] {
    BulletTaperWide1& taper = make<BulletTaperWide1>();
    // From 350 to 10 degrees it is 20 degrees through zero and 340 the other way round.
    const float from = 350.0f * kPi / 180.0f, to = 10.0f * kPi / 180.0f;
    taper.local_launchWide(gc, V3{0, 0, 0}, from, to, 0.5f, 1.0, 0.25);
    BulletElectricityArcWide1& arc = make<BulletElectricityArcWide1>();
    arc.local_launchWide(gc, V3{0, 0, 0}, from, to, 1.0, 0.25);
    float farthest = 0.0f;
    for (int i = 0; i < 60; ++i) {
      taper.tick(0, 1.0 / 60);
      arc.tick(0, 1.0 / 60);
      // The angle from 0 the short way round: never more than 10 degrees.
      const float h = InterpolatedValue::wrapAngle(taper.heading);
      // 350 degrees counts as 10 here. A sweep the long way round would pass 180 and fail the
      // check below.
      farthest = std::max(farthest, std::min(h, 2.0f * kPi - h));
      EXPECT_EQ(arc.heading, taper.heading) << i;
    }
    EXPECT_LE(farthest, to + 1e-4f);
    // Compared by cosine and sine because a heading of 370 degrees is as good as one of 10.
    EXPECT_NEAR(std::cos(taper.heading), std::cos(to), 1e-4f);
    EXPECT_NEAR(std::sin(taper.heading), std::sin(to), 1e-4f);
  });
}

TEST_F(BeamFixture, ABeamEndsWithItsLifeOrOnTheTickAfterItsAnchorGoes) {
  server([&] {
    BulletTarget& anchor = make<BulletTarget>(V3{0, 0, 0}, 0.0f);
    BulletForceField2& field = make<BulletForceField2>();
    field.local_launch(&anchor, V3{0, 0, 0}, 10, 0.5, 0.1);
    field.tick(0, 1.0);
    EXPECT_FALSE(field.bDead);
    // At rate 0.5 the field lives two seconds and has used one, so the tick of zero seconds cannot
    // end it by age; the anchor's bDead does.
    anchor.bDead = true;
    field.tick(0, 0.0);
    EXPECT_TRUE(field.bDead);
    // Made with plain new because the test deletes it itself. This is the harder case: the firer's
    // memory is gone, and the taper has to notice that without reading the old object.
    auto* firer = new BulletTarget(V3{0, 0, 0}, 0.0f);
    BulletTaper2& taper = make<BulletTaper2>();
    taper.local_launch(firer, V3{0, 0, 0}, 0, 0.5f, 0.5, 0.1);
    taper.tick(0, 1.0);
    EXPECT_FALSE(taper.bDead);
    delete firer;
    taper.tick(0, 0.0);
    EXPECT_TRUE(taper.bDead);
    BulletElectricityArc2& arc = make<BulletElectricityArc2>();
    arc.local_launch(gc, V3{0, 0, 0}, 0, 0.5, 0.1);
    // At rate 0.5, 1.99 seconds bring progress to 0.995, and the last 0.01 completes the life of
    // two seconds.
    arc.tick(0, 1.99);
    EXPECT_FALSE(arc.bDead);
    arc.tick(0, 0.01);
    EXPECT_TRUE(arc.bDead);
  });
}

TEST_F(BeamFixture, SkinsBuiltAfterSpawnFollowTheDetailSetting) {
  for (int detail : {0, 1}) {
    // Has to be in place before netPostReplicate(), since the skins are built there with the
    // detail of that moment.
    DetailSetting setting(detail);
    h.asClient(0, [&] {
      BulletElectricityArc1 arc;
      arc.netPostReplicate();
      ASSERT_NE(arc.arcSkin(), nullptr);
      EXPECT_EQ(arc.arcSkin()->numKnots, detail ? 16 : 8);
      EXPECT_TRUE(arc.bOwnsSkin);
      BulletForceField3 field;
      field.netPostReplicate();
      ASSERT_NE(field.ringSkin(), nullptr);
      EXPECT_EQ(field.ringSkin()->knotsX, detail ? 64 : 32);
      EXPECT_EQ(field.ringSkin()->knotsY, 6);
      BulletTaper3 taper;
      taper.netPostReplicate();
      ASSERT_NE(taper.grid, nullptr);
      EXPECT_EQ(taper.grid->columns, detail ? 32 : 8);
      EXPECT_EQ(taper.grid->rows, detail ? 4 : 2);
      // The grid is no second skin but a typed pointer to the one in pSkin.
      EXPECT_EQ(static_cast<Skin*>(taper.grid), taper.pSkin);
    });
  }
}

TEST_F(BeamFixture, TheTaperSpansThePlayFieldsDiagonalAndIsClosedAtBothEndsOfItsLife) {
  // At camera distance 2 the play field measures 1600 by 960, which gives a diagonal of about
  // 1866.
  EXPECT_FLOAT_EQ(BulletTaper::playFieldDiagonal(2.0f), std::sqrt(1600.0f * 1600.0f + 960.0f * 960.0f));
  h.asClient(0, [&] {
    BulletTaper4 taper;
    taper.local_launch(nullptr, V3{0, 0, 0}, 0, 0.5f, 0.5, 0.25);
    taper.netPostReplicate();
    GameWorld* clientGc = h.clientRoot(0)->getGameWorld();
    ASSERT_NE(clientGc, nullptr);
    // With the full diagonal as its length, a beam that starts inside the field reaches its edge
    // whatever the heading.
    EXPECT_EQ(taper.beamLength, BulletTaper::playFieldDiagonal(clientGc->cameraDistance));
    EXPECT_EQ(taper.farThickness(), 0.0f);
    taper.progress = 0.5f;
    EXPECT_GT(taper.farThickness(), 0.0f);
    taper.progress = 1.0f;
    EXPECT_NEAR(taper.farThickness(), 0.0f, 1e-3f);
    // The texture offset runs round modulo 256: 192 a second.
    taper.progress = 0.5f;
    // The offset is 192 after the first tick and 384 after the second, brought back by 256 to 128.
    // The first tick already takes progress to 1, yet the offset runs on.
    taper.tick(0, 1.0);
    taper.tick(0, 1.0);
    EXPECT_FLOAT_EQ(taper.textureOffset, 384.0f - 256.0f);
  });
}

TEST_F(BeamFixture, WithAFadeFractionOfZeroTheSoundIsCutWhenTheHoldEndsAndElseItFadesOut) {
  TempFolder folder;
  Sound* tone = makeToneSound(folder.path());
  auto playing = [&] { return tone->isLoaded() ? plat::audioSampleGetChannels(tone->pSample) : 0; };
  for (const double fade : {0.0, 0.25}) {
    h.asClient(0, [&] {
      BulletForceField1 field;
      field.classprop_pSound = tone;
      // Both passes share one Sound, so its last play time is set back before each launch and the
      // second pass starts from the same state as the first.
      tone->lastPlayTime = -10.0;
      field.local_launch(nullptr, V3{0, 0, 0}, 10, 1.0, fade);
      ASSERT_NE(field.soundSlot.pChannel, nullptr) << fade;
      // Puts progress 0.005 short of the fade-out, at 0.995 for f 0 and 0.745 for f 0.25. The tick
      // of zero seconds must keep the channel; the next one adds 0.01 and crosses.
      field.progress = 0.995f - float(fade);
      field.tick(0, 0.0);
      EXPECT_NE(field.soundSlot.pChannel, nullptr) << fade;
      // The tick that begins the fade-out lets the channel go: cut at once
      // without a fade, sliding out over a quarter of a second with one.
      field.tick(0, 0.01);
      EXPECT_EQ(field.soundSlot.pChannel, nullptr) << fade;
      // The slot is empty in both cases, so it takes the number of channels still playing the
      // sample to tell a cut from a fade.
      EXPECT_EQ(playing(), fade > 0.0 ? 1 : 0) << fade;
    });
  }
  // Deleted after the loop because the fields pointed to it; they went out of scope with each
  // pass.
  delete tone;
}

TEST(BeamChecks, ABaseBeamIsFatalOnTheServerAndDrawsNothingOnAClient) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        GameSessionHarness h({.gameType = 0, .bCompare = false});
        h.start();
        h.asServer([] {
          // The base class comes without a reference quad, so building its skin trips the check
          // whose text is expected in the message.
          BulletTaper taper;
          taper.netPostReplicate();
        });
      },
      "classprop_pRefQuad!=NULL");
  GameSessionHarness h({.gameType = 0, .bCompare = false});
  h.start();
  h.asClient(0, [&] {
    // On a client the same lack is no error: the beam is marked as not drawn, and tick() has to
    // manage without a ring skin.
    BulletForceField field;
    field.netPostReplicate();
    EXPECT_TRUE(field.bNoRender);
    EXPECT_EQ(field.ringSkin(), nullptr);
    field.tick(0, 0.1);
  });
}

}  // namespace BeamTest

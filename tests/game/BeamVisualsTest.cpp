// The weapons' beam visuals: the continuous beams laid out by setBeam and
// still while hidden, the laser shot's band, fade and end, and the uzi
// tracer's stretch and shrink.
#include <gtest/gtest.h>

#include <cmath>

#include "fx/EffectRules.h"
#include "game/SoloServerFixture.h"
#include "gfx/ElectricityArcSkin.h"
#include "gfx/Quad.h"
#include "gfx/RibbonQuad.h"
#include "gfx/Texture.h"
#include "bullets/CrazyBeam.h"
#include "bullets/LaserBeam.h"
#include "bullets/LightningBeam.h"
#include "bullets/PlasmaBeam.h"
#include "bullets/UziBulletVisual.h"

namespace BeamVisualsTest {

using BeamVisualsFixture = SoloServerFixture;

// The three lengths lie on one line, thickness = 0.75 + length / 1024: 256 gives 1.0, 1280 gives
// 2.0, and 0 still leaves 0.75.
TEST_F(BeamVisualsFixture, TheContinuousBeamsTakeTheirLengthAndLook) {
  h.asClient(0, [&] {
    LightningBeam lightning;
    const struct {
      float length, thickness;
    } lengths[] = {{256, 1.0f}, {1280, 2.0f}, {0, 0.75f}};
    for (const auto& l : lengths) {
      lightning.setBeam(l.length, 0, true);
      EXPECT_FLOAT_EQ(lightning.arc()->thicknessScale, l.thickness) << l.length;
    }
    // The left end at the object's position.
    lightning.setBeam(512, 0, true);
    // The beam is never moved, so the skin's origin must land at x 0 in the world; a skin centred
    // on the object would be off by half the length, 256.
    EXPECT_NEAR(lightning.local2world(lightning.pSkin->origin).x, 0.0f, 1e-3f);
    EXPECT_TRUE(lightning.bDecoration);
    PlasmaBeam plasma;
    plasma.setBeam(300, 4, false);
    // One beam is laid out twice and the last argument alone changes, so the texture has to be
    // picked again in each setBeam call: smooth for false, noisy for true.
    EXPECT_EQ(plasma.arc()->pTexture, plasma.smooth);
    plasma.setBeam(300, 4, true);
    EXPECT_EQ(plasma.arc()->pTexture, plasma.noisy);
    EXPECT_EQ(plasma.smooth, EffectRules::findSheet(u"plasmaSmooth"));
    EXPECT_EQ(plasma.arc()->arcMode, 2);
    EXPECT_EQ(plasma.arc()->numKnots, 16);
    EXPECT_EQ(lightning.arc()->numKnots, 7);
  });
}

TEST_F(BeamVisualsFixture, TheCrazyBeamsPathBendsAndALengthOfZeroIsAPointAtTheOrigin) {
  h.asClient(0, [&] {
    CrazyBeam beam;
    beam.setBeam(400, 0, true);
    // Two segments have vertices 0 to 2, so vertex 2 is the far end. The null skips its tangent.
    EXPECT_EQ(beam.path.getSegmentCount(), 2);
    V3 end;
    beam.path.getVertex(2, &end, nullptr);
    EXPECT_EQ(end, (V3{400, 0, 0}));
    EXPECT_EQ(beam.ribbon()->pPath, &beam.path);
    // The same beam goes from 400 to 0. The count stays 2 because the path is rebuilt, not added
    // to, and the exact comparison at distance 0 would fail on a NaN from dividing by the length.
    beam.setBeam(0, 0, true);
    EXPECT_EQ(beam.path.getSegmentCount(), 2);
    EXPECT_EQ(beam.path.getTotalLength(), 0.0f);
    float angle = 0.0f;
    EXPECT_EQ(beam.path.evaluate(0.0f, &angle), (V3{0, 0, 0}));
    // The swings arrive and take new targets; the texture scrolls here.
    for (int i = 0; i < 30; ++i) beam.tick(1.3 + i / 60.0, 1.0 / 60);
    EXPECT_NE(beam.swingMid.value, 0.0f);
    // The offset follows the time of the last tick, not a sum of deltas: 4 x 1.7833 = 7.1333,
    // whose fraction gives about -0.1333.
    EXPECT_FLOAT_EQ(beam.ribbon()->uOffset, -float(std::fmod(4.0 * (1.3 + 29 / 60.0), 1.0)));
  });
}

TEST_F(BeamVisualsFixture, AHiddenBeamKeepsItsShapeAndTextureOffset) {
  h.asClient(0, [&] {
    CrazyBeam crazy;
    crazy.setBeam(300, 0, true);
    crazy.tick(0.4, 0.1);
    LightningBeam lightning;
    lightning.setBeam(300, 2, true);
    lightning.tick(0.4, 0.1);
    // These values come after one visible tick and are the reference for the hidden ticks below.
    const float mid = crazy.swingMid.value, offset = crazy.ribbon()->uOffset, scroll = lightning.arc()->uScroll;
    const float knot = lightning.arc()->knots[3].phase;
    crazy.bNoRender = lightning.bNoRender = true;
    for (int i = 0; i < 10; ++i) {
      crazy.tick(0.5 + i * 0.1, 0.1);
      lightning.tick(0.5 + i * 0.1, 0.1);
    }
    // Compared exactly, since a hidden beam's tick may not write these values at all.
    EXPECT_EQ(crazy.swingMid.value, mid);
    EXPECT_EQ(crazy.ribbon()->uOffset, offset);
    EXPECT_EQ(lightning.arc()->uScroll, scroll);
    EXPECT_EQ(lightning.arc()->knots[3].phase, knot);
  });
}

TEST_F(BeamVisualsFixture, ALaserShotOfLevelZeroIsHalfWideFadesAndEndsAfterAFifthOfASecond) {
  h.asClient(0, [&] {
    LaserBeam laser(V3{10, 20, 0}, 0, 0, 300);
    EXPECT_EQ(laser.width, 0.5f);
    EXPECT_EQ(laser.band, 0);
    EXPECT_EQ(laser.quad()->pTexture, EffectRules::findSheet(u"laser"));
    // The angle is 0, so the far flare sits 300 further along x than the start at 10.
    EXPECT_EQ(laser.flareFar->position, (V3{310, 20, 0}));
    EXPECT_EQ(laser.flareNear->getParent(), &laser);
    // Taken before the first tick, since each tick moves the vertices' u. Four ticks at width 0.5
    // move it by 0.05.
    const float u0 = laser.quad()->vertexBuffer.pVertices[0].u;
    const uint32_t alphas[] = {255, 239, 191, 111};
    // Alpha is 255 x (1 - (age / 0.2)^2), cut to a whole number, with the age before the tick's
    // delta is added: ages 0, 0.05, 0.1 and 0.15 give 255, 239, 191 and 111.
    for (uint32_t alpha : alphas) {
      laser.tick(0, 0.05);
      EXPECT_EQ(laser.color >> 24, alpha);
      EXPECT_FALSE(laser.bDead);
    }
    // The texture streams by 0.5 x delta x width a tick.
    EXPECT_NEAR(laser.quad()->vertexBuffer.pVertices[0].u, u0 - 4 * 0.5f * 0.05f * 0.5f, 1e-5f);
    // The fifth tick starts at age 0.2, the whole lifetime, and ends the laser.
    laser.tick(0, 0.05);
    EXPECT_TRUE(laser.bDead);
    LaserBeam strong(V3{}, 2, 0, 100);
    EXPECT_EQ(strong.width, 1.5f);
  });
}

TEST_F(BeamVisualsFixture, AnUziTracerStretchesToItsStartShrinksAwayAndOfNoLengthShowsOnlyItsFlare) {
  h.asClient(0, [&] {
    const V3 to{100, 50, 0};
    UziBulletVisual tracer(V3{100, 50 + 128, 0}, to);
    Skin* streak = EffectRules::findSkin(u"bulletUzi:0");
    EXPECT_FLOAT_EQ(tracer.stretch, 128.0f / streak->width);
    EXPECT_EQ(tracer.position, to);
    // The tracer flies from y 178 down to y 50. The angle from its end back to its start is pi /
    // 2, and the added pi turns it to face along the flight.
    EXPECT_FLOAT_EQ(tracer.rotation.z, std::atan2(128.0f, 0.0f) + EffectRules::kPi);
    EXPECT_EQ(tracer.flare->position, to);
    for (int i = 0; i < 5; ++i) {
      tracer.tick(0, 0.05);
      EXPECT_FALSE(tracer.bDead) << i;
    }
    // The fifth tick shows age 0.2 of a lifetime of 0.25, so a fifth of the stretch is left. The
    // sixth reaches 0.25 and ends the tracer.
    EXPECT_NEAR(tracer.scale.x, tracer.stretch * (1.0f - 0.2f / 0.25f), 1e-5f);
    tracer.tick(0, 0.05);
    EXPECT_TRUE(tracer.bDead);
    // Start and end are equal, so the streak has scale 0, yet ticking and drawing must still work
    // and the flare must keep a size of its own.
    UziBulletVisual point(to, to);
    EXPECT_EQ(point.stretch, 0.0f);
    EXPECT_EQ(point.scale.x, 0.0f);
    point.tick(0, 0.05);
    point.render();
    EXPECT_GT(point.flare->scale.x, 0.0f);
  });
}

}  // namespace BeamVisualsTest

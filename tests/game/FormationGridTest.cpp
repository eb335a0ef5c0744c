// The formation grid's knots: the flat, ring and strip layouts, the
// headings, the thickness profiles, wave and ripple, the phases, and the
// values from peers that it refuses or mends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gfx/MeshSkin.h"
#include "object/InterpolatedValue.h"
#include "object/Packet.h"
#include "support/gfx/GfxCore.h"
#include "support/object/PacketTestUtil.h"
#include "enemies/FormationGrid.h"
#include "nav/NavGotoBezierSqueeze.h"
#include "nav/Navigator.h"
#include "game/FormationGridFields.h"

namespace FormationGridTest {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.2831855f;

V3 local(FormationGrid& g, int x, int y, float* heading = nullptr) {
  V3 p;
  g.getKnotPosition(&p, x, y, heading, true);
  return p;
}

void expectNear(const V3& a, const V3& b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// An angle brought into [0, 2 pi).
float wrapped(float a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// The grids are drawable objects: they need the engine's state.
class FormationGridKnots : public ::testing::Test {
 protected:
  GfxCore core;
};

TEST_F(FormationGridKnots, IsAnUncountedEnemyWithTheSettingsDefaults) {
  FormationGrid g;
  EXPECT_FALSE(g.bCountsAsEnemy);
  EXPECT_FALSE(g.bCountsForWave);
  ASSERT_NE(g.meshSkin, nullptr);
  EXPECT_EQ(g.knotsX, 0);
  EXPECT_EQ(g.gridWidth, 100.0f);
  EXPECT_EQ(g.postEffectRippleLocal_decayDistance, -1.0f);
  EXPECT_TRUE(g.postEffectRippleLocal_bPositiveOnly);
  EXPECT_EQ(g.deformBezierAlignment, 0.5f);
  EXPECT_EQ(g.postEffectWaveLocal_intensityBR.y, 1.0f);
}

TEST_F(FormationGridKnots, AGridWithFewerThanTwoKnotsOnASideIsNeverLaidOut) {
  for (auto [x, y] : {std::pair{1, 5}, std::pair{5, 1}, std::pair{0, 0}}) {
    FormationGrid g;
    g.position = V3(7.0f, 8.0f, 0.0f);
    g.updateXform();
    g.setGridSize(x, y, 200.0f, 100.0f);
    g.updateKnots();
    EXPECT_FALSE(g.hasKnots()) << x << " x " << y;
    // Before any layout a knot is the grid's own place.
    float heading = 1.0f;
    V3 p;
    g.getKnotPosition(&p, 3, 0, &heading, false);
    EXPECT_EQ(p, V3(7.0f, 8.0f, 0.0f));
    EXPECT_EQ(heading, 0.0f);
    EXPECT_EQ(local(g, 0, 0), V3());
  }
}

TEST_F(FormationGridKnots, ALaterTooSmallSizeKeepsTheKnotsOfTheLastLayout) {
  FormationGrid g;
  g.setGridSize(2, 2, 200.0f, 100.0f);
  g.updateKnots();
  g.setGridSize(1, 2, 50.0f, 50.0f);
  g.updateKnots();
  EXPECT_EQ(local(g, 1, 1), V3(100.0f, -50.0f, 0.0f));
}

TEST_F(FormationGridKnots, TheFlatGridHasRowZeroOnTopAndClampsIndices) {
  FormationGrid g;
  g.setGridSize(2, 2, 200.0f, 100.0f);
  g.updateKnots();
  EXPECT_EQ(local(g, 0, 0), V3(-100.0f, 50.0f, 0.0f));
  EXPECT_EQ(local(g, 1, 0), V3(100.0f, 50.0f, 0.0f));
  EXPECT_EQ(local(g, 0, 1), V3(-100.0f, -50.0f, 0.0f));
  EXPECT_EQ(local(g, 1, 1), V3(100.0f, -50.0f, 0.0f));
  EXPECT_EQ(local(g, -4, 9), local(g, 0, 1));
  EXPECT_EQ(local(g, 9, -4), local(g, 1, 0));
}

TEST_F(FormationGridKnots, TheRingRunsRoundFromTheOuterToTheInnerRadius) {
  FormationGrid g;
  g.setGridSize(8, 3, 100.0f, 100.0f);
  g.setRadialGrid(10.0f, 100.0f);
  g.updateKnots();
  for (int k = 0; k < 8; ++k) {
    const float a = kTwoPi * float(k) / 7.0f;
    const V3 direction(std::cos(a), std::sin(a), 0.0f);
    expectNear(local(g, k, 0), direction * 100.0f, 1e-3f, "outer row");
    expectNear(local(g, k, 1), direction * 55.0f, 1e-3f, "middle row");
    expectNear(local(g, k, 2), direction * 10.0f, 1e-3f, "inner row");
  }
  expectNear(local(g, 7, 0), local(g, 0, 0), 1e-3f, "the last column on the first");
}

TEST_F(FormationGridKnots, HeadingsFollowTheRowsOrColumnsAndInvertByHalfATurn) {
  struct Case {
    int knotsX;
    bool columnMajor;
    float expected;  // on the undisturbed flat grid
  } cases[] = {{2, false, 0.0f}, {4, false, 0.0f}, {3, true, kPi / 2}};
  for (const Case& c : cases) {
    for (bool invert : {false, true}) {
      FormationGrid g;
      g.setGridSize(c.knotsX, 3, 300.0f, 200.0f);
      g.setHeadingOptions(c.columnMajor, invert);
      g.updateKnots();
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < c.knotsX; ++x) {
          float heading = 0.0f;
          local(g, x, y, &heading);
          EXPECT_NEAR(wrapped(heading), wrapped(c.expected + (invert ? kPi : 0.0f)), 1e-5f)
              << c.knotsX << (c.columnMajor ? " columns " : " rows ") << invert << " at " << x << "," << y;
        }
    }
  }
  // On a waving grid, where the neighbours differ, inverting still turns every heading by pi.
  FormationGrid plain, inverted;
  for (FormationGrid* g : {&plain, &inverted}) {
    g->setGridSize(5, 4, 300.0f, 200.0f);
    g->setWaveEffect(0.7f, 30.0f, 3.0f, 2.0f, 1.0, {1, 1}, {0.5f, 1}, {1, 0.25f}, {0, 1});
    g->updateKnots();
  }
  inverted.setHeadingOptions(false, true);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      float a = 0.0f, b = 0.0f;
      local(plain, x, y, &a);
      local(inverted, x, y, &b);
      EXPECT_NEAR(wrapped(b - a), kPi, 1e-4f) << x << "," << y;
    }
}

TEST_F(FormationGridKnots, WorldKnotsGoThroughTheGridsPlaceAndTheNavigatorsHeading) {
  FormationGrid g;
  Navigator nav;
  nav.heading = kPi / 2;
  // The drawn rotation of the default orientation mode: the heading.
  nav.rotation = kPi / 2;
  g.navigator = &nav;
  g.position = V3(10.0f, 20.0f, 0.0f);
  g.rotation = V3(0.0f, 0.0f, kPi / 2);
  g.updateXform();
  g.setGridSize(2, 2, 200.0f, 100.0f);
  g.updateKnots();
  V3 p;
  float heading = 0.0f;
  g.getKnotPosition(&p, 1, 0, &heading, false);
  // (100, 50) turned a quarter to the left, then moved to the grid.
  expectNear(p, V3(10.0f - 50.0f, 20.0f + 100.0f, 0.0f), 1e-3f, "world knot");
  EXPECT_NEAR(heading, kPi / 2, 1e-6f);
  g.navigator = nullptr;
}

TEST_F(FormationGridKnots, ThicknessProfilesShiftAndShapeTheColumns) {
  // Row 0 and the last row of column c, relative to the centre line, on a
  // 3 x 3 grid 200 high.
  struct Case {
    const char* name;
    bool offCenter;
    float factor;
    bool bulge;
    int column;
    float top, bottom;
  } cases[] = {
      {"all on the first-row side", true, -1.0f, false, 0, 200.0f, 0.0f},
      {"all on the last-row side", true, 1.0f, false, 2, 0.0f, -200.0f},
      {"centred", true, 0.0f, false, 1, 100.0f, -100.0f},
      {"bulge: full at the ends", false, 0.0f, true, 0, 100.0f, -100.0f},
      {"bulge: half in the middle", false, 0.0f, true, 1, 50.0f, -50.0f},
      {"both", true, -1.0f, true, 1, 100.0f, 0.0f},
  };
  for (const Case& c : cases) {
    FormationGrid g;
    g.setGridSize(3, 3, 200.0f, 200.0f);
    if (c.offCenter) g.setThicknessOffCenter(c.factor);
    if (c.bulge) g.setThicknessBulge(1.0f, 1.0f, -0.5f);
    g.updateKnots();
    EXPECT_NEAR(local(g, c.column, 0).y, c.top, 1e-3f) << c.name;
    EXPECT_NEAR(local(g, c.column, 2).y, c.bottom, 1e-3f) << c.name;
    EXPECT_NEAR(local(g, c.column, 1).y, (c.top + c.bottom) / 2, 1e-3f) << c.name;
  }
}

TEST_F(FormationGridKnots, TheWaveBlendsItsFourCornerIntensities) {
  // No cycles: every knot has the phase's angle; only the corners' weights differ.
  FormationGrid flat, waving;
  for (FormationGrid* g : {&flat, &waving}) g->setGridSize(3, 3, 200.0f, 200.0f);
  waving.setWaveEffect(0.0f, 10.0f, 0.0f, 0.0f, 1.0, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f});
  flat.updateKnots();
  waving.updateKnots();
  auto moved = [&](int x, int y) { return local(waving, x, y) - local(flat, x, y); };
  expectNear(moved(0, 0), V3(10.0f, 0, 0), 1e-4f, "TL");
  expectNear(moved(2, 0), V3(), 1e-4f, "TR");
  expectNear(moved(0, 2), V3(), 1e-4f, "BL");
  expectNear(moved(2, 2), V3(5.0f, 0, 0), 1e-4f, "BR");
  expectNear(moved(1, 1), V3((1.0f + 0.5f) / 4 * 10.0f, 0, 0), 1e-4f, "middle");
  // A quarter phase moves along y by the y weights instead.
  waving.setWaveEffect(kPi / 2, 10.0f, 0.0f, 0.0f, 1.0, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.25f}, {0.0f, 0.0f});
  waving.updateKnots();
  expectNear(moved(0, 0), V3(0, 10.0f, 0), 1e-4f, "TL along y");
  expectNear(moved(0, 2), V3(0, 2.5f, 0), 1e-4f, "BL along y");
}

TEST_F(FormationGridKnots, TheRippleFadesOnlyWithAPositiveDecayDistance) {
  // Knot (2, 1) rests 100 from the centre, on +x: cos(100 / 100 + 0) x 10 x (1 - fade).
  const float full = std::cos(1.0f) * 10.0f;
  struct Case {
    float decay;
    float factor;
  } cases[] = {{-1.0f, 1.0f}, {0.0f, 1.0f}, {400.0f, 0.75f}, {50.0f, 0.0f}};
  for (const Case& c : cases) {
    FormationGrid g;
    g.setGridSize(3, 3, 200.0f, 200.0f);
    g.setRippleEffect(V3(), 0.0f, 10.0f, 100.0f, c.decay, false, 1.0);
    g.updateKnots();
    expectNear(local(g, 2, 1), V3(100.0f + full * c.factor, 0.0f, 0.0f), 1e-3f, "ripple");
    EXPECT_EQ(local(g, 1, 1), V3()) << "the knot at the centre stays, decay " << c.decay;
  }
}

TEST_F(FormationGridKnots, APositiveOnlyRippleNeverPullsAKnotInward) {
  for (float phase = 0.0f; phase < kTwoPi; phase += 0.25f) {
    FormationGrid g;
    g.setGridSize(5, 5, 400.0f, 400.0f);
    g.setRippleEffect(V3(50.0f, -50.0f, 0.0f), phase, 10.0f, 60.0f, -1.0f, true, 1.0);
    g.updateKnots();
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) {
        const V3 rest(-200.0f + 100.0f * float(x), 200.0f - 100.0f * float(y), 0.0f);
        const V3 centre(50.0f, -50.0f, 0.0f);
        EXPECT_GE((local(g, x, y) - centre).length() + 1e-3f, (rest - centre).length()) << phase << " " << x << y;
      }
  }
}

TEST_F(FormationGridKnots, ThePhasesWrapIntoOneTurnBothWays) {
  struct Case {
    double rate;
    double delta;
    float expected;
  } cases[] = {{-1.0, 0.5, kTwoPi - 0.4f}, {10.0, 1.0, std::fmod(10.1f, kTwoPi)}, {1.0, 0.25, 0.35f}};
  for (const Case& c : cases) {
    FormationGrid g;
    g.setGridSize(2, 2, 100.0f, 100.0f);
    g.setWaveEffect(0.1f, 1.0f, 0.0f, 0.0f, c.rate, {}, {}, {}, {});
    g.setRippleEffect(V3(), 0.1f, 1.0f, 100.0f, -1.0f, true, c.rate);
    g.tick(0.0, c.delta);
    for (float phase : {g.postEffectWaveLocal_phase, g.postEffectRippleLocal_phase}) {
      EXPECT_GE(phase, 0.0f) << c.rate;
      EXPECT_LT(phase, kTwoPi) << c.rate;
      EXPECT_NEAR(phase, c.expected, 1e-5f) << c.rate;
    }
  }
}

// A 5 x 2 grid, 200 wide and 40 high, on the navigator's squeeze command
// along a straight path of 500 units, or along an arc.
struct StripGrid {
  explicit StripGrid(bool arc = false) {
    if (arc) {
      command->path.addSegment(V3(0, 0, 0), V3(200, 0, 0));
      command->path.addSegment(V3(300, 300, 0), V3(0, 200, 0));
    } else {
      command->path.addSegment(V3(0, 0, 0), V3(500.0f / 3, 0, 0));
      command->path.addSegment(V3(500, 0, 0), V3(500.0f / 3, 0, 0));
    }
    command->progress = 0.5f;
    nav.addChild(command);
    grid.navigator = &nav;
    grid.setGridSize(5, 2, 200.0f, 40.0f);
  }
  ~StripGrid() { grid.navigator = nullptr; }
  Navigator nav;
  NavGotoBezierSqueeze* command = new NavGotoBezierSqueeze();
  FormationGrid grid;
};

TEST_F(FormationGridKnots, TheStripLiesAlongTheSqueezePathAroundItsAlignmentPoint) {
  StripGrid s;
  s.grid.updateKnots();
  ASSERT_NEAR(s.command->path.length, 500.0f, 0.5f);
  for (int c = 0; c < 5; ++c) {
    const float x = 50.0f * float(c - 2);
    expectNear(local(s.grid, c, 0), V3(x, 20.0f, 0), 0.05f, "row 0 on the left of the path");
    expectNear(local(s.grid, c, 1), V3(x, -20.0f, 0), 0.05f, "the last row on the right");
  }
  // The ring setting does not matter while the grid follows a path.
  s.grid.setRadialGrid(10.0f, 100.0f);
  s.command->squeezeInterpolation = 1;
  s.command->squeezeStart = s.command->squeezeStop = 0.5f;
  s.grid.updateKnots();
  expectNear(local(s.grid, 4, 0), V3(100.0f, 10.0f, 0), 0.05f, "squeezed to half the height");
  expectNear(local(s.grid, 0, 1), V3(-100.0f, -10.0f, 0), 0.05f, "squeezed to half the height");
}

TEST_F(FormationGridKnots, TheStripShiftsOffCentreAlongThePath) {
  StripGrid s;
  s.command->offCenterInterpolation = 1;
  s.command->offCenterStart = -1.0f;
  s.command->offCenterStop = 1.0f;
  s.grid.updateKnots();
  // Column c sits at path fraction p = (150 + 50 c) / 500; o = 2p - 1 shifts it.
  for (int c = 0; c < 5; ++c) {
    const float p = (s.command->path.length / 2 - 100.0f + 50.0f * float(c)) / s.command->path.length;
    const float f = p;  // (o + 1) / 2
    EXPECT_NEAR(local(s.grid, c, 0).y, 20.0f * (2 - 2 * f), 0.05f) << c;
    EXPECT_NEAR(local(s.grid, c, 1).y, -20.0f * 2 * f, 0.05f) << c;
  }
}

TEST_F(FormationGridKnots, TheStripFollowsTheCommandsEasedProgress) {
  StripGrid s(true);
  s.command->curveEasing = 3;
  s.command->startCurveA = 0.1f;
  s.command->stopCurveA = 0.9f;
  const BezierPath& path = s.command->path;
  for (float progress : {0.0f, 0.3f, 0.8f}) {
    s.command->progress = progress;
    s.grid.updateKnots();
    const float eased = InterpolatedValue::interpolate(3, 0.0f, 1.0f, progress);
    const float d = (0.1f + 0.8f * eased) * path.length - 100.0f;
    V3 middle;
    path.evaluate(&middle, nullptr, d + 100.0f, true, true);
    for (int c = 0; c < 5; ++c) {
      V3 expected;
      path.evaluate(&expected, nullptr, d + 50.0f * float(c), true, true);
      // The column's centre line, between its two knots.
      const V3 centre = (local(s.grid, c, 0) + local(s.grid, c, 1)) * 0.5f;
      expectNear(centre, expected - middle, 0.05f, "column centre on the path");
    }
  }
}

TEST_F(FormationGridKnots, AnotherCommandFirstOrAPathlessSqueezeLeavesTheFlatLayout) {
  StripGrid s;
  s.nav.releaseChildren();
  s.nav.addChild(new NavCommand());
  s.nav.addChild(new NavGotoBezierSqueeze());
  s.grid.updateKnots();
  EXPECT_EQ(local(s.grid, 0, 0), V3(-100.0f, 20.0f, 0.0f));
  // A squeeze command without a path lays nothing along it either.
  s.nav.releaseChildren();
  s.nav.addChild(new NavGotoBezierSqueeze());
  s.grid.updateKnots();
  EXPECT_EQ(local(s.grid, 4, 1), V3(100.0f, -20.0f, 0.0f));
}

TEST_F(FormationGridKnots, KnotCountsThatAreNegativeOrTooManyAreDropped) {
  struct Case {
    int x, y;
    bool accepted;
  } cases[] = {{64, 64, true}, {1, 4096, true}, {65, 64, false}, {-1, 4, false}, {4, -2, false},
               {100000, 100000, false}};
  for (const Case& c : cases) {
    FormationGrid g;
    g.setGridSize(3, 3, 50.0f, 50.0f);
    g.local_setGridSize(c.x, c.y, 80.0f, 90.0f);
    EXPECT_EQ(g.knotsX, c.accepted ? c.x : 3) << c.x << " x " << c.y;
    EXPECT_EQ(g.gridHeight, c.accepted ? 90.0f : 50.0f) << c.x << " x " << c.y;
  }
}

TEST_F(FormationGridKnots, FloatsThatAreNotFiniteAreTakenAsZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  FormationGrid g;
  g.local_setGridSize(3, 3, nan, inf);
  g.local_setWaveEffect(double(nan), inf, nan, 1.0f, 1.0f, 1, 1, 1, 1, 1, 1, 1, nan);
  g.local_setRippleEffect(double(inf), V3(nan, 1.0f, 0.0f), -inf, 2.0f, nan, 5.0f, true);
  EXPECT_EQ(g.gridWidth, 0.0f);
  EXPECT_EQ(g.gridHeight, 0.0f);
  EXPECT_EQ(g.postEffectWaveLocal_timeFactor, 0.0);
  EXPECT_EQ(g.postEffectWaveLocal_phase, 0.0f);
  EXPECT_EQ(g.postEffectWaveLocal_amplitude, 0.0f);
  EXPECT_EQ(g.postEffectWaveLocal_intensityBR.y, 0.0f);
  EXPECT_EQ(g.postEffectRippleLocal_center, V3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(g.postEffectRippleLocal_phase, 0.0f);
  EXPECT_EQ(g.postEffectRippleLocal_waveLength, 0.0f);
  g.tick(0.0, 1.0 / 60);
  EXPECT_EQ(g.postEffectWaveLocal_phase, 0.0f);
  // The ripple's wave length came as 0: it would divide every distance by it.
  for (int i = 0; i < 9; ++i) {
    const V3 p = local(g, i % 3, i / 3);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << i;
  }
}

// The state written by one grid, read by another.
bool copyState(FormationGrid& from, FormationGrid& to) {
  Packet w(PACKET_NETWORK, 512);
  from.netSerializeState(w);
  auto r = readerOf(bytesOf(w));
  to.netSerializeState(*r);
  return !r->hasError();
}

TEST_F(FormationGridKnots, TheStateCarriesTheSettingsButNotTheAlignment) {
  FormationGrid sent;
  sent.setGridSize(6, 4, 300.0f, 120.0f);
  sent.setHeadingOptions(true, true);
  sent.setRadialGrid(20.0f, 80.0f);
  sent.setWaveEffect(1.5f, 12.0f, 2.0f, 3.0f, 0.5, {0.5f, 1}, {1, 0.25f}, {0, 1}, {1, 0});
  sent.setRippleEffect(V3(10.0f, -20.0f, 0.0f), 2.5f, 8.0f, 64.0f, 300.0f, false, -2.0);
  sent.setThicknessOffCenter(0.5f);
  sent.setThicknessBulge(0.5f, 2.0f, 0.25f);
  sent.setDeformBezierAlignment(0.25f);
  FormationGrid read;
  ASSERT_TRUE(copyState(sent, read));
  read.netPostReplicate();
  EXPECT_EQ(read.deformBezierAlignment, 0.5f);
  read.deformBezierAlignment = sent.deformBezierAlignment;
  // Every value here is exact in half precision, so all arrive unchanged.
  EXPECT_EQ(settingDifferences(sent, read), std::vector<std::string>());
  ASSERT_TRUE(read.hasKnots());
  sent.updateKnots();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(local(read, x, y), local(sent, x, y)) << x << "," << y;
}

TEST_F(FormationGridKnots, AStateWithABadKnotCountIsRefusedAndItsFloatsArriveFinite) {
  FormationGrid read;
  read.setGridSize(3, 3, 50.0f, 50.0f);
  for (auto [x, y] : {std::pair{-3, 3}, std::pair{100, 100}}) {
    FormationGrid sent;
    sent.knotsX = x;
    sent.knotsY = y;
    EXPECT_FALSE(copyState(sent, read)) << x << " x " << y;
    EXPECT_EQ(read.knotsX, 3);
    EXPECT_EQ(read.gridWidth, 50.0f);
  }
  FormationGrid sent;
  sent.knotsX = sent.knotsY = 2;
  sent.postEffectWaveLocal_phase = std::numeric_limits<float>::quiet_NaN();
  sent.postEffectRippleLocal_amplitude = std::numeric_limits<float>::infinity();
  sent.postEffectWaveLocal_timeFactor = -std::numeric_limits<double>::infinity();
  // The 16-bit floats have no codes for infinities and NaNs.
  ASSERT_TRUE(copyState(sent, read));
  EXPECT_TRUE(std::isfinite(read.postEffectWaveLocal_phase));
  EXPECT_TRUE(std::isfinite(read.postEffectRippleLocal_amplitude));
  EXPECT_TRUE(std::isfinite(read.postEffectWaveLocal_timeFactor));
  read.tick(0.0, 1.0 / 60);
  EXPECT_TRUE(std::isfinite(local(read, 1, 1).x));
}

}  // namespace

}  // namespace FormationGridTest

/*
 * Builds two formation grids, one pod and 120 members up front, and queues on each navigator the
 * motion to be carried out later. The grids come first because each member's fly-out target is
 * read from their knots. A member then gets two commands, the flight and the glue, which must name
 * the same grid, column and row, or it would fly to one place and be held at another.
 */
#include "waves/WaveSpawnerIntroduction.h"

#include <cmath>
#include <cstdint>

#include "base/V3.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/SpawnerPod.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavRotate.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveSpawnerIntroduction, Wave, QEL_FACTORY(WaveSpawnerIntroduction));

namespace WaveSpawnerIntroductionLocal {

constexpr float kPi = 3.1415927f;
// Two grids of 5 x 4 knots over 200 x 200, 200 left and right of the
// centre, 50 up; the right one waves half a cycle behind the left.
constexpr int32_t kColumns = 5;
constexpr int32_t kRows = 4;
constexpr float kGridSize = 200.0f;
constexpr float kGridSide = 200.0f;
constexpr float kGridRise = 50.0f;
constexpr float kWaveAmplitude = 25.0f;
constexpr float kWaveCycles1 = 0.0f;
constexpr float kWaveCycles2 = kPi;
constexpr double kWaveTimeFactor = 1.5707963705062866;
// Bursts of two, four bursts 0.1 s apart, then 0.6 s; the first after the
// pod's 4 s descent; 40 out, then none until all 40 are gone.
constexpr int32_t kBurstsPerCycle = 4;
constexpr int32_t kPerBurst = 2;
constexpr double kFirstRelease = 4.0;
constexpr double kCyclePause = 0.6;
constexpr double kBurstGap = 0.1;
constexpr int32_t kRefillThreshold = 0;
// Equal to one pass of the fill loop, 5 columns x 4 rows x 2 grids = 40, so a batch has one enemy
// for each knot. If the grid size changes, this has to follow.
constexpr int32_t kRefillTarget = 40;
// The descent from 1.15 H in 4 s, then the spin blended in over 2 s.
constexpr double kStartHeight = 1.15;
// A rate, not a distance per second: 1 / 0.25 gives the 4 s descent. kFirstRelease has to match
// it, because the members' paths start at the centre.
constexpr float kDescentSpeed = 0.25f;
constexpr float kDescentHandle = -300.0f;
constexpr float kArrivalHandle = -1.0f;
constexpr float kSpinRate = 1.0f;
constexpr int32_t kSpinInterpolation = 1;
constexpr float kSpinBlendRate = 0.5f;
// Three passes over every knot, the morblets' frames 8 apart; the fly-out
// in 0.5 s, the glue blended in over 0.5 s.
constexpr int32_t kPasses = 3;
constexpr int32_t kFirstFrame = -4;
constexpr int32_t kFramePerPass = 8;
constexpr int32_t kLookRandom = 1;
constexpr float kFlyOutSpeed = 1.0f;
constexpr float kFlyOutHandle = 100.0f;
constexpr double kFlyOutSeconds = 0.5;
constexpr int32_t kGlueInterpolation = 2;
// A rate per second like the spin's: 1 / 2.0 = 0.5 s here, 1 / 0.5 = 2 s there.
constexpr float kGlueRate = 2.0f;

// Added to the container by hand at the end, so that size, wave and position are set before the
// grid goes into play.
FormationGrid* buildGrid(int32_t i, const V3& place) {
  auto* grid = WaveSpawn::make<FormationGrid>();
  grid->setGridSize(kColumns, kRows, kGridSize, kGridSize);
  grid->setHeadingOptions(true, false);
  const FormationGridSettings::Intensity across{1.0f, 0.0f};
  grid->setWaveEffect(float(i) * kPi, kWaveAmplitude, kWaveCycles1, kWaveCycles2, kWaveTimeFactor, across, across,
                      across, across);
  grid->requestUpdateKnots();
  grid->navigator->setPosition(place, 0.0f, nullptr);
  WaveSpawn::addTo(WaveSpawn::enemyContainer(), grid);
  return grid;
}

}  // namespace WaveSpawnerIntroductionLocal

WaveSpawnerIntroduction::WaveSpawnerIntroduction() {
  titleTextId = textKey(u"WAVESPAWNERINTRODUCTION");
}

void WaveSpawnerIntroduction::local_createWave() {
  using namespace WaveSpawnerIntroductionLocal;
  FormationGrid* grids[2];
  V3 places[2];
  for (int32_t i = 0; i < 2; ++i) {
    // Gives x = -200 for the left grid and 200 for the right, both at y = 50.
    places[i] = V3(-kGridSide + 2.0f * kGridSide * float(i), kGridRise, 0.0f);
    grids[i] = buildGrid(i, places[i]);
  }

  auto* pod = WaveSpawn::make<SpawnerPod>(
      [](SpawnerPod& p) { p.construct(kBurstsPerCycle, kPerBurst, kFirstRelease, kCyclePause, kBurstGap); });
  pod->setSpawnParameters(kRefillThreshold, kRefillTarget);
  WaveSpawn::addTo(WaveSpawn::enemyContainer(), pod);
  pod->setOptional();
  const V3 top(0.0f, scaled(H(), kStartHeight), 0.0f);
  WaveSpawn::command<NavGotoBezier>(
      pod->navigator, [](NavGotoBezier& c) { c.setSpeed(kDescentSpeed, true); },
      [&](NavGotoBezier& c) {
        // The first call gives the start and its handle, the second the end and its handle. The
        // long handle straight down and the short one at the centre keep the path on x = 0.
        c.setPath(top, V3(0.0f, kDescentHandle, 0.0f));
        c.setPath(V3(0.0f, 0.0f, 0.0f), V3(0.0f, kArrivalHandle, 0.0f));
      });
  // The spin waits behind the descent; its blend is set once it is queued.
  auto* spin = WaveSpawn::make<NavRotate>([](NavRotate& c) { c.setup(kSpinRate); });
  WaveSpawn::startOn(pod->navigator, spin);
  spin->setInfluence(kSpinInterpolation, kSpinBlendRate);

  for (int32_t p = 0; p < kPasses; ++p) {
    // The three passes use frames -4, 4 and 12.
    const int32_t frame = kFirstFrame + kFramePerPass * p;
    // With the grid as the innermost loop, a member and its mirror image are added one after the
    // other, which suits bursts of two: both grids gain an enemy at once.
    for (int32_t c = 0; c < kColumns; ++c)
      for (int32_t r = 0; r < kRows; ++r)
        for (int32_t g = 0; g < 2; ++g) {
          // The right grid is filled from its far column inwards: c = 0 takes column 0 on the left
          // and column 4 on the right.
          const int32_t k = g == 0 ? c : kColumns - 1 - c;
          V3 knot;
          grids[g]->getKnotPosition(&knot, k, r, nullptr, true);
          // The knot is relative to its grid, so the grid's place is added: a knot at (50, 0) of
          // the right grid lies at (250, 50).
          knot = knot + places[g];
          Enemy* member = nullptr;
          // A chequerboard: 10 of a grid's 20 knots get morblets and 10 morblings. As 4 - c is odd
          // or even just as c is, mirrored knots get the same kind.
          if ((r + c) % 2 == 0) {
            auto* morblet = WaveSpawn::make<Morblet>();
            morblet->setSkinStyle(0, frame);
            morblet->setLookMode(kLookRandom);
            member = morblet;
          } else {
            member = WaveSpawn::make<MorblingEnemy>();
          }
          pod->addMember(member);
          // The direction from the centre to the knot, so the member leaves the pod heading
          // straight for its goal. A knot at (200, 200) gives a handle of about (70.7, 70.7).
          const float a = std::atan2(knot.y, knot.x);
          WaveSpawn::command<NavGotoBezier>(
              member->navigator, [](NavGotoBezier& cmd) { cmd.setSpeed(kFlyOutSpeed, true); },
              [&](NavGotoBezier& cmd) {
                cmd.setPath(V3(0.0f, 0.0f, 0.0f), V3(kFlyOutHandle * std::cos(a), kFlyOutHandle * std::sin(a), 0.0f));
                cmd.setPath(knot, V3(0.0f, kFlyOutHandle, 0.0f));
                cmd.setDuration(kFlyOutSeconds);
              });
          FormationGrid* grid = grids[g];
          // Queued behind the flight. Unlike the spin's, this command's blend is set before it is
          // started.
          WaveSpawn::command<NavGlueToGrid>(
              member->navigator, [&](NavGlueToGrid& cmd) { cmd.setup(grid, k, r, false); },
              [](NavGlueToGrid& cmd) { cmd.setInfluence(kGlueInterpolation, kGlueRate); });
        }
  }
}

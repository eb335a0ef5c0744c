/*
 * Lays out a grid of clusters and gives each of their members its own navigator program; no object
 * stands for the cluster itself. The members look like one turning square only because they share
 * a centre and the same timing, and start a quarter turn apart. local_createWave works out the
 * grid and the start points, makeMember chooses the enemy by variant, and flyCluster queues the
 * entry and the four corners. The static helpers are also called by WaveClassic2x2E, so a change
 * to them moves both waves.
 */
#include "waves/WaveClassic2x2D.h"

#include <cmath>
#include <numbers>

#include "enemies/Barrier5_4.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletZapper.h"
#include "enemies/MorblingEnemy.h"
#include "nav/NavDelay.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "waves/Wave4CyclicGroups.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveClassic2x2D, Wave, QEL_FACTORY(WaveClassic2x2D));

namespace WaveClassic2x2DLocal {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kQuarterTurn = kPi / 2.0f;
// The square's half-diagonal before truncation.
constexpr float kCornerOffset = 30.0f;
constexpr float kColumnSpacing = 120.0f;
// The entry leaves beyond the lower corners, rising, and reaches the
// centre rising.
constexpr double kEntrySideX = 1.1;
constexpr double kEntryBottomY = -1.15;
constexpr float kEntryLeaveHandle = 400.0f;
constexpr float kEntryArriveHandle = 100.0f;
constexpr int32_t kOrientAlong = 1;
constexpr int32_t kRepeatAfterFirst = 2;
constexpr int32_t kPointEasing = 6;
constexpr double kCornerWait = 0.5;
constexpr int32_t kCorners = 4;
constexpr int32_t kMembers = 4;

// This wave's grid: the clusters' centres 0.35 H above the middle, the
// members 50 further out and lower one after the other.
constexpr int32_t kRowSpacing = 120;
constexpr double kGridY = 0.35;
constexpr double kMemberStagger = 50.0;
constexpr WaveClassic2x2D::ClusterFlight kFlight{.entrySpeed = 0.33333334f,
                                                 .entrySeconds = 2.0,
                                                 .firstCorner = kPi / 4.0f,
                                                 .cornerDrop = 0.0f,
                                                 .pointRate = 1.0f,
                                                 .pointSeconds = 1.0};

struct Layout {
  int32_t columns, rows;
};
constexpr Layout kFirstVariant{4, 2};
constexpr Layout kLaterVariants{6, 3};

constexpr int32_t kLookAtShip = 1;
constexpr int32_t kMorbletFrame = 24;
constexpr int32_t kMorbletFrameStep = 2;
constexpr int32_t kZapperStyle = 2;
constexpr int32_t kZapperFrameStep = -4;
constexpr int32_t kZapperFace = 3;
constexpr float kBarrierScale = 0.75f;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Members 0 and 1 a Morblet or zapper, 2 and 3 a morbling or barrier;
// into the enemy container.
Enemy* makeMember(int32_t variant, int32_t i, int32_t k) {
  Enemy* enemy = nullptr;
  // The split at k = 2 is the same in both variants, and with this wave's first corner it puts
  // members 0 and 1 on the two upper corners and 2 and 3 on the lower ones.
  if (variant == 0) {
    if (k < 2) {
      auto* morblet = WaveSpawn::make<Morblet>();
      // The frame follows the column: 24, 26, 28 and 30 across the four columns of variant 0.
      morblet->setSkinStyle(0, kMorbletFrame + kMorbletFrameStep * i);
      morblet->setLookMode(kLookAtShip);
      enemy = morblet;
    } else {
      enemy = WaveSpawn::make<MorblingEnemy>();
    }
  } else if (k < 2) {
    auto* zapper = WaveSpawn::make<MorbletZapper>();
    zapper->setSkinStyle(kZapperStyle, kZapperFrameStep * i);
    zapper->setFace(kZapperFace);
    zapper->setLookMode(kLookAtShip);
    enemy = zapper;
  } else {
    auto* barrier = WaveSpawn::make<Barrier5_4>(
        [](Barrier5_4& b) { b.local_construct(nullptr, 1.0f, kBarrierScale, 0.0f, kQuarterTurn); });
    barrier->setOptional();
    enemy = barrier;
  }
  WaveSpawn::addTo(WaveSpawn::enemyContainer(), enemy);
  return enemy;
}

}  // namespace WaveClassic2x2DLocal

WaveClassic2x2D::WaveClassic2x2D() {
  titleTextId = textKey(u"WAVECLASSIC2X2D");
}

float WaveClassic2x2D::clusterRadius() {
  using namespace WaveClassic2x2DLocal;
  return std::trunc(kCornerOffset / std::sin(kPi / 4.0f));
}

// For 4 columns the reach is 180 and the centres are -180, -60, 60 and 180; for 6 columns it is
// 300. At least two columns are needed, since a single one would divide by zero.
float WaveClassic2x2D::columnCentre(int32_t i, int32_t columns) {
  using namespace WaveClassic2x2DLocal;
  const float reach = kColumnSpacing / 2.0f * float(columns - 1);
  return lerp(-reach, reach, float(i) / float(columns - 1));
}

// With 4 columns, 0 and 1 come from the left. An odd count would put the middle column on the
// right: 5 / 2 is 2, so column 2 gets 1.0.
double WaveClassic2x2D::entrySide(int32_t i, int32_t columns) { return i < columns / 2 ? -1.0 : 1.0; }

void WaveClassic2x2D::flyCluster(Enemy* member, const ClusterFlight& flight, V3 start, V3 centre, int32_t k,
                                 bool bTurnsWithCluster) {
  using namespace WaveClassic2x2DLocal;
  Navigator* navigator = member->navigator;
  // A member that turns with its cluster keeps the navigator's own mode, because its heading is
  // given corner by corner below.
  if (!bTurnsWithCluster) navigator->setOrientationMode(kOrientAlong);
  // The loop covers the corners and waits but not the first command; if it took that in as well,
  // every lap would send the member back below the screen to fly in again.
  navigator->setLoopMode(kRepeatAfterFirst);
  WaveSpawn::command<NavGotoBezier>(
      navigator, [&](NavGotoBezier& c) { c.setSpeed(flight.entrySpeed, true); },
      [&](NavGotoBezier& c) {
        c.setPath(start, V3(0.0f, kEntryLeaveHandle, 0.0f));
        c.setPath(centre, V3(0.0f, kEntryArriveHandle, 0.0f));
        // The duration ends the curve before the centre: two thirds of the way in this wave (2 s
        // at a third a second), three quarters in WaveClassic2x2E (1.5 s at a half). The first
        // corner takes over from there, so the four members do not meet in one point.
        c.setDuration(flight.entrySeconds);
      });
  const float radius = clusterRadius();
  // Member k starts k corners ahead. At step m it stands at corner k + m, counted round the
  // square, so members in step with each other never share a corner.
  const float first = float(k) * kQuarterTurn + flight.firstCorner;
  for (int32_t m = 0; m < kCorners; ++m) {
    const float a = first + float(m) * kQuarterTurn;
    // The angle grows with m, which takes the member anticlockwise. The drop lowers the centre of
    // the square, not the corner's own height: with a drop of 50 and a first corner at 3 pi / 4,
    // member 0 visits heights of about 30, -80, -130 and -120 from the cluster's centre.
    const V3 corner(centre.x + radius * std::cos(a), centre.y - flight.cornerDrop * float(m) + radius * std::sin(a),
                    0.0f);
    const float heading = bTurnsWithCluster ? float(m) * kQuarterTurn : kQuarterTurn;
    WaveSpawn::command<NavPoint>(
        navigator, [&](NavPoint& c) { c.setup(corner, heading); },
        [&](NavPoint& c) {
          c.setInfluence(kPointEasing, flight.pointRate);
          c.setDuration(flight.pointSeconds);
        });
    // The wait is queued inside the loop, after every corner, so a full lap takes four times the
    // move plus the wait: 6 s in this wave.
    WaveSpawn::command<NavDelay>(navigator, [](NavDelay& c) { c.setup(kCornerWait); });
  }
}

void WaveClassic2x2D::local_createWave() {
  using namespace WaveClassic2x2DLocal;
  const float w = W(), h = H();
  const Layout layout = variant == 0 ? kFirstVariant : kLaterVariants;
  // 60 for two rows and 120 for three, so the rows are 120 apart in both layouts. The integer
  // halving is exact only while kRowSpacing is even.
  const float rowReach = float(kRowSpacing / 2 * (layout.rows - 1));
  for (int32_t i = 0; i < layout.columns; ++i) {
    const float x = columnCentre(i, layout.columns);
    const double side = entrySide(i, layout.columns);
    for (int32_t j = 0; j < layout.rows; ++j) {
      // Row 0 is the top one. The divisor needs a layout of at least two rows, as both have.
      const float offset = lerp(rowReach, -rowReach, float(j) / float(layout.rows - 1));
      const float y = float(double(offset) + kGridY * double(h));
      for (int32_t k = 0; k < kMembers; ++k) {
        Enemy* member = makeMember(variant, i, k);
        const double stagger = kMemberStagger * double(k);
        // Member 3 starts 150 further out and 150 lower than member 0. All four have the same
        // flight time, so those behind cover the longer way faster.
        const V3 start(float(side * (kEntrySideX * double(w) + stagger)),
                       float(kEntryBottomY * double(h) - stagger), 0.0f);
        // Only the barriers of the later variants turn with the cluster.
        flyCluster(member, kFlight, start, V3(x, y, 0.0f), k, variant != 0 && k >= 2);
      }
    }
  }
}

// The zoom rule is shared, so changing it in Wave4CyclicGroups changes this wave as well.
void WaveClassic2x2D::local_setup() { Wave4CyclicGroups::setupZoomByVariant(*this); }

/*
 * Queues whole columns along one still path: a column's place follows from its index among those
 * in play, so the line advances when one drops out. The set-up step turns the starfield and shows
 * the strip; the creation step lays the path, then the generator, then fills the columns. What a
 * member is depends on its column and index alone.
 */
#include "waves/WaveMarchingColumns.h"

#include "base/LogicalScreen.h"
#include "base/V3.h"
#include "enemies/Barrier5.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/UfoSaucerZapper.h"
#include "nav/AnimatedPath.h"
#include "waves/WaveCrew.h"
#include "waves/WaveMarchColumn.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveMarchingColumns, Wave, QEL_FACTORY(WaveMarchingColumns));

namespace WaveMarchingColumnsLocal {

constexpr float kHeadingLeft = 3.1415927f;
constexpr float kStartHeading = -3.1415927f;
// The path from 0.25 W right of the centre to 1.1 W left of it, straight.
constexpr double kPathFront = 0.25;
constexpr double kPathEnd = -1.1;
constexpr float kMemberStep = 60.0f;
constexpr int32_t kSaucerColumn = 12;
constexpr int32_t kBodyFramePerColumn = 17;
constexpr float kBarrierArc = 0.7853982f;

Enemy* makeMember(int32_t c, int32_t k) {
  // Has to come before the even test, since 12 is even too.
  if (c == kSaucerColumn) return WaveSpawn::make<UfoSaucerZapper>();
  if (c % 2 == 0) return WaveCrew::make(WaveCrew::Kind::Morblet, kBodyFramePerColumn * c);
  // Odd columns have seven members, so odd k gives three morblings, each between two barriers,
  // with a barrier at both ends.
  if (k % 2 == 1) return WaveCrew::make(WaveCrew::Kind::Morbling, 0);
  // Barrier5_0 in columns 1 and 3, Barrier5_1 in 5 and 7, Barrier5_2 in 9 and 11.
  Barrier5* barrier = WaveCrew::barrier((c - 1) / 4, kBarrierArc, 0.0f);
  barrier->setOptional();
  return barrier;
}

}  // namespace WaveMarchingColumnsLocal

WaveMarchingColumns::WaveMarchingColumns() {
  titleTextId = textKey(u"WAVEMARCHINGCOLUMNS");
}

float WaveMarchingColumns::stripX(float zoom) {
  return float(-0.75 * 0.5 * double(kLogicalScreenWidth) * double(zoom)) * zoom;
}

void WaveMarchingColumns::local_setup() {
  using namespace WaveMarchingColumnsLocal;
  Wave::local_setup();
  backgroundDirection = kHeadingLeft;
  addWarningStrip(V3(stripX(zoom), 0.0f, 0.0f), float(kLogicalScreenHeight / 2), false);
}

void WaveMarchingColumns::local_createWave() {
  using namespace WaveMarchingColumnsLocal;
  const float w = W();
  auto* path = WaveSpawn::into<AnimatedPath>(WaveSpawn::pathContainer(),
                                             [](AnimatedPath& p) { p.setMotion(0, 0.0f, 0.0f); });
  const float front = scaled(w, kPathFront), end = scaled(w, kPathEnd);
  // A third of the way from front to end, (1.1 W + 0.25 W) / 3 = 0.45 W to the left, the handle
  // length at which a cubic curve advances evenly. A sixth of the path is then 0.225 W, so five
  // columns stand at 0.25, 0.025, -0.2, -0.425 and -0.65 W.
  const V3 tangent(float(-(double(-end) - double(-front)) / 3.0), 0.0f, 0.0f);
  path->addSegment(V3(front, 0.0f, 0.0f), tangent);
  path->addSegment(V3(end, 0.0f, 0.0f), tangent);
  auto* generator = WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(),
                                                     [](EnemyGeneratorN& g) { g.construct(ACTIVE_COLUMNS); });
  for (int32_t c = 0; c < COLUMNS; ++c) {
    // A column in reserve stands at the path's far end, beyond the left edge.
    EnemyGroup* column = WaveMarchColumn::make(*generator, path, V3(end, 0.0f, 0.0f), kStartHeading);
    const int32_t n = c % 2 == 0 ? 6 : 7;
    for (int32_t k = 0; k < n; ++k)
      WaveMarchColumn::place(*column, makeMember(c, k), WaveMarchColumn::placeOf(k, n, kMemberStep));
  }
}

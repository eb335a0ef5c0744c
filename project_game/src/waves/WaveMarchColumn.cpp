/*
 * Builds what the queue waves share: a caller first makes a column on its generator, then adds
 * each member at a height worked out from its index.
 */
#include "waves/WaveMarchColumn.h"

#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "nav/AnimatedPath.h"
#include "nav/NavFollowPathRanged.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

namespace WaveMarchColumnLocal {

// After its first path command the column's two commands take turns.
constexpr int32_t kTakeTurns = 2;
constexpr float kPlaceSpacing = 0.16666667f;
constexpr int32_t kGlideEasing = 6;
constexpr float kGlideRate = 1.0f;
constexpr double kCommandSeconds = 1.0;
constexpr int32_t kUnrotated = 0;

}  // namespace WaveMarchColumnLocal

EnemyGroup* WaveMarchColumn::make(EnemyGeneratorN& generator, AnimatedPath* path, V3 start, float heading) {
  using namespace WaveMarchColumnLocal;
  auto* column = WaveSpawn::memberOf<EnemyGroup>(generator);
  column->navigator->setLoopMode(kTakeTurns);
  column->navigator->setPosition(start, heading, nullptr);
  // Two equal commands, so that a turn ends each second and the next starts its glide afresh; the
  // rate of 1 a second completes the blend in that same time.
  for (int32_t turn = 0; turn < 2; ++turn) {
    WaveSpawn::command<NavFollowPathRanged>(
        column->navigator, [&](NavFollowPathRanged& c) { c.setup(path, 0.0f, kPlaceSpacing); },
        [](NavFollowPathRanged& c) {
          c.setInfluence(kGlideEasing, kGlideRate);
          c.setDuration(kCommandSeconds);
        });
  }
  return column;
}

float WaveMarchColumn::placeOf(int32_t k, int32_t n, float step) {
  // Needs n of at least 2, as n - 1 is a divisor. Five members at step 50 give h = 100 and the
  // places 100, 50, 0, -50 and -100.
  const float h = step * float(n - 1) / 2.0f;
  return float(int32_t(h + float(k) / float(n - 1) * (-2.0f * h)));
}

void WaveMarchColumn::place(EnemyGroup& column, Enemy* member, float y) {
  using namespace WaveMarchColumnLocal;
  column.addMember(member);
  member->navigator->setOrientationMode(kUnrotated);
  member->navigator->setPosition(V3(0.0f, y, 0.0f), 0.0f, &column);
}

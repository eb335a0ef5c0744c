/*
 * Fills the enemy container with one generator that lets a single row into play at a time, and
 * queues each flight at creation, so nothing is steered from here later. Two small functions give
 * the number and size of the rows for the wave's variant, and the set-up loops run on them. A
 * Morblet is built before its ball, which needs it both as kicker and as frame, and both join the
 * same row.
 */
#include "waves/WaveFootballKick.h"

#include "base/V3.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Football.h"
#include "enemies/Morblet.h"
#include "nav/NavDelay.h"
#include "nav/NavGotoPoint.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveFootballKick, Wave, QEL_FACTORY(WaveFootballKick));

namespace WaveFootballKickFile {

// Shares of H: the straight rows' height, the zigzag's top and bottom, and
// where the Morblets come from and go back to.
constexpr double kRowY = 0.7;
constexpr double kZigzagBottomY = 0.2;
constexpr double kAboveTop = 1.3;
constexpr float kSpeed = 100.0f;
constexpr double kWait = 5.0;
// Arriving it slows down, leaving it speeds up.
constexpr int32_t kEaseOut = 3;
constexpr int32_t kEaseIn = 2;
constexpr int32_t kPlainFace = 0;
constexpr int32_t kLookAtShip = 2;
constexpr int32_t kOwnRotation = 0;
// The ball hangs this far below its Morblet, up to half the spread to
// either side, and is kicked after the least delay and up to the spread more.
constexpr float kBallBelow = -30.0f;
constexpr float kBallSpread = 40.0f;
constexpr float kLeastDelay = 3.0f;
constexpr float kDelaySpread = 0.5f;

}  // namespace WaveFootballKickFile

namespace WFK = WaveFootballKickFile;

WaveFootballKick::WaveFootballKick() {
  titleTextId = textKey(u"WAVEFOOTBALLKICK");
  bCleanSweepBonus = true;
}

int32_t WaveFootballKick::rowCount(int32_t variant) { return variant == 0 ? 4 : 3; }

// Rows grow by a fixed step: g = 0 to 3 gives 4, 6, 8 and 10 in variant 0. In variant 1 the factor
// 6 keeps the length a multiple of 3, so a zigzag row ends at the bottom of a full stroke.
int32_t WaveFootballKick::rowLength(int32_t variant, int32_t g) { return (variant == 0 ? 2 : 6) * (g + 2); }

void WaveFootballKick::local_createWave() {
  const float w = W(), h = H();
  const float top = scaled(h, WFK::kAboveTop);
  auto* master =
      WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(), [](EnemyGeneratorN& g) { g.construct(1); });
  for (int32_t g = 0; g < rowCount(variant); ++g) {
    auto* row = WaveSpawn::memberOf<EnemyGroup>(*master);
    const int32_t n = rowLength(variant, g);
    for (int32_t m = 0; m < n; ++m) {
      // Splits -W to W into n + 1 equal gaps, so no Morblet stands on an edge: with n = 4 the
      // places are -0.6, -0.2, 0.2 and 0.6 W.
      const float x = (w - (-w)) * (float(m - (-1)) / float(n - (-1))) + (-w);
      float y = scaled(h, WFK::kRowY);
      // Members step through 0.7, 0.45 and 0.2 H, then jump back to the top.
      if (variant != 0) y = y + (scaled(h, WFK::kZigzagBottomY) - y) * (float(m % 3) / 2.0f);
      const int32_t k = m % 2 == 0 ? 0 : (variant == 0 ? 24 : 12);

      auto* morblet = WaveSpawn::make<Morblet>();
      morblet->setSkinStyle(0, 4 * (g + 1) + k);
      morblet->setFace(WFK::kPlainFace);
      morblet->setLookMode(WFK::kLookAtShip);
      morblet->navigator->setOrientationMode(WFK::kOwnRotation);
      morblet->navigator->setPosition(V3(x, top, 0.0f), 0.0f, nullptr);
      row->addMember(morblet);
      WaveSpawn::command<NavGotoPoint>(
          morblet->navigator, [&](NavGotoPoint& c) { c.setup(WFK::kSpeed, false, V3(x, y, 0.0f)); },
          [](NavGotoPoint& c) { c.setCurve(WFK::kEaseOut); });
      WaveSpawn::command<NavDelay>(morblet->navigator, [](NavDelay& c) { c.setup(WFK::kWait); });
      WaveSpawn::command<NavGotoPoint>(
          morblet->navigator, [&](NavGotoPoint& c) { c.setup(WFK::kSpeed, false, V3(x, top, 0.0f)); },
          [](NavGotoPoint& c) { c.setCurve(WFK::kEaseIn); });
      WaveSpawn::removalOn(morblet->navigator);

      // Taking off half the spread centres the draw, giving -20 to 20 sideways. The ball's
      // construction and its placing in the Morblet's frame both take this one offset, so they
      // have to stay equal.
      const V3 offset(WaveSpawn::drawF(WFK::kBallSpread) - WFK::kBallSpread / 2.0f, WFK::kBallBelow, 0.0f);
      auto* ball = WaveSpawn::make<Football>([&](Football& f) {
        const float delay = WaveSpawn::drawF(WFK::kDelaySpread) + WFK::kLeastDelay;
        f.construct(morblet, double(delay), offset);
      });
      ball->navigator->setPosition(offset, 0.0f, morblet);
      row->addMember(ball);
    }
  }
}

/*
 * Sets up a marching block of invaders, a row of shields below it and a saucer passing above. The
 * march is a closed path that only the grid follows; the invaders are glued to the grid's knots
 * and so move with it as one body. That fixes the order of building: path, then grid, then
 * invaders. The shields and the saucer depend on none of these and fly by commands of their own.
 */
#include "waves/WaveSpaceInvaders.h"

#include <cstdint>

#include "base/V3.h"
#include "enemies/Barrier5.h"
#include "enemies/FormationGrid.h"
#include "enemies/UfoSaucerBeam.h"
#include "nav/AnimatedPath.h"
#include "nav/NavFollowPath.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavGotoPoint.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "waves/WaveCrew.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveSpaceInvaders, Wave, QEL_FACTORY(WaveSpaceInvaders));

namespace WaveSpaceInvadersLocal {

// The march: 100 across and 40 down, twice, from 0.5 H down; a lap in 20 s.
constexpr int32_t kLinear = 1;
constexpr float kMarchRate = 0.05f;
constexpr float kMarchHalfWidth = 50.0f;
constexpr float kMarchDrop = 40.0f;
constexpr float kMarchPass = 80.0f;
constexpr double kMarchTop = 0.5;
// The shields: from above the centre out to -0.6 W .. 0.6 W at -0.5 H in 3 s.
constexpr int32_t kShieldSize = 2;
constexpr float kPi = 3.1415927f;
constexpr double kShieldSpread = 0.6;
constexpr double kShieldRow = -0.5;
constexpr double kShieldStart = 1.15;
constexpr float kShieldRate = 0.33333334f;
constexpr float kShieldHandle = -100.0f;
// The grid: 400 x 100, from 2 H, onto the march over 4 s.
constexpr float kGridWidth = 400.0f;
constexpr float kGridHeight = 100.0f;
constexpr double kGridStart = 2.0;
constexpr int32_t kMarchEasing = 1;
constexpr float kMarchInfluenceRate = 0.25f;
// The invaders' body frames, 4 apart by row.
constexpr int32_t kFirstFrame = 28;
constexpr int32_t kFrameStep = 4;
// The saucer: 3 s beyond the left edge, then across at 100 a second.
constexpr int32_t kRepeatForEver = 1;
constexpr double kSaucerSide = 1.1;
constexpr double kSaucerWait = 3.0;
constexpr float kSaucerSpeed = 100.0f;

AnimatedPath* buildMarch() {
  auto* path = WaveSpawn::make<AnimatedPath>([](AnimatedPath& p) { p.setMotion(kLinear, kMarchRate, 0.0f); });
  const V3 still(0.0f, 0.0f, 0.0f);
  for (int32_t k = 0; k < 2; ++k) {
    // Each pass covers two rows 40 apart, and 80 from pass to pass keeps that step even. With H =
    // 400 the rows lie at 200, 160, 120 and 80.
    const float y = Wave::scaled(Wave::H(), kMarchTop) - kMarchPass * float(k);
    path->addSegment(V3(-kMarchHalfWidth, y, 0.0f), still);
    path->addSegment(V3(kMarchHalfWidth, y, 0.0f), still);
    path->addSegment(V3(kMarchHalfWidth, y - kMarchDrop, 0.0f), still);
    path->addSegment(V3(-kMarchHalfWidth, y - kMarchDrop, 0.0f), still);
  }
  // Joins the last vertex to the first, both at x = -50, so the block climbs the 120 it came down
  // and starts again.
  path->closeLoop();
  WaveSpawn::addTo(WaveSpawn::pathContainer(), path);
  return path;
}

void buildShield(int32_t i) {
  Barrier5* barrier = WaveCrew::barrier(kShieldSize, 0.0f, kPi);
  WaveSpawn::addTo(WaveSpawn::enemyContainer(), barrier);
  barrier->setOptional();
  const double w = double(Wave::W());
  // Spreads the shields evenly: i = 0, 1, 2 and 3 give -0.6, -0.2, 0.2 and 0.6 of W. The divisor 3
  // is the number of gaps, so it has to follow any change in the number of shields.
  const float x = float(-kShieldSpread * w + double(i) / 3.0 * (2.0 * kShieldSpread) * w);
  WaveSpawn::command<NavGotoBezier>(
      barrier->navigator, [](NavGotoBezier& c) { c.setSpeed(kShieldRate, true); },
      [&](NavGotoBezier& c) {
        // The shields share this starting point above the top edge and fan out from it; only the
        // end point depends on i.
        c.setPath(V3(0.0f, Wave::scaled(Wave::H(), kShieldStart), 0.0f), V3(0.0f, kShieldHandle, 0.0f));
        c.setPath(V3(x, Wave::scaled(Wave::H(), kShieldRow), 0.0f), V3(0.0f, kShieldHandle, 0.0f));
      });
}

FormationGrid* buildGrid(AnimatedPath* march) {
  auto* grid = WaveSpawn::make<FormationGrid>();
  grid->setGridSize(WaveSpaceInvaders::KNOTS_X, WaveSpaceInvaders::KNOTS_Y, kGridWidth, kGridHeight);
  grid->setHeadingOptions(true, false);
  grid->requestUpdateKnots();
  WaveSpawn::addTo(WaveSpawn::enemyContainer(), grid);
  grid->navigator->setOrientationMode(0);
  // Starts the grid well above the field. The path's influence then grows from there, so the block
  // glides down onto the march instead of appearing on it.
  grid->navigator->setPosition(V3(0.0f, Wave::scaled(Wave::H(), kGridStart), 0.0f), 0.0f, nullptr);
  WaveSpawn::command<NavFollowPath>(
      grid->navigator, [&](NavFollowPath& c) { c.setup(march, 0.0f); },
      [](NavFollowPath& c) { c.setInfluence(kMarchEasing, kMarchInfluenceRate); });
  return grid;
}

void buildSaucer() {
  auto* saucer = WaveSpawn::into<UfoSaucerBeam>(WaveSpawn::enemyContainer());
  saucer->navigator->setOrientationMode(0);
  saucer->navigator->setLoopMode(kRepeatForEver);
  const float y = WaveSpaceInvaders::saucerHeight(Wave::H());
  const V3 left(Wave::scaled(Wave::W(), -kSaucerSide), y, 0.0f);
  const V3 right(Wave::scaled(Wave::W(), kSaucerSide), y, 0.0f);
  // Because the commands repeat, this one also puts the saucer back on the left after each
  // crossing and holds it out of sight for the wait. With W = 400 the crossing covers 880 in 8.8
  // s, so a saucer passes every 11.8 s.
  WaveSpawn::command<NavPoint>(
      saucer->navigator, [&](NavPoint& c) { c.setup(left, 0.0f); },
      [](NavPoint& c) { c.setDuration(kSaucerWait); });
  // The false marks the speed as distance per second, unlike the shields' rate, which is a share
  // of the path per second.
  WaveSpawn::command<NavGotoPoint>(saucer->navigator,
                                   [&](NavGotoPoint& c) { c.setup(kSaucerSpeed, false, right); });
}

}  // namespace WaveSpaceInvadersLocal

WaveSpaceInvaders::WaveSpaceInvaders() {
  titleTextId = textKey(u"WAVESPACEINVADERS");
}

// Comes to 0.7475 h, about 299 for h = 400, which is above the march's top row at half of h. The
// product is worked out in double and narrowed once at the end.
float WaveSpaceInvaders::saucerHeight(float h) { return float(double(h) * 1.15 * 0.65); }

void WaveSpaceInvaders::local_createWave() {
  using namespace WaveSpaceInvadersLocal;
  AnimatedPath* march = buildMarch();
  for (int32_t i = 0; i < BARRIERS; ++i) buildShield(i);
  FormationGrid* grid = buildGrid(march);
  for (int32_t r = 0; r < KNOTS_Y; ++r) {
    for (int32_t c = 0; c < KNOTS_X; ++c) {
      // The body frame depends on the row only: row 0 gets 28, row 1 gets 32.
      Enemy* invader = WaveCrew::make(WaveCrew::Kind::Zapper, kFirstFrame + kFrameStep * r);
      WaveSpawn::addTo(WaveSpawn::enemyContainer(), invader);
      // No influence is set here, unlike for the grid: the approach from above is the grid's own
      // movement, and the invaders just hold their knots.
      WaveSpawn::command<NavGlueToGrid>(invader->navigator, [&](NavGlueToGrid& g) { g.setup(grid, c, r, false); });
    }
  }
  buildSaucer();
}

/*
 * Builds the whole wave in one pass: an anchor with a turret placed on it, then three independent
 * rows of enemies. Each row has one shared looping path and one generator that holds its members
 * in the order they are to come out. A member gets two navigator commands, a timed entry curve and
 * then the ride on its row's path, and they have to be queued in that order. The row's sign s sets
 * the path's direction, its phase and the side on which the entry targets begin, so these three
 * have to change together.
 */
#include "waves/WaveChaingunIntroduction.h"

#include <cstdint>

#include "base/V3.h"
#include "enemies/ChaingunTurret.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "nav/AnimatedPath.h"
#include "nav/NavFollowPath.h"
#include "nav/NavGotoBezier.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveChaingunIntroduction, Wave, QEL_FACTORY(WaveChaingunIntroduction));

namespace WaveChaingunIntroductionLocal {

// The anchor's glide: 5 s from 2 H to H / 2.
constexpr float kGlideSpeed = 0.2f;
// About -0.383, so the anchor leaves its start with a handle pointing 0.383 H straight down.
constexpr double kGlideHandle = 1.15 / -3.0;
// The turret: bursts of 8, first aim after 1 s, 4 s of aim, a shot every 0.25 s.
constexpr int32_t kBurst = 8;
constexpr float kAimDown = -1.5707964f;
constexpr double kFirstAim = 1.0;
constexpr double kAimSeconds = 4.0;
constexpr double kShotSeconds = 0.25;
// A row's V: 1.1 W out either side, 50 above the row there and 50 below it
// at the middle, 32 s a lap.
constexpr float kLapSpeed = 0.03125f;
constexpr float kQuarterTurn = 1.5707964f;
constexpr double kReach = 1.1;
constexpr float kDip = 50.0f;
constexpr float kHandle = 200.0f;
// The members: one every 0.1 s from 1.15 H up; 2 s of the entry at a third
// of its curve a second, then 1 s blending onto the row's path.
constexpr double kRelease = 0.1;
constexpr int32_t kFrameStep = 4;
constexpr int32_t kFirstFrame = 7;
constexpr int32_t kLookAtShip = 2;
constexpr int32_t kSway = 1;
constexpr float kEntrySpeed = 0.33333334f;
constexpr double kEntryHeight = 1.15;
constexpr float kEntryHandle = -100.0f;
constexpr double kEntrySeconds = 2.0;
constexpr int32_t kBlendEasing = 2;
constexpr float kBlendRate = 1.0f;

// The parity of row plus column makes the checkerboard: row 0 starts with a morbling, row 1 with a
// Morblet. The Morblets' frame depends on the row alone: 7, 11 and 15 for rows 0, 1 and 2.
Enemy* makeMember(int32_t i, int32_t j) {
  if ((i + j) % 2 == 0) return WaveSpawn::make<MorblingEnemy>();
  auto* morblet = WaveSpawn::make<Morblet>();
  morblet->setSkinStyle(0, kFrameStep * i + kFirstFrame);
  morblet->setLookMode(kLookAtShip);
  return morblet;
}

// The sign s mirrors the path instead of reversing it afterwards: with s = 1 the points run from
// -1.1 W to 1.1 W, with s = -1 from 1.1 W to -1.1 W. The handles carry the same sign, so they
// point along the travel at all three points; a handle without it would bend the row back on
// itself.
AnimatedPath* buildRowPath(float s, float y) {
  auto* path = WaveSpawn::into<AnimatedPath>(WaveSpawn::pathContainer(),
                                             [&](AnimatedPath& p) { p.setMotion(0, kLapSpeed, -s * kQuarterTurn); });
  path->setLooping(true);
  const float w = Wave::W();
  const V3 handle(kHandle * s, 0.0f, 0.0f);
  path->addSegment(V3(float(double(w) * -kReach * double(s)), y + kDip, 0.0f), handle);
  path->addSegment(V3(0.0f, y - kDip, 0.0f), handle);
  path->addSegment(V3(float(double(w) * kReach * double(s)), y + kDip, 0.0f), handle);
  return path;
}

}  // namespace WaveChaingunIntroductionLocal

WaveChaingunIntroduction::WaveChaingunIntroduction() {
  titleTextId = textKey(u"WAVECHAINGUNINTRODUCTION");
}

void WaveChaingunIntroduction::local_createWave() {
  using namespace WaveChaingunIntroductionLocal;
  auto* anchor = WaveSpawn::into<EnemyTargetArea>(WaveSpawn::enemyContainer());
  anchor->navigator->setOrientationMode(0);
  WaveSpawn::command<NavGotoBezier>(
      anchor->navigator, [](NavGotoBezier& c) { c.setSpeed(kGlideSpeed, true); },
      [](NavGotoBezier& c) {
        const float h = H();
        c.setPath(V3(0.0f, 2.0f * h, 0.0f), V3(0.0f, float(double(h) * kGlideHandle), 0.0f));
        // The end handle is a single unit long, just enough to give the arrival a downward
        // direction.
        c.setPath(V3(0.0f, h / 2.0f, 0.0f), V3(0.0f, -1.0f, 0.0f));
      });
  auto* turret = WaveSpawn::into<ChaingunTurret>(WaveSpawn::enemyContainer(), [](ChaingunTurret& t) {
    t.construct(kBurst, kAimDown, kFirstAim, kAimSeconds, kShotSeconds);
  });
  // The position is a zero offset with the anchor as its reference, so the turret needs no glide
  // of its own.
  turret->navigator->setPosition(V3(0.0f, 0.0f, 0.0f), 0.0f, anchor);

  for (int32_t i = 0; i < ROWS; ++i) {
    // t runs 0, 0.5, 1 down the rows and s runs -1, 1, -1. The divisor is ROWS - 1 written out, so
    // another number of rows needs another divisor here.
    const float t = float(i) / 2.0f;
    const float s = float(2 * (i % 2) - 1);
    const float h = H(), w = W();
    // Gives 0.25 H, 0.05 H and -0.15 H for rows 0, 1 and 2.
    const float y = 0.25f * h + t * (-0.15f * h - 0.25f * h);
    AnimatedPath* path = buildRowPath(s, y);
    const EnemyGenerator::Construction timing{.initialDelay = 0.0,
                                              .separationDelayMin = kRelease,
                                              .separationDelayMax = kRelease,
                                              .batchCount = 1,
                                              .bForceSpawnIfEmpty = false};
    auto* generator = WaveSpawn::into<EnemyGenerator>(WaveSpawn::enemyContainer(),
                                                      [&](EnemyGenerator& g) { g.construct(timing); });
    for (int32_t j = 0; j < PER_ROW; ++j) {
      Enemy* member = makeMember(i, j);
      member->navigator->setOrientationMode(kSway);
      generator->addMember(member);
      WaveSpawn::command<NavGotoBezier>(
          member->navigator, [](NavGotoBezier& c) { c.setSpeed(kEntrySpeed, true); },
          [&](NavGotoBezier& c) {
            // Each row enters at its own place along the top: x is -0.5 W, 0 and 0.5 W for rows 0,
            // 1 and 2.
            c.setPath(V3(-0.5f * w + t * w, scaled(h, kEntryHeight), 0.0f), V3(0.0f, kEntryHandle, 0.0f));
            // The targets lie W / 4 apart, from -s W for member 0 to 0.75 s W for member 7. The 4
            // is half of PER_ROW, which is what spreads the eight places over the width of 2 W.
            c.setPath(V3(s * w * (float(j) / 4.0f - 1.0f), y, 0.0f), V3(0.0f, kEntryHandle, 0.0f));
            // At a third of the curve a second, 2 s cover only two thirds of it, so the target
            // steers the entry but is not reached before the path takes over.
            c.setDuration(kEntrySeconds);
          });
      // Fractions of a lap from 0 to 7 / 8, which keeps the members evenly spread on the one path
      // they share.
      const float offset = float(j) / float(PER_ROW);
      WaveSpawn::command<NavFollowPath>(
          member->navigator, [&](NavFollowPath& c) { c.setup(path, offset); },
          [](NavFollowPath& c) { c.setInfluence(kBlendEasing, kBlendRate); });
    }
  }
}

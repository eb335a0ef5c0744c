/*
 * Starts twenty enemies on shared paths: four astronauts on one closed loop high in the field, and
 * eight morblings on each of two lanes below the middle. An enemy gets two commands in a row: a
 * Bezier curve that brings it in from above the top edge, then a path follower that blends it onto
 * its place on the path. These places are spread evenly over the path, which keeps the riders
 * apart. Each path is built before its riders, because their commands need its pointer.
 */
#include "waves/Wave4Astronauts.h"

#include "enemies/Astronaut5.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/MorblingEnemy.h"
#include "nav/AnimatedPath.h"
#include "nav/NavFollowPath.h"
#include "nav/NavGotoBezier.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(Wave4Astronauts, Wave, QEL_FACTORY(Wave4Astronauts));

namespace Wave4AstronautsLocal {

// The spread over the path divides by a literal 4 for the astronauts and a literal 8 for the
// morblings, so these two counts and those divisors have to change together.
constexpr int32_t kAstronauts = 4;
constexpr int32_t kMorblingsPerSide = 8;
// The loop: the band from 0.4 H to 0.8 H between -0.5 W and 0.5 W, run
// clockwise once every 32 s; its debug picture is the path's own.
constexpr int32_t kLoopDebugDraw = 2;
// Shared by the loop and both lanes, so a change here alters the pace of astronauts and morblings
// alike.
constexpr float kPathSpeed = 0.03125f;
constexpr double kLoopHalfWidth = 0.5;
constexpr double kLoopMiddle = 0.6;
constexpr double kLoopHalfHeight = 0.2;
constexpr float kLoopHandle = 200.0f;
// The drop: a third of its curve a second, cut off after 0.1 s; the loop
// then takes over over 4 s, sine eased.
constexpr float kDropSpeed = 0.33333334f;
constexpr double kAstronautStartY = 1.3;
constexpr float kDropHandle = -100.0f;
constexpr double kDropSeconds = 0.1;
constexpr int32_t kBlendInterpolation = 6;
constexpr float kAstronautBlendRate = 0.25f;
constexpr int32_t kOrientAlong = 1;
constexpr float kQuarterTurn = 1.5707964f;
// The lanes: beyond both side edges, 50 units higher in the middle.
constexpr double kLaneLowY = -0.25;
constexpr double kLaneHighY = -0.15;
constexpr double kLaneEndX = 1.1;
constexpr float kLaneRise = 50.0f;
constexpr float kLaneHandle = 200.0f;
// A morbling every 0.1 s from the side's generator; each dives for 2 s from
// above the top edge to its place on the lane and blends onto it in 1 s.
constexpr EnemyGenerator::Construction kRelease{.initialDelay = 0.0,
                                                .separationDelayMin = 0.1,
                                                .separationDelayMax = 0.1,
                                                .batchCount = 1,
                                                .bForceSpawnIfEmpty = false};
constexpr double kMorblingStartY = 1.15;
constexpr double kDiveSeconds = 2.0;
constexpr int32_t kLaneInterpolation = 2;
constexpr float kLaneBlendRate = 1.0f;

// From a to b by t.
float blend(float a, float b, float t) { return a + (b - a) * t; }

AnimatedPath* buildLoop() {
  const float w = Wave::W(), h = Wave::H();
  auto* loop = WaveSpawn::into<AnimatedPath>(WaveSpawn::pathContainer(),
                                             [](AnimatedPath& p) { p.setMotion(kLoopDebugDraw, kPathSpeed, 0.0f); });
  const float right = Wave::scaled(w, kLoopHalfWidth), left = Wave::scaled(w, -kLoopHalfWidth);
  const float middle = Wave::scaled(h, kLoopMiddle), half = Wave::scaled(h, kLoopHalfHeight);
  // The corners follow as right top, right bottom, left bottom and left top, which makes the run
  // clockwise. The handles are diagonal, so the curve bows outward between the corners and goes
  // somewhat beyond the band.
  loop->addSegment(V3(right, middle + half, 0.0f), V3(kLoopHandle, -kLoopHandle, 0.0f));
  loop->addSegment(V3(right, middle - half, 0.0f), V3(-kLoopHandle, -kLoopHandle, 0.0f));
  loop->addSegment(V3(left, middle - half, 0.0f), V3(-kLoopHandle, kLoopHandle, 0.0f));
  loop->addSegment(V3(left, middle + half, 0.0f), V3(kLoopHandle, kLoopHandle, 0.0f));
  loop->closeLoop();
  return loop;
}

void buildAstronaut(AnimatedPath* loop, int32_t i) {
  // Serves twice, as the place on the loop and as the place along the top edge: t = 0, 0.25, 0.5
  // and 0.75 start the drops at x = -0.5 W, -0.25 W, 0 and 0.25 W.
  const float t = float(i) / 4.0f;
  const float w = Wave::W(), h = Wave::H();
  auto* astronaut = WaveSpawn::make<Astronaut5>();
  astronaut->navigator->setOrientationMode(kOrientAlong);
  WaveSpawn::addTo(WaveSpawn::enemyContainer(), astronaut);
  const float left = Wave::scaled(w, -kLoopHalfWidth), right = Wave::scaled(w, kLoopHalfWidth);
  WaveSpawn::command<NavGotoBezier>(
      astronaut->navigator, [](NavGotoBezier& b) { b.setSpeed(kDropSpeed, true); },
      [&](NavGotoBezier& b) {
        b.setPath(V3(blend(left, right, t), Wave::scaled(h, kAstronautStartY), 0.0f), V3(0.0f, kDropHandle, 0.0f));
        // The centre of the field is only aimed at. At a third of the curve a second, 0.1 s covers
        // about a thirtieth of it before the loop takes over, so the drop gives little more than a
        // starting point and a direction.
        b.setPath(V3(0.0f, 0.0f, 0.0f), V3(0.0f, -1.0f, 0.0f));
        b.setDuration(kDropSeconds);
      });
  WaveSpawn::command<NavFollowPath>(
      astronaut->navigator, [&](NavFollowPath& f) { f.setup(loop, t); },
      [](NavFollowPath& f) { f.setInfluence(kBlendInterpolation, kAstronautBlendRate); });
}

void buildSide(int32_t c) {
  // Side 0 has s = -1 and a lane from right to left around -0.25 H; side 1 has s = 1 and a lane
  // from left to right around -0.15 H.
  const float s = float(2 * c - 1);
  const float w = Wave::W(), h = Wave::H();
  const float y = blend(Wave::scaled(h, kLaneLowY), Wave::scaled(h, kLaneHighY), float(c));
  auto* lane = WaveSpawn::into<AnimatedPath>(WaveSpawn::pathContainer(), [&](AnimatedPath& p) {
    p.setMotion(0, kPathSpeed, -s * kQuarterTurn);
  });
  // The lane is looped but not closed like the astronauts' path: its ends lie at 1.1 W on opposite
  // sides, outside the field, where a rider's jump from one to the other is out of sight.
  lane->setLooping(true);
  const V3 handle(kLaneHandle * s, 0.0f, 0.0f);
  // The height y is the mean of the lane: both ends lie 50 below it and the middle point 50 above.
  lane->addSegment(V3(-s * Wave::scaled(w, kLaneEndX), y - kLaneRise, 0.0f), handle);
  lane->addSegment(V3(0.0f, y + kLaneRise, 0.0f), handle);
  lane->addSegment(V3(s * Wave::scaled(w, kLaneEndX), y - kLaneRise, 0.0f), handle);

  auto* generator =
      WaveSpawn::into<EnemyGenerator>(WaveSpawn::enemyContainer(), [](EnemyGenerator& g) { g.construct(kRelease); });
  // Side 0 dives from -0.5 W and side 1 from 0.5 W, each in the half of the field where its lane
  // ends.
  const V3 start(blend(Wave::scaled(w, -kLoopHalfWidth), Wave::scaled(w, kLoopHalfWidth), float(c)),
                 Wave::scaled(h, kMorblingStartY), 0.0f);
  for (int32_t j = 0; j < kMorblingsPerSide; ++j) {
    const float u = float(j) / 8.0f;
    auto* morbling = WaveSpawn::make<MorblingEnemy>();
    morbling->navigator->setOrientationMode(kOrientAlong);
    generator->addMember(morbling);
    WaveSpawn::command<NavGotoBezier>(
        morbling->navigator, [](NavGotoBezier& b) { b.setSpeed(kDropSpeed, true); },
        [&](NavGotoBezier& b) {
          b.setPath(start, V3(0.0f, kDropHandle, 0.0f));
          // Aims close to the morbling's place on the lane. On side 1, u = 0, 0.25 and 0.5 give x
          // = -W, -0.5 W and 0; on side 0 the factor s mirrors this, as that lane runs the other
          // way.
          b.setPath(V3(s * blend(-w, w, u), y, 0.0f), V3(0.0f, kDropHandle, 0.0f));
          // At a third of the curve a second, 2 s cover two thirds of the dive; the follower takes
          // over there, so the end point steers the morbling but is not reached.
          b.setDuration(kDiveSeconds);
        });
    WaveSpawn::command<NavFollowPath>(
        morbling->navigator, [&](NavFollowPath& f) { f.setup(lane, u); },
        [](NavFollowPath& f) { f.setInfluence(kLaneInterpolation, kLaneBlendRate); });
  }
}

}  // namespace Wave4AstronautsLocal

Wave4Astronauts::Wave4Astronauts() {
  titleTextId = textKey(u"WAVE4ASTRONAUTS");
}

void Wave4Astronauts::local_createWave() {
  using namespace Wave4AstronautsLocal;
  AnimatedPath* loop = buildLoop();
  // The astronauts go straight into the enemy container and do not wait for a release, while the
  // morblings sit in their side's generator, the eighth coming 7 x 0.1 = 0.7 s after the first.
  for (int32_t i = 0; i < kAstronauts; ++i) buildAstronaut(loop, i);
  for (int32_t c = 0; c < 2; ++c) buildSide(c);
}

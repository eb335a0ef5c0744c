/*
 * Builds the whole formation in one pass: a looping leader, then for each column a marker placed
 * relative to that leader, then the column's creatures with the marker as their target. Motion
 * passes down that chain, so each link has to exist before the next one is made. The creatures'
 * own paths bring them in, while the sway comes from the leader's loop alone.
 */
#include "waves/WavePilotIntroduction.h"

#include <cstdint>

#include "base/V3.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/Morblet.h"
#include "nav/NavGotoBezier.h"
#include "nav/Navigator.h"
#include "waves/WaveCrew.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WavePilotIntroduction, Wave, QEL_FACTORY(WavePilotIntroduction));

namespace WavePilotIntroductionLocal {

// The leader: a loop through (100, 0) and (-100, 0) every 8 s, repeated for
// ever, drawn with the wobble.
constexpr int32_t kWobble = 4;
constexpr int32_t kRepeatForEver = 1;
constexpr float kLoopRate = 0.125f;
constexpr float kLoopHalfWidth = 100.0f;
constexpr float kLoopHandle = -100.0f;
// The parade: 500 wide, its places 220 down to 20 over the markers.
constexpr float kParadeWidth = 500.0f;
constexpr float kTopPlace = 220.0f;
constexpr float kPlaceSpan = 200.0f;
// The creatures: pilot body frame 13, 0.7 bright, turning along their way;
// each comes down from 1.15 H above its place, from twice its marker's x
// out, arriving on it moving up, in 4 s.
constexpr int32_t kPilotFrame = 13;
constexpr float kBrightness = 0.7f;
constexpr int32_t kOrientAlong = 1;
constexpr float kFlightRate = 0.25f;
constexpr double kStartHeight = 1.15;
constexpr float kFlightHandle = 300.0f;

}  // namespace WavePilotIntroductionLocal

WavePilotIntroduction::WavePilotIntroduction() {
  titleTextId = textKey(u"WAVEPILOTINTRODUCTION");
}

float WavePilotIntroduction::columnX(int32_t j) {
  using namespace WavePilotIntroductionLocal;
  // The divisor is COLUMNS - 1, so both edges are reached: column 0 gives -250 and column 7 gives
  // 250, about 71.4 apart. A change of COLUMNS needs the same change here.
  return float(j) / 7.0f * kParadeWidth - kParadeWidth / 2.0f;
}

float WavePilotIntroduction::placeY(int32_t i) {
  using namespace WavePilotIntroductionLocal;
  // Here 3 is PLACES - 1: places 0 to 3 give 220, 153.3, 86.7 and 20.
  return kTopPlace - float(i) / 3.0f * kPlaceSpan;
}

void WavePilotIntroduction::local_createWave() {
  using namespace WavePilotIntroductionLocal;
  auto* leader = WaveSpawn::into<EnemyTargetArea>(WaveSpawn::enemyContainer());
  leader->navigator->setOrientationMode(kWobble);
  leader->navigator->setLoopMode(kRepeatForEver);
  WaveSpawn::command<NavGotoBezier>(
      leader->navigator, [](NavGotoBezier& c) { c.setSpeed(kLoopRate, true); },
      [](NavGotoBezier& c) {
        c.setPath(V3(kLoopHalfWidth, 0.0f, 0.0f), V3(0.0f, kLoopHandle, 0.0f));
        c.setPath(V3(-kLoopHalfWidth, 0.0f, 0.0f), V3(0.0f, kLoopHandle, 0.0f));
        c.addPathSegment();
      });
  for (int32_t j = 0; j < COLUMNS; ++j) {
    const float x = columnX(j);
    auto* marker = WaveSpawn::into<EnemyTargetArea>(WaveSpawn::enemyContainer());
    // The position is an offset from the leader, so the marker is carried round the loop without a
    // command of its own.
    marker->navigator->setPosition(V3(x, 0.0f, 0.0f), 0.0f, leader);
    for (int32_t i = 0; i < PLACES; ++i) {
      const float y = placeY(i);
      auto* creature = static_cast<Morblet*>(WaveCrew::make(WaveCrew::Kind::EggLayer, kPilotFrame));
      WaveSpawn::addTo(WaveSpawn::enemyContainer(), creature);
      creature->setBrightness(kBrightness);
      creature->navigator->setOrientationMode(kOrientAlong);
      WaveSpawn::command<NavGotoBezier>(
          creature->navigator, [](NavGotoBezier& c) { c.setSpeed(kFlightRate, true); },
          [&](NavGotoBezier& c) {
            // The start height is added to y, so a column comes down with the spacing it will
            // hold: with H = 400 its creatures start at heights from 680 to 480.
            c.setPath(V3(2.0f * x, y + Wave::scaled(Wave::H(), kStartHeight), 0.0f), V3(0.0f, -kFlightHandle, 0.0f));
            c.setPath(V3(0.0f, y, 0.0f), V3(0.0f, kFlightHandle, 0.0f));
            // The path ends at x = 0 for each column; the target is what sets the columns apart
            // and keeps them moving with the parade.
            c.setTarget(marker);
          });
    }
  }
}

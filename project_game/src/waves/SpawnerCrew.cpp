/*
 * Assembles the recurring pieces of pod waves from a Morblet, an egg shell and a pod. Putting a
 * layer in a shell dresses it, sets its navigator's modes and queues its curve, so the caller
 * supplies just the objects and the frame. Nothing is stored here; the state lives in the objects
 * passed in.
 */
#include "waves/SpawnerCrew.h"

#include "enemies/EggShell2.h"
#include "enemies/Morblet.h"
#include "enemies/SpawnerPod.h"
#include "nav/NavGotoCurve.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

namespace SpawnerCrewLocal {

constexpr int32_t kPilotStyle = 1;
constexpr int32_t kPilotFace = 1;
constexpr int32_t kLookAtPlayer = 2;
constexpr float kShellScale = 0.8f;
constexpr int32_t kShellCoin = 0;
constexpr int32_t kOrientAlong = 1;
constexpr int32_t kOrientFixed = 0;
constexpr int32_t kLoopCurve = 2;
constexpr float kCurveSpeed = 100.0f;
constexpr float kCurveLeft = -0.8f, kCurveTop = 0.8f, kCurveRight = 0.8f, kCurveBottom = -0.5f;
constexpr float kCurveHandle = 200.0f;

}  // namespace SpawnerCrewLocal

void SpawnerCrew::dressPilot(Morblet& layer, int32_t frame) {
  using namespace SpawnerCrewLocal;
  layer.setSkinStyle(kPilotStyle, frame);
  layer.setFace(kPilotFace);
  layer.setLookMode(kLookAtPlayer);
}

EggShell2* SpawnerCrew::makeShell() {
  using namespace SpawnerCrewLocal;
  return WaveSpawn::make<EggShell2>([](EggShell2& e) { e.construct(kShellScale, kShellCoin); });
}

void SpawnerCrew::holdInShell(EggShell2& shell, Morblet& layer, int32_t frame) {
  using namespace SpawnerCrewLocal;
  dressPilot(layer, frame);
  layer.navigator->setOrientationMode(kOrientAlong);
  // The loop mode is what keeps the single curve command queued below going from point to point.
  layer.navigator->setLoopMode(kLoopCurve);
  shell.setContents(&layer);
  WaveSpawn::command<NavGotoCurve>(layer.navigator, [](NavGotoCurve& c) {
    c.setup(kCurveSpeed, false, kCurveLeft, kCurveTop, kCurveRight, kCurveBottom, kCurveHandle);
  });
}

void SpawnerCrew::intoPod(SpawnerPod& pod, Enemy& member) {
  pod.addMember(&member);
  // This turns off the rotation of the member itself; a layer held inside an egg keeps its own
  // along-the-way mode.
  member.navigator->setOrientationMode(SpawnerCrewLocal::kOrientFixed);
}

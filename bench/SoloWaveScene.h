#pragma once
// A frame benchmark's scene of one wave in a solo game (SoloClientFrame at
// 60 steps a second): the game started, the ship given 99 lives (and with
// kShielded a shield ring for longer than the run, so that a hit leaves it in
// play and the frames show the wave rather than its smoke), the wave set on
// the server, then frames until the client's world shows what reached()
// asks. Its timed step is one frame of both roles and the client's drawing.

#include <cstdint>
#include <functional>
#include <string>

#include "SoloClientFrame.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/ShipsInPlay.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"

namespace benchscene {

constexpr double kSceneStep = 1.0 / 60;
constexpr int kSceneRuns = 40;
constexpr double kSceneShieldSeconds = 600.0;

// The live objects of class T under a layer, members of groups and
// generators in play included.
template <class T>
int liveIn(QelBase* layer) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* o = it.get<QelBase>();
    if (auto* t = dynamic_cast<T*>(o); t && !t->bDead) ++n;
    n += liveIn<T>(o);
  }
  return n;
}

template <int32_t kWave, bool kShielded = false>
class WaveScene : public SoloClientFrame {
 public:
  WaveScene() : SoloClientFrame(kSceneStep) { h_.start(); }

  std::string reachWave(const std::function<bool(GameWorld&)>& reached, const char* missing) {
    if (!runUntilShipsInPlay(h_) || !h_.clientRoot(0)) return "the game did not start";
    h_.asServer([&] {
      if (PlayerInfo* player = h_.serverRoot()->findSoloPlayerInfo()) {
        player->setLives(99);
        if (PlayerShip* ship = player->getShip(); ship && kShielded) ship->spawnShieldRing(kSceneShieldSeconds);
      }
      h_.serverRoot()->getGameController()->setWave(kWave);
    });
    GameWorld* gc = h_.clientRoot(0)->getGameWorld();
    if (!gc) return "no game on the client";
    if (!h_.runUntil([&] { return reached(*gc); }, int(60.0 / kSceneStep))) return missing;
    return {};
  }

  double milliseconds() { return steppedFrameMilliseconds(kSceneRuns); }
};

}  // namespace benchscene

// One scene flown twice from the same start at a fixed step gives the same
// replicated world in every frame: wave 89's two walking bosses, their
// grenades and droppings over a solo game, the server's world written object
// by object after each frame. A flight may also run on an engine clock that
// races ahead of the frames (a slow machine's frames) and with the looks'
// generator seeded otherwise after the join: what those pace and choose is the
// machine's own look, never the world. Only the session's seed, which the
// server draws from the looks' generator and sends at the join, changes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/GameRandom.h"
#include "bosses/WalkingBossBody.h"
#include "bullets/BulletDroppings.h"
#include "bullets/BulletGrenade.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/EngineTestSupport.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ShipsInPlay.h"
#include "support/net/WorldComparer.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

namespace scene_repeat_test {
namespace {

constexpr double kSceneStep = 1.0 / 60;
constexpr int kSceneFrames = 1500;

// Each frame's world: one line an object (its path and a hash of its state).
using SceneFrames = std::vector<std::vector<std::string>>;

template <class T>
int countOn(QelBase* layer) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (dynamic_cast<T*>(it.get<QelBase>())) ++n;
  return n;
}

struct SceneFlight {
  SceneFrames frames;
  // Frames in which both bosses walked with a grenade and a dropping in the air.
  int busyFrames = 0;
};

std::string hashedLine(const std::string& line) {
  const size_t gap = line.rfind(' ');
  return line.substr(0, gap) + " " + std::to_string(std::hash<std::string>{}(line.substr(gap + 1)));
}

// Wave 89 from the ships' entry on, kSceneFrames frames; the engine clock
// moves by clockStepsPerFrame steps in each frame. After the join, a looksSeed
// that is not 0 reseeds the looks' generator, and a sessionSeed that is not 0
// is the server's new session seed, sent to the client.
SceneFlight flyWalkingBosses(int clockStepsPerFrame, uint32_t looksSeed = 0, uint32_t sessionSeed = 0) {
  GameSessionHarness h({.gameType = 0, .timeStep = kSceneStep, .bCompare = false});
  h.start();
  // The looks' generator is the machine's own: drawn on otherwise after the
  // join (as drawing and sounds do), it leaves the world alone. The session's
  // seed, which the server sent at the join, makes the fight.
  if (looksSeed) setGameRandomSeed(looksSeed);
  if (sessionSeed) h.asServer([&] { h.serverRoot()->sendNetRandomSeed(sessionSeed); });
  SceneFlight flight;
  if (!runUntilShipsInPlay(h)) return flight;
  h.asServer([&] {
    if (PlayerInfo* player = h.serverRoot()->findSoloPlayerInfo()) player->setLives(99);
    h.serverRoot()->getGameController()->setWave(89);
  });
  for (int k = 0; k < kSceneFrames; ++k) {
    h.frame();
    FakeClock::advance(kSceneStep * (clockStepsPerFrame - 1));
    std::vector<std::string> lines = WorldComparer::stateLines(h.serverRole());
    for (std::string& line : lines) line = hashedLine(line);
    flight.frames.push_back(std::move(lines));
    GameWorld* world = h.serverRoot()->getGameWorld();
    if (world && countOn<WalkingBossBody>(world->enemyLayer) == 2 &&
        countOn<BulletGrenade>(world->enemyBulletLayer) > 0 && countOn<BulletDroppings>(world->enemyBulletLayer) > 0)
      ++flight.busyFrames;
  }
  return flight;
}

// The first frame and object where the two flights differ, or empty.
std::string firstDifference(const SceneFrames& a, const SceneFrames& b) {
  for (size_t f = 0; f < std::min(a.size(), b.size()); ++f) {
    const auto& x = a[f];
    const auto& y = b[f];
    for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
      const std::string u = i < x.size() ? x[i] : "(none)";
      const std::string v = i < y.size() ? y[i] : "(none)";
      if (u != v) return "frame " + std::to_string(f) + ": " + u + " / " + v;
    }
  }
  if (a.size() != b.size()) return "frames " + std::to_string(a.size()) + " / " + std::to_string(b.size());
  return {};
}

TEST(SceneRepeatTest, WalkingBossesRepeatFrameByFrameWhateverTheEngineClockAndLooks) {
  const SceneFlight flight = flyWalkingBosses(1);
  const SceneFrames& first = flight.frames;
  ASSERT_EQ(first.size(), size_t(kSceneFrames)) << "the ships did not enter play";
  EXPECT_GT(flight.busyFrames, 60);
  EXPECT_EQ(firstDifference(first, flyWalkingBosses(1).frames), "");
  EXPECT_EQ(firstDifference(first, flyWalkingBosses(3, 12345).frames), "");
  // Another session's seed: the same start flies another fight, which the
  // comparison finds.
  EXPECT_NE(firstDifference(first, flyWalkingBosses(1, 0, 12345).frames), "");
}

}  // namespace
}  // namespace scene_repeat_test

// The ring, fence and stage waves (63, 68, 81, 83 and 118) with a remote
// client, won by the scripted pilot's own aimed fire, nothing shot for it:
// the worlds agree after every net tick from the build to the wave's end
// (GameState 8 on both sides). In the fence waves the fences are on in the
// play and hit the ship: in 118 the ring's fences sweep over it, in 83 the
// ship climbs into the first beam that comes on between a saucer and its
// sphere, as a careless player would, then the pilot flies on. 118 flies
// again at the display's rate, where a shot's knock-back moves a fence's end
// after the server's fence ticked in the same frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "enemies/Fence.h"
#include "object/ChildIterator.h"
#include "object/RPC.h"
#include "object/RoleRecorder.h"
#include "rpc/WorldRPCTable.h"
#include "session/GameConfiguration.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameObject.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

namespace RingFenceStageLockstepTest {

namespace {

// The longest flight allowed, in seconds of play.
constexpr double kMostSeconds = 400.0;

bool isFenceWave(int32_t wave) { return wave == 83 || wave == 118; }

// Whether a fence under the object (a layer, a stage) is on.
bool aFenceIsOn(QelBase* under) {
  for (ChildIterator it(under); !it.bAtEnd; it.step()) {
    auto* object = it.get<QelBase>();
    if (auto* fence = dynamic_cast<Fence*>(object); fence && fence->state == Fence::STATE_ON) return true;
    if (aFenceIsOn(object)) return true;
  }
  return false;
}

// A fence that is on under the object, if any.
const Fence* aFenceOn(QelBase* under) {
  for (ChildIterator it(under); !it.bAtEnd; it.step()) {
    auto* object = it.get<QelBase>();
    if (auto* fence = dynamic_cast<Fence*>(object); fence && fence->state == Fence::STATE_ON) return fence;
    if (const Fence* fence = aFenceOn(object)) return fence;
  }
  return nullptr;
}

int controlKey(GameConfiguration::ControlAction action) {
  return theGlobal->gameConfiguration.controls[action][0];
}

// Counts the server's hits of a fence's beam on a sphere of a player's ship.
class FenceHits : public RoleRecorder {
 public:
  void onRegister(const QelBase&) override {}
  void onCall(RPC& call) override {
    auto* hit = dynamic_cast<RPC_HitSphere_damageOwner*>(&call);
    if (hit && dynamic_cast<Fence*>(std::get<0>(hit->args))) ++count;
  }
  void onDraw(bool, double, double) override {}
  void onSent(const ClassInfo&) override {}
  int count = 0;
};

struct Case {
  int32_t wave;
  double step;
};

class RingFenceStageLockstep : public ::testing::TestWithParam<Case> {};

TEST_P(RingFenceStageLockstep, ThePilotsFireWinsTheWaveAndTheWorldsAgreeThroughout) {
  const auto [wave, step] = GetParam();
  // A LAN game where every frame is a net tick; the finer step in a local
  // game, whose network ticks every frame: in a LAN game a call made between
  // two net ticks reaches a client only at the next one, a frame or two later.
  const int32_t gameType = step >= 0.05 ? 2 : 0;
  GameSessionHarness h({.gameType = gameType, .clients = 1, .timeStep = step});
  // A zapper's wreck's own skin is its light frame, drawn only where the
  // game is shown.
  h.ignoredProperties.insert("pSkin");
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  GameWorld* server = h.serverRoot()->getGameWorld();
  GameWorld* client = h.clientRoot(0)->getGameWorld();
  FenceHits hits;
  h.serverRole().traceRecorder = &hits;
  h.asServer([&] {
    // The pilot flies into fences and shots: it keeps flying.
    for (ChildIterator it(h.serverRoot()->getPlayerInfoList()); !it.bAtEnd; it.step())
      it.get<PlayerInfo>()->setLives(99);
    h.serverRoot()->getGameController()->setWave(wave);
  });
  bool bFenceOn = false;
  const auto done = [&] {
    bFenceOn = bFenceOn || aFenceIsOn(server->enemyLayer);
    return server->wave == wave + 1 && server->state == GameWorld::GAMESTATE_WAVE_DONE &&
           client->state == GameWorld::GAMESTATE_WAVE_DONE;
  };
  WavePilot pilot(h);
  bool bDone = false;
  if (wave == 83) {
    // The pilot's low line keeps it under the beams, which stand upright
    // between a saucer and its sphere and sweep across with them: once one
    // is on, the ship climbs to the height of its middle and waits there,
    // fire held, until a beam sweeps over it.
    const auto climbed = [&] { return done() || hits.count > 0 || aFenceOn(client->enemyLayer); };
    ASSERT_TRUE(pilot.flyUntil(climbed, int(kMostSeconds / step)));
    const auto key = [&](GameConfiguration::ControlAction action, bool bDown) {
      GameSessionHarness::Script& script = h.script(0).at(h.frames);
      if (bDown) script.keyDown(controlKey(action));
      else script.keyUp(controlKey(action));
    };
    for (auto action : {GameConfiguration::CONTROL_LEFT, GameConfiguration::CONTROL_RIGHT,
                        GameConfiguration::CONTROL_DOWN, GameConfiguration::CONTROL_UP})
      key(action, false);
    PlayerInfo* record = h.clientRoot(0)->findPlayerInfoByHost(h.clientRole(0).hostUID);
    int along = 0;
    const auto hold = [&](int want) {
      if (want == along) return;
      if (along) key(along < 0 ? GameConfiguration::CONTROL_DOWN : GameConfiguration::CONTROL_UP, false);
      if (want) key(want < 0 ? GameConfiguration::CONTROL_DOWN : GameConfiguration::CONTROL_UP, true);
      along = want;
    };
    for (int k = 0; k < int(20.0 / step) && hits.count == 0 && !h.firstDifference && !done(); ++k) {
      const Fence* fence = aFenceOn(client->enemyLayer);
      const auto* a = fence ? dynamic_cast<const GameObject*>(fence->endpointA.get()) : nullptr;
      const auto* b = fence ? dynamic_cast<const GameObject*>(fence->endpointB.get()) : nullptr;
      int want = 0;
      if (a && b) {
        const float middle = 0.5f * (a->position.y + b->position.y);
        want = middle < record->localPosition.y - 6.0f ? -1 : middle > record->localPosition.y + 6.0f ? 1 : 0;
      }
      hold(want);
      h.frame();
    }
    hold(0);
    EXPECT_GE(hits.count, 1) << "a beam hit the climbing ship";
  }
  // A pilot of its own flies on from the keys as they are now, all let go.
  WavePilot onward(h);
  bDone = onward.flyUntil(done, int(kMostSeconds / step));
  h.serverRole().traceRecorder = nullptr;
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  ASSERT_TRUE(bDone) << "state " << server->state << ", left " << WavePilot::enemiesInPlay(*server).size();
  EXPECT_EQ(bFenceOn, isFenceWave(wave));
  if (isFenceWave(wave)) {
    EXPECT_GE(hits.count, 1) << "a fence hit the ship";
  }
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
  std::printf("wave %d won in %.1f s, %d fence hits\n", wave, double(h.frames) * step, hits.count);
}

INSTANTIATE_TEST_SUITE_P(Waves, RingFenceStageLockstep,
                         ::testing::Values(Case{63, 0.05}, Case{68, 0.05}, Case{81, 0.05},
                                           Case{83, 0.05}, Case{118, 0.05}, Case{118, 1.0 / 60}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return "Wave" + std::to_string(info.param.wave) + (info.param.step < 0.05 ? "At60" : "");
                         });

}  // namespace

}  // namespace RingFenceStageLockstepTest

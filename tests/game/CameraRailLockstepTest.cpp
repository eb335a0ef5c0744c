// Thirty seconds of a solo game on a level planet in lockstep: a synthetic
// rail whose waves each run pass, stop and wave-start nodes, stub waves of
// ten seconds; the seeks before the first wave, the braking before a stop
// node while the wave runs, the node changes with their zoom and background
// turns, a shake, a message and drops; the trees of both sides agree after
// every net tick, and so do the two copies of the level's camera.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/UString.h"
#include "gfx/BlendCamera.h"
#include "engine/ContextBlender.h"
#include "object/ChildIterator.h"
#include "pickups/CollectibleAtom.h"
#include "pickups/CollectibleGift.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/RailLevel.h"
#include "support/game/StubWave.h"
#include "ingame/ContextBackground.h"
#include "ingame/ContextHud.h"
#include "editor/EditorLevel.h"
#include "world/GameController.h"
#include "world/ProfileData.h"
#include "support/game/ServicesOverride.h"

namespace CameraRailLockstepTest {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kFrames = 30 * 60;
constexpr float kHalfPi = 1.5707964f;
// Chapter 4 is planet 3, which has a level file.
constexpr int32_t kLevelChapter = 4;

// Waves -1, -1, 0, 0, 0, 1, 1: up to the first wave's start, right to a stop
// node and up again to the second wave's start. At 200 units a second and
// 100 units a second squared the camera brakes 200 units before a stop.
// Node 3 turns the background to the rail's way (+x) and zooms out to 1.5 in
// two seconds; node 5 turns it back up and zooms in within a second.
EditorLevel* makeTestLevel(int32_t /*planet*/) {
  return makeRailLevel({{0, 0, 0},
                        {0, 1000, 1},
                        {0, 2000, 2},
                        {0, 2600, 0, 200.0f, 100.0f, -10.0f, 1.5f, 0.5f},
                        {800, 2600, 1},
                        {800, 3000, 2, 200.0f, 100.0f, kHalfPi, 1.0f, 1.0f},
                        {800, 3600, 0}});
}

// Every side loads the test level in place of the planet's level file.
struct TestLevelFiles : ServicesOverride {
  std::unique_ptr<SceneryLevel> createLevel(int32_t planet) override {
    return std::unique_ptr<SceneryLevel>(makeTestLevel(planet));
  }
};

BlendCamera* playCamera(GameController* gc) { return dynamic_cast<BlendCamera*>(gc->contextPlayfield->camera); }

// The nodes a controller passed, each once in the order reached.
void noteNode(std::vector<int32_t>& nodes, const GameController* gc) {
  if (nodes.empty() || nodes.back() != gc->railNode) nodes.push_back(gc->railNode);
}

// The layer's last child of class T (the newest), or none.
template <class T>
T* lastOf(QelBase* layer) {
  T* last = nullptr;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* object = dynamic_cast<T*>(it.get<QelBase>())) last = object;
  return last;
}

}  // namespace

TEST(CameraRailLockstep, ThirtySecondsOnALevelPlanetStayInStepThroughSeeksBrakingNodeChangesAndEffects) {
  TestLevelFiles files;
  StubWaves stubs(10.0);
  GameSessionHarness h({.gameType = 0, .timeStep = kStep});
  h.profile().startChapter = kLevelChapter;
  // The ships' shield rings fade on the clients alone (their colour's alpha).
  h.ignoredProperties.insert("color");
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  GameController* gc = h.serverRoot()->getGameController();
  GameController* cc = h.clientRoot(0)->getGameController();
  ASSERT_TRUE(gc && cc);

  std::vector<int32_t> serverNodes, clientNodes;
  int brakingFrames = 0, brakingOutsidePlay = 0, netTicks = 0;
  float slowest = 1e9f;
  V3 stopPoint;
  double playAtBrakeRelease = -1.0;
  int wavesDone = 0;
  int32_t nodeAtWaveDone = -1;
  bool bShaken = false, bDropped = false;
  bool bClientShaken = false, bServerShaken = false, bMessageShown = false, bClientDrops = false;
  const UString message = u"Rail ahead";
  int32_t atomUid = 0, giftUid = 0;
  float atomX = 0.0f, directionAtDrop = -1.0f;
  float clientFarthestZ = 0.0f;
  for (int i = 0; i < kFrames && !h.firstDifference; ++i) {
    const int32_t stateBefore = gc->state;
    const bool bBrakingBefore = gc->bRailBraking;
    h.frame();
    if (h.firstDifference) break;
    noteNode(serverNodes, gc);
    noteNode(clientNodes, cc);
    ASSERT_TRUE(gc->level && cc->level) << "frame " << i;
    if (h.serverRole().bNetTick) {
      ++netTicks;
      // The rail's motion is integrated on each side: the level cameras agree.
      ASSERT_EQ(static_cast<EditorLevel*>(cc->level.get())->cameraPosition.x, static_cast<EditorLevel*>(gc->level.get())->cameraPosition.x) << "frame " << i;
      ASSERT_EQ(static_cast<EditorLevel*>(cc->level.get())->cameraPosition.y, static_cast<EditorLevel*>(gc->level.get())->cameraPosition.y) << "frame " << i;
    }
    if (gc->bRailBraking) {
      ++brakingFrames;
      if (gc->state != GameController::GAMESTATE_WAVE_PLAY) ++brakingOutsidePlay;
      if (gc->railSpeed < slowest) {
        slowest = gc->railSpeed;
        stopPoint = static_cast<EditorLevel*>(gc->level.get())->cameraPosition;
      }
    }
    if (bBrakingBefore && !gc->bRailBraking && playAtBrakeRelease < 0.0) playAtBrakeRelease = gc->timeInState;
    if (stateBefore != gc->state && gc->state == GameController::GAMESTATE_WAVE_DONE && ++wavesDone == 1)
      nodeAtWaveDone = gc->railNode;

    // What the client's screens took of the zoom and the effects.
    clientFarthestZ = std::min(clientFarthestZ, playCamera(cc)->eye.z);
    bClientShaken |= playCamera(cc)->shakeAmplitude > 0.0 &&
                     dynamic_cast<BlendCamera*>(cc->contextBackground->camera)->shakeAmplitude > 0.0;
    bServerShaken |= playCamera(gc)->shakeAmplitude > 0.0;
    bMessageShown |= static_cast<ContextHud*>(cc->contextHud)->messengers[size_t(ContextHud::messengerSlot(1))].text == message;
    bClientDrops |= atomUid != 0 && h.onClient<CollectibleAtom>(0, atomUid) && h.onClient<CollectibleGift>(0, giftUid);

    // The effects come in the first wave's play, while the camera travels right.
    if (gc->state != GameController::GAMESTATE_WAVE_PLAY || gc->railNode != 3) continue;
    if (!bShaken) {
      h.asServer([&] {
        gc->shakeScreen(0.05f, 1.0f);
        gc->setMessage(1, 0, message, 2.0f);
      });
      bShaken = true;
    }
    // Once the background has turned to +x, drops enter from the right.
    if (!bDropped && gc->backgroundDirection.value == gc->backgroundDirection.to) {
      directionAtDrop = gc->backgroundDirection.value;
      // Server code outside any call that runs everywhere: the game's random
      // source, as the cheat key's drops.
      h.asServer([&] {
        gc->spawnAtom(nullptr, false);
        gc->spawnGift(3, false);
      });
      bDropped = true;
      auto* atom = lastOf<CollectibleAtom>(gc->dropLayer);
      auto* gift = lastOf<CollectibleGift>(gc->dropLayer);
      ASSERT_TRUE(atom && gift);
      atomUid = atom->objectUID;
      giftUid = gift->objectUID;
      atomX = atom->position.x;
    }
  }
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_GT(netTicks, 100);

  // Every node was reached in order on both sides; the first stop node was
  // passed before any wave played.
  const std::vector<int32_t> everyNode{0, 1, 2, 3, 4, 5, 6};
  EXPECT_EQ(serverNodes, everyNode);
  EXPECT_EQ(clientNodes, everyNode);
  EXPECT_EQ(brakingOutsidePlay, 0);

  // The camera braked to a halt at the stop node (800, 2600) and went on
  // when the ten seconds of the wave were over.
  EXPECT_GT(brakingFrames, 60);
  EXPECT_EQ(slowest, 0.0f);
  EXPECT_NEAR(stopPoint.x, 800.0f, 4.0f);
  EXPECT_EQ(stopPoint.y, 2600.0f);
  EXPECT_NEAR(playAtBrakeRelease, 10.0, 2 * kStep);

  // Each side's level re-armed its triggers at every seek: the chapter's
  // set-up, its intro and both waves' set-ups.
  EXPECT_EQ(static_cast<EditorLevel*>(gc->level.get())->triggerResets, 4);
  EXPECT_EQ(static_cast<EditorLevel*>(cc->level.get())->triggerResets, 4);

  // The first wave ended only once the camera was on the second wave's rail.
  EXPECT_EQ(wavesDone, 1);
  EXPECT_EQ(nodeAtWaveDone, 5);
  EXPECT_EQ(gc->wave, 10 * (kLevelChapter - 1) + 1) << "the chapter's second wave";
  EXPECT_EQ(gc->state, GameController::GAMESTATE_WAVE_PLAY);

  // Node 3 turned the background to +x and zoomed out; node 5 turned it
  // back up and zoomed in, on both sides and on the client's screens.
  ASSERT_TRUE(bShaken && bDropped);
  EXPECT_EQ(directionAtDrop, 0.0f);
  EXPECT_NEAR(atomX, 600.0f + 50.0f, 0.01f) << "1.5 times the half screen and the margin";
  for (GameController* side : {gc, cc}) {
    EXPECT_EQ(side->cameraDistance, 1.0f);
    EXPECT_NEAR(side->backgroundDirection.value, kHalfPi, 1e-6f);
  }
  EXPECT_NEAR(static_cast<ContextBackground*>(cc->contextBackground)->direction, kHalfPi, 1e-6f);
  EXPECT_NEAR(clientFarthestZ, -400.0f * 1.5f, 0.01f);
  EXPECT_NEAR(playCamera(cc)->eye.z, -400.0f, 0.01f);
  // The shake ran on the client's two screens only; the message reached its
  // HUD; the drops are the same objects on both sides.
  EXPECT_TRUE(bClientShaken);
  EXPECT_FALSE(bServerShaken) << "the server's cameras are never seen";
  EXPECT_TRUE(bMessageShown);
  EXPECT_TRUE(bClientDrops);
}

}  // namespace CameraRailLockstepTest

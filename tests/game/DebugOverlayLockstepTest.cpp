// Wave 0 of a solo game with the whole debug overlay on the client: drawing
// the overlay and ticking the console between the client's frames reads the
// engine's statistics and touches nothing replicated, so the client's world
// stays the server's at every net tick.
#include <gtest/gtest.h>

#include "engine/Console.h"
#include "engine/DebugOverlay.h"
#include "engine/Qel.h"
#include "gfx/QelGraphics.h"
#include "session/ContextNetManager.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "world/GameWorld.h"
#include "world/ProfileData.h"

namespace DebugOverlayLockstepTest {

namespace {

constexpr int kFireKey = 0x39;

TEST(DebugOverlayLockstep, WaveZeroWithTheWholeOverlayOnTheClientStaysInStep) {
  GameSessionHarness h({.gameType = ContextNetManager::GAME_SOLO});
  h.profile().startChapter = 1;
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  h.script(0).at(0).keyDown(kFireKey);
  Qel& engine = *qel;
  const int savedLevel = engine.debugLevel;
  engine.debugLevel = 7;
  engine.pConsole->bOpen = true;
  engine.pConsole->print(u"wave %d", 0);
  for (int frame = 0; frame < 600; ++frame) {
    const LockstepDifference d = h.runFrames(1);
    ASSERT_FALSE(d) << "frame " << frame << ": " << d.describe();
    h.asClient(0, [&] {
      engine.pConsole->doTick(0.0, 0.0);
      plat::GfxDevice* device = engine.pQelGraphics->dxDevice;
      if (device) device->beginScene();
      engine.pConsole->doRender();
      DebugOverlay::draw(engine);
      if (device) device->endScene();
    });
  }
  engine.debugLevel = savedLevel;
  engine.pConsole->bOpen = false;
  EXPECT_EQ(h.serverRoot()->getGameWorld()->wave, 0);
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

} // namespace

} // namespace DebugOverlayLockstepTest

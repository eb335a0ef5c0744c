// The player's keys reach the session root: Escape typed on the client's
// machine travels with its input and opens the pause menu on both sides.

#include <gtest/gtest.h>

#include "OverlayPictureFixture.h"
#include "overlays/PauseOverlay.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"

namespace PlayerPauseKeyTest {

namespace {

class PlayerPauseKey : public overlaytest::OverlayPictureFixture {};

} // namespace

TEST_F(PlayerPauseKey, AnEscapeOnTheClientsKeysOpensThePauseMenuOnBothSides) {
  GameSessionHarness h({.gameType = 0});
  h.start();
  h.script(0).at(5).keyDown(ContextOverlay::KEY_ESCAPE).at(6).keyUp(ContextOverlay::KEY_ESCAPE);
  ASSERT_FALSE(h.runFrames(4)) << h.firstDifference.describe();
  EXPECT_EQ(h.serverRoot()->getContextOverlay(), nullptr);
  ASSERT_TRUE(h.runUntil([&] { return h.serverRoot()->getContextOverlay() != nullptr; }, 30));
  EXPECT_NE(dynamic_cast<PauseOverlay*>(h.serverRoot()->getContextOverlay()), nullptr);
  ASSERT_TRUE(h.runUntil([&] { return h.clientRoot(0)->getContextOverlay() != nullptr; }, 10));
  EXPECT_EQ(h.clientRoot(0)->getContextOverlay()->objectUID, h.serverRoot()->getContextOverlay()->objectUID);
}

}  // namespace PlayerPauseKeyTest

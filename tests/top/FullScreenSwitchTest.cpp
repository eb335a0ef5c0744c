// Alt+Enter in the whole game, through the shell's loop in a headless window
// that plays a script: on the main menu it switches the window to full screen
// and back, keeps the configuration record's full-screen setting in step with
// the display, and no menu takes that Enter; a plain Enter still acts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "AppShell.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "gfx/QelGraphics.h"
#include "menus/ContextMenu.h"
#include "plat/App.h"
#include "session/ContextGameMainMenu.h"
#include "session/ContextPlayers.h"
#include "session/MyGlobal.h"
#include "support/EngineTestSupport.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace FullScreenSwitchTest {

namespace {

class FullScreenSwitch : public ::testing::Test {
 protected:
  void TearDown() override {
    shell.reset();
    plat::destroyAppWindow();
  }
  // A window of 800 x 480; Space skips the start-up screens, "P" and Return
  // make the first pilot: the main menu is on top from about frame 22.
  void start(const std::string& keys) {
    ContextMenu::MenuNavigationMode = ContextMenu::NAVIGATION_POINTER;
    ContextMenu::menuNavigationModeFrame = -1;
    std::filesystem::create_directories(data.path());
    std::ofstream(data.path() + "ZK5.cfg", std::ios::binary)
        << "\xEF\xBB\xBF[QelGraphics]\r\nvideoModeWidth=800\r\nvideoModeHeight=480\r\nbFullScreen=No\r\n";
    const std::string path = folder.path() + "/input.script";
    std::ofstream(path) << "5 key down 0x39\n6 key up 0x39\n10 key down 0x39\n11 key up 0x39\n"
                           "15 key down 0x39\n16 key up 0x39\n20 char 80\n21 char 13\n"
                        << keys;
    script = std::make_unique<ScopedEnv>("ZK5_SCRIPT", path.c_str());
    shell = std::make_unique<AppShell>(&MyGlobal::create);
    ASSERT_TRUE(shell->openWindow()) << plat::appWindowError();
  }
  // Runs the loop up to that frame; notes whether the menus went over to
  // key navigation, as they do on an Enter.
  void runTo(uint32_t frame) {
    while (plat::appFrameNumber() < frame) {
      ASSERT_TRUE(shell->runLoopTurn());
      if (ContextMenu::MenuNavigationMode == ContextMenu::NAVIGATION_KEYS) bMenusTookEnter = true;
    }
  }
  static bool mainMenuActive() {
    return dynamic_cast<ContextGameMainMenu*>(theGlobal->contextManager->activeContext) != nullptr;
  }

  // Two moves (the first switches the input to the mouse) onto the greeting.
  const std::string kPointerOnGreeting = "26 mouse move 400 220\n27 mouse move 400 220\n";

  TestDataFolder data;
  TempFolder folder;
  ScopedEnv headless{"ZK5_HEADLESS", "1"};
  ScopedEnv step{"ZK5_FIXED_STEP", "0.01"};
  ScopedEnv noLimit{"ZK5_MAX_FRAMES", nullptr};
  std::unique_ptr<ScopedEnv> script;
  std::unique_ptr<AppShell> shell;
  bool bMenusTookEnter = false;
};

TEST_F(FullScreenSwitch, AltEnterOnTheMainMenuSwitchesToFullScreenAndBackAndNoMenuTakesThatEnter) {
  // The pointer rests on the greeting, where an Enter taps "change players".
  // First left Alt let go before Enter (the menus act on Enter's release),
  // then right Alt with Enter.
  start(kPointerOnGreeting +
        "30 key down 0x38\n31 key down 0x1C\n32 key up 0x38\n34 key up 0x1C\n"
        "50 key down 0xB8\n51 key down 0x1C\n52 key up 0x1C\n53 key up 0xB8\n");
  runTo(29);
  ASSERT_TRUE(mainMenuActive());
  EXPECT_FALSE(plat::appWindowFullScreen());
  EXPECT_FALSE(theGlobal->gameConfiguration.bFullScreen);

  runTo(45);
  EXPECT_TRUE(mainMenuActive()) << "the Players panel did not open";
  EXPECT_TRUE(plat::appWindowFullScreen());
  EXPECT_TRUE(qel->pQelGraphics->bFullScreen);
  EXPECT_TRUE(theGlobal->gameConfiguration.bFullScreen) << "the options page shows full screen";

  runTo(65);
  EXPECT_TRUE(mainMenuActive());
  EXPECT_FALSE(plat::appWindowFullScreen());
  EXPECT_FALSE(qel->pQelGraphics->bFullScreen);
  EXPECT_FALSE(theGlobal->gameConfiguration.bFullScreen);
  // The device restart drops a tap the menu may have planted; what shows
  // that no menu saw the Enter is that none went over to key navigation.
  EXPECT_FALSE(bMenusTookEnter);
}

// The same pointer and Enter without Alt: the menu takes it, and the display
// stays as it is.
TEST_F(FullScreenSwitch, APlainEnterOnTheGreetingOpensThePlayersPanel) {
  start(kPointerOnGreeting + "31 key down 0x1C\n34 key up 0x1C\n");
  runTo(45);
  EXPECT_TRUE(bMenusTookEnter);
  EXPECT_NE(dynamic_cast<ContextPlayers*>(theGlobal->contextManager->activeContext), nullptr);
  EXPECT_FALSE(plat::appWindowFullScreen());
  EXPECT_FALSE(theGlobal->gameConfiguration.bFullScreen);
}

} // namespace

}  // namespace FullScreenSwitchTest

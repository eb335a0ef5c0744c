#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "plat/App.h"
#include "support/ScopedEnv.h"

using namespace plat;

namespace {

// These run only under the virtual X server of scripts/with-xvfb (the CTest
// test RealWindow.UnderXvfb), never on a developer's own display.
bool onVirtualDisplay() {
  const char* flag = std::getenv("ZK5_TEST_REAL_DISPLAY");
  return flag && std::string(flag) == "1";
}

// Pumps until the condition holds or a second has passed.
template <class Condition>
bool pumpUntil(Condition condition) {
  for (int k = 0; k < 100; ++k) {
    pumpAppEvents();
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(RealWindow, OpensShownAndClosesOnRequest) {
  if (!onVirtualDisplay()) GTEST_SKIP() << "needs the virtual X server: run through RealWindow.UnderXvfb";
  ScopedEnv noScript("ZK5_SCRIPT", nullptr);
  ScopedEnv noLimit("ZK5_MAX_FRAMES", nullptr);
  ASSERT_FALSE(isHeadlessRun());
  ASSERT_TRUE(createAppWindow("Real window", 50, 50, 100, 100)) << appWindowError();

  // Shown and raised, the window gets the input focus.
  EXPECT_TRUE(pumpUntil(appWindowHasFocus));

  int32_t w = 0, h = 0;
  appWindowClientSize(w, h);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 100);
  setAppWindowTitle("Renamed");
  setAppWindowClientSize(320, 200);
  EXPECT_TRUE(pumpUntil([] {
    int32_t cw = 0, ch = 0;
    appWindowClientSize(cw, ch);
    return cw == 320 && ch == 200;
  }));
  setAppWindowPosition(40, 30);
  EXPECT_TRUE(pumpUntil([] {
    int32_t x = 0, y = 0;
    appWindowPosition(x, y);
    return x == 40 && y == 30;
  }));
  int32_t sx = 45, sy = 37;
  appScreenToClient(sx, sy);
  EXPECT_EQ(sx, 5);
  EXPECT_EQ(sy, 7);

  setAppCursorVisible(false);
  setAppCursorVisible(true);

  // The queue holds the focus event and, after what else the window system
  // delivered, the close request.
  requestAppClose();
  bool focusGained = false, closed = false;
  beginAppFrame();
  AppEvent event;
  while (pollAppEvent(event)) {
    focusGained = focusGained || event.kind == AppEventKind::FocusGained;
    closed = closed || event.kind == AppEventKind::Close;
  }
  EXPECT_TRUE(focusGained);
  EXPECT_TRUE(closed);
  destroyAppWindow();
  EXPECT_FALSE(appWindowExists());
}

} // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <utility>
#include <string>
#include <thread>

#include "common/FrameFit.h"
#include "plat/App.h"
#include "plat/Gfx.h"
#include "platform/RootGrab.h"
#include "support/ScopedEnv.h"

namespace RealWindowTest {

using namespace plat;

namespace {

// These run only under the virtual X server of scripts/with-xvfb (the CTest
// test RealWindow.UnderXvfb), never on a developer's own display.
bool onVirtualDisplay() {
  const char* flag = std::getenv("ZK5_TEST_REAL_DISPLAY");
  return flag && std::string(flag) == "1";
}

// Pumps until the condition holds or three seconds have passed (a loaded
// machine's X server can be slow).
template <class Condition>
bool pumpUntil(Condition condition) {
  for (int k = 0; k < 300; ++k) {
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
  // Without a window manager the client area goes where it is put; a window
  // manager's frame may move it by its border.
  setAppWindowPosition(40, 30);
  const int32_t border = std::getenv("ZK5_TEST_WINDOW_MANAGER") ? 8 : 0;
  int32_t left = 0, top = 0;
  EXPECT_TRUE(pumpUntil([&] {
    appWindowPosition(left, top);
    return std::abs(left - 40) <= border && std::abs(top - 30) <= border;
  })) << left << ", " << top;
  int32_t sx = left + 5, sy = top + 7;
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

// A frame of eight flat blocks, four across and two down, each its own colour.
constexpr uint32_t kFrameW = 800, kFrameH = 480;
constexpr uint32_t kBlockColours[8] = {0xFF2040, 0x20FF40, 0x4020FF, 0xFFFF20,
                                       0x20FFFF, 0xFF20FF, 0xFFFFFF, 0x808080};
uint32_t blockAt(int32_t x, int32_t y) { return kBlockColours[(y / 240) * 4 + x / 200]; }
// True for a frame pixel whose block neighbours lie beyond reach of a scaling filter.
bool insideABlock(int32_t x, int32_t y) {
  const int32_t bx = x % 200, by = y % 240;
  return bx >= 3 && bx < 197 && by >= 3 && by < 237;
}

// A device in the window drawing the frame of blocks.
class BlockFrame {
 public:
  explicit BlockFrame(bool windowed) {
    gfx = plat::Gfx::create(plat::GFX_SDK_VERSION);
    plat::GfxPresentParameters pp;
    pp.backBufferWidth = kFrameW;
    pp.backBufferHeight = kFrameH;
    pp.backBufferFormat = plat::GfxFormat::X8R8G8B8;
    pp.windowed = windowed;
    if (gfx)
      gfx->createDevice(plat::GfxDeviceType::Hal, appWindowHandle(), plat::GFXCREATE_SOFTWARE_VERTEXPROCESSING, pp,
                        device);
  }
  bool present() {
    if (!device) return false;
    device->beginScene();
    for (int32_t k = 0; k < 8; ++k) {
      const plat::GfxRect r{(k % 4) * 200, (k / 4) * 240, (k % 4) * 200 + 200, (k / 4) * 240 + 240};
      device->clear(1, &r, plat::GFXCLEAR_TARGET, 0xFF000000u | kBlockColours[k], 1.0f, 0);
    }
    device->endScene();
    return plat::gfxSucceeded(device->present());
  }
  std::unique_ptr<plat::Gfx> gfx;
  std::unique_ptr<plat::GfxDevice> device;
};

// The screen against the frame in the window's client area: the frame whole,
// as large as fits with its shape, centred, black around it. Counts the
// pixels that differ; the first of them in `first`.
size_t differences(const RootGrab& grab, int32_t left, int32_t top, int32_t width, int32_t height, std::string& first) {
  const FrameFit fit(int32_t(kFrameW), int32_t(kFrameH), width, height);
  size_t differing = 0;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      if (left + x < 0 || top + y < 0 || left + x >= grab.width || top + y >= grab.height) continue;
      const bool inFrame = x >= fit.left() && x < fit.left() + fit.width() && y >= fit.top() && y < fit.top() + fit.height();
      int32_t fx = x, fy = y;
      fit.windowToFrame(fx, fy);
      // Along the frame's edges and its blocks' edges scaling may blend.
      const bool nearEdge = std::abs(x - fit.left()) < 2 || std::abs(x - fit.left() - fit.width()) < 2 ||
                            std::abs(y - fit.top()) < 2 || std::abs(y - fit.top() - fit.height()) < 2;
      if (nearEdge || (inFrame && !insideABlock(fx, fy))) continue;
      const uint32_t expected = inFrame ? blockAt(fx, fy) : 0u, actual = grab.at(left + x, top + y);
      if (actual == expected) continue;
      if (differing++ == 0)
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") " + std::to_string(actual) + " instead of " +
                std::to_string(expected);
    }
  }
  return differing;
}

// Presents until the screen shows the frame in the window's client area, or
// five seconds have passed; the pixels that still differ.
size_t presentUntilShown(BlockFrame& frame, std::string& first) {
  size_t differing = 0;
  for (int k = 0; k < 250; ++k) {
    pumpAppEvents();
    EXPECT_TRUE(frame.present());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int32_t left = 0, top = 0, w = 0, h = 0;
    appWindowPosition(left, top);
    appWindowClientSize(w, h);
    const RootGrab grab = grabRoot();
    if (grab.width == 0) return size_t(-1);
    differing = differences(grab, left, top, w, h, first);
    if (differing == 0) return 0;
  }
  return differing;
}

TEST(RealWindow, TheFrameShowsWholeInTheWindowsSizeAndFollowsItsChanges) {
  if (!onVirtualDisplay()) GTEST_SKIP() << "needs the virtual X server: run through RealWindow.UnderXvfb";
  ScopedEnv noScript("ZK5_SCRIPT", nullptr);
  ScopedEnv noLimit("ZK5_MAX_FRAMES", nullptr);
  ASSERT_TRUE(createAppWindow("Frames", 50, 50, 800, 480)) << appWindowError();
  pumpUntil(appWindowHasFocus);  // the window is up; what it shows is the test
  {
    BlockFrame frame(true);
    ASSERT_NE(frame.device, nullptr);
    std::string first;
    EXPECT_EQ(presentUntilShown(frame, first), 0u) << "at the frame's size: " << first;
    // Sizes of another shape: bars above and below, then left and right.
    for (const auto& [w, h] : {std::pair{400, 400}, std::pair{900, 300}}) {
      setAppWindowClientSize(w, h);
      EXPECT_TRUE(pumpUntil([w = w, h = h] {
        int32_t cw = 0, ch = 0;
        appWindowClientSize(cw, ch);
        return cw == w && ch == h;
      }));
      EXPECT_EQ(presentUntilShown(frame, first), 0u) << w << " x " << h << ": " << first;
    }
    // The mouse reaches the program in the frame's pixels: a pointer put on a
    // frame pixel comes back as that pixel.
    moveAppCursor(600, 120);
    bool moved = false;
    EXPECT_TRUE(pumpUntil([&] {
      AppEvent event;
      while (pollAppEvent(event))
        if (event.kind == AppEventKind::MouseMove) moved = std::abs(event.x - 600) <= 2 && std::abs(event.y - 120) <= 2;
      return moved;
    }));
  }
  destroyAppWindow();
}

TEST(RealWindow, AFullScreenFrameCoversTheScreenLetterboxed) {
  if (!onVirtualDisplay()) GTEST_SKIP() << "needs the virtual X server: run through RealWindow.UnderXvfb";
  ScopedEnv noScript("ZK5_SCRIPT", nullptr);
  ScopedEnv noLimit("ZK5_MAX_FRAMES", nullptr);
  ASSERT_TRUE(createAppWindow("Full screen", 50, 50, 100, 100)) << appWindowError();
  pumpUntil(appWindowHasFocus);  // the window is up; what it shows is the test
  {
    // With a window manager the request is carried out; without one the
    // window becomes the desktop's size all the same.
    BlockFrame frame(false);
    ASSERT_NE(frame.device, nullptr);
    std::string first;
    EXPECT_EQ(presentUntilShown(frame, first), 0u) << first;
    const RootGrab grab = grabRoot();
    ASSERT_GT(grab.width, 0);
    EXPECT_EQ(differences(grab, 0, 0, grab.width, grab.height, first), 0u) << "the whole screen: " << first;
    EXPECT_TRUE(appWindowFullScreen());
  }
  destroyAppWindow();
}

} // namespace

}  // namespace RealWindowTest

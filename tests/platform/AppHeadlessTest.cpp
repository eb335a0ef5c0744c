#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plat/App.h"
#include "plat/Gfx.h"
#include "platform/AppEventPrint.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace AppHeadlessTest {

using namespace plat;

namespace {

using Seen = std::vector<std::pair<uint32_t, AppEvent>>;

// A headless window with the given script and frame limit.
class HeadlessApp : public ::testing::Test {
 protected:
  void TearDown() override { destroyAppWindow(); }

  void open(const std::string& script, const char* maxFrames = nullptr) {
    scriptPath_ = folder_.path() + "/input.script";
    std::ofstream(scriptPath_) << script;
    scriptEnv_.emplace_back(std::make_unique<ScopedEnv>("ZK5_SCRIPT", scriptPath_.c_str()));
    scriptEnv_.emplace_back(std::make_unique<ScopedEnv>("ZK5_MAX_FRAMES", maxFrames));
    ASSERT_TRUE(createAppWindow("Test window", 50, 50, 100, 100)) << appWindowError();
  }

  // Runs loop steps as the shell does until the close request or the step limit,
  // and returns every event with the step it was handed out in.
  static Seen run(uint32_t steps) {
    Seen seen;
    for (uint32_t k = 0; k < steps; ++k) {
      beginAppFrame();
      pumpAppEvents();
      AppEvent event;
      bool closed = false;
      while (pollAppEvent(event)) {
        seen.emplace_back(appFrameNumber(), event);
        closed = closed || event.kind == AppEventKind::Close;
      }
      if (closed) break;
    }
    return seen;
  }

  TempFolder folder_;
  std::string scriptPath_;
  ScopedEnv headless_{"ZK5_HEADLESS", "1"};
  ScopedEnv noScript_{"ZK5_SCRIPT", nullptr};
  ScopedEnv noLimit_{"ZK5_MAX_FRAMES", nullptr};
  std::vector<std::unique_ptr<ScopedEnv>> scriptEnv_;
};

TEST_F(HeadlessApp, ScriptedEventsArriveBeforeTheirFrame) {
  open("3 key down 0x43\n"
       "3 mouse move 400 240\n"
       "4 key up 0x43\n"
       "6 mouse down 1 10 20\n"
       "6 wheel -240\n"
       "7 touch down 7 40000 24000\n"
       "8 touch move 7 40100 24050\n"
       "9 touch up 7 -150 12345\n"
       "10 focus lost\n"
       "10 focus gained\n"
       "12 close\n"
       "13 key down 0x01\n");
  EXPECT_TRUE(appWindowExists());
  EXPECT_EQ(appFrameNumber(), 0u);
  const Seen expected = {
      {3, keyEvent(AppEventKind::KeyDown, 0x43)},
      {3, mouseEvent(AppEventKind::MouseMove, 400, 240)},
      {4, keyEvent(AppEventKind::KeyUp, 0x43)},
      {6, mouseEvent(AppEventKind::MouseDown, 10, 20, 1)},
      {6, wheelEvent(-240)},
      {7, touchEvent(AppEventKind::TouchDown, TouchFlag::Down, 7, 40000, 24000)},
      {8, touchEvent(AppEventKind::TouchMove, TouchFlag::Move, 7, 40100, 24050)},
      {9, touchEvent(AppEventKind::TouchUp, TouchFlag::Up, 7, -150, 12345)},
      {10, plainEvent(AppEventKind::FocusLost)},
      {10, plainEvent(AppEventKind::FocusGained)},
      {12, plainEvent(AppEventKind::Close)},
  };
  EXPECT_EQ(run(50), expected);
}

TEST_F(HeadlessApp, TypedCharactersComeOnePerFrameInOrder) {
  open("5 char 72\n"
       "5 char 8\n"
       "5 key down 0x1C\n"
       "5 char 13\n"
       "6 char 105\n"
       "6 mouse move 1 1\n"
       "20 close\n");
  const Seen expected = {
      {5, charEvent(72)},
      {5, keyEvent(AppEventKind::KeyDown, 0x1C)},
      {6, charEvent(8)},
      {6, mouseEvent(AppEventKind::MouseMove, 1, 1)},  // other events are not held back
      {7, charEvent(13)},
      {8, charEvent(105)},
      {20, plainEvent(AppEventKind::Close)},
  };
  EXPECT_EQ(run(50), expected);
}

TEST_F(HeadlessApp, ClosesAfterTheFrameLimitAndAlwaysHasTheFocus) {
  open("2 focus lost\n"
       "9 char 65\n",
       "3");
  EXPECT_TRUE(appWindowHasFocus());
  const Seen expected = {
      {2, plainEvent(AppEventKind::FocusLost)},
      {4, plainEvent(AppEventKind::Close)},
  };
  EXPECT_EQ(run(50), expected);
  EXPECT_TRUE(appWindowHasFocus()) << "a headless window counts as focused whatever the script says";
}

TEST_F(HeadlessApp, RequestedCloseAndCursorMovesQueueEvents) {
  open("");
  beginAppFrame();
  moveAppCursor(12, -3);
  requestAppClose();
  AppEvent event;
  ASSERT_TRUE(pollAppEvent(event));
  EXPECT_EQ(event, mouseEvent(AppEventKind::MouseMove, 12, -3));
  ASSERT_TRUE(pollAppEvent(event));
  EXPECT_EQ(event, plainEvent(AppEventKind::Close));
  EXPECT_FALSE(pollAppEvent(event));

  // A new window starts counting again and has an empty queue.
  requestAppClose();
  destroyAppWindow();
  EXPECT_FALSE(appWindowExists());
  EXPECT_FALSE(appWindowHasFocus());
  ASSERT_TRUE(createAppWindow("Again", 0, 0, 10, 10));
  EXPECT_EQ(appFrameNumber(), 0u);
  EXPECT_FALSE(pollAppEvent(event));
}

TEST_F(HeadlessApp, PlacementIsKeptAndTheClientAreaLiesAtTheScreenOrigin) {
  open("");
  int32_t w = 0, h = 0, x = -1, y = -1;
  appWindowClientSize(w, h);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 100);
  setAppWindowClientSize(800, 480);
  setAppWindowPosition(300, 200);
  setAppWindowTitle("Renamed");
  appWindowClientSize(w, h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 480);
  appWindowPosition(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  int32_t px = 123, py = -45;
  appScreenToClient(px, py);
  EXPECT_EQ(px, 123);
  EXPECT_EQ(py, -45);

  EXPECT_FALSE(appWindowFullScreen());
  setAppWindowFullScreen(true);
  EXPECT_TRUE(appWindowFullScreen());
  setAppWindowFullScreen(false);
  EXPECT_FALSE(appWindowFullScreen());
}

// The drawing device given the headless window presents into nothing and takes
// the window's client size for a back buffer left at 0; a handle that is not
// the open window's gets no presenter and so no size.
TEST_F(HeadlessApp, TheDrawingDeviceOfTheWindowTakesItsSizeAndPresentsNothing) {
  open("");
  setAppWindowClientSize(64, 48);
  std::unique_ptr<Gfx> gfx = Gfx::create(GFX_SDK_VERSION);
  ASSERT_TRUE(gfx);
  GfxPresentParameters params;
  params.backBufferFormat = GfxFormat::X8R8G8B8;
  std::unique_ptr<GfxDevice> device;
  ASSERT_EQ(gfx->createDevice(GfxDeviceType::Hal, appWindowHandle(), GFXCREATE_SOFTWARE_VERTEXPROCESSING, params,
                              device),
            GFX_OK);
  EXPECT_EQ(params.backBufferWidth, 64u);
  EXPECT_EQ(params.backBufferHeight, 48u);
  EXPECT_EQ(device->present(), GFX_OK);
  device.reset();

  int otherWindow = 0;
  GfxPresentParameters other;
  other.backBufferFormat = GfxFormat::X8R8G8B8;
  EXPECT_EQ(gfx->createDevice(GfxDeviceType::Hal, &otherWindow, GFXCREATE_SOFTWARE_VERTEXPROCESSING, other, device),
            GFXERR_INVALIDCALL);
}

using HeadlessAppDeathTest = HeadlessApp;

TEST_F(HeadlessAppDeathTest, MalformedScriptEndsTheRunWithStatus2) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string path = folder_.path() + "/bad.script";
  std::ofstream(path) << "1 close\n# fine\n3 mouse move 1\n";
  ScopedEnv script("ZK5_SCRIPT", path.c_str());
  EXPECT_EXIT(createAppWindow("Test", 0, 0, 10, 10), ::testing::ExitedWithCode(2),
              "bad.script:3: malformed script line");

}

TEST_F(HeadlessAppDeathTest, AnUnreadableScriptEndsTheRunWithStatus2AndTheReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string folder = folder_.path() + "/folder.script";
  std::filesystem::create_directory(folder);
  const std::string pipe = folder_.path() + "/pipe.script";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // (The death test runs in a fresh copy of the program, in a folder of its own.)
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"none.script", "No such file or directory"},
      {"folder.script", "Is a directory"},
      {"pipe.script", "No such device"},  // never waits for a writer
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_.path() + "/" + c.name;
    ScopedEnv script("ZK5_SCRIPT", path.c_str());
    EXPECT_EXIT(createAppWindow("Test", 0, 0, 10, 10), ::testing::ExitedWithCode(2),
                std::string("ZK5_SCRIPT: cannot read \".*/") + c.name + "\" \\(" + c.reason + "\\)");
  }
}

TEST_F(HeadlessAppDeathTest, BadFrameLimitEndsTheRunWithStatus2) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* value : {"0", "-1", "ten", "5x", "99999999999"}) {
    ScopedEnv limit("ZK5_MAX_FRAMES", value);
    EXPECT_EXIT(createAppWindow("Test", 0, 0, 10, 10), ::testing::ExitedWithCode(2), "ZK5_MAX_FRAMES")
        << value;
  }
}

// The child of a death test makes the test's folders again, and leaves through
// exit() without running their destructors: it removes them all the same.
TEST_F(HeadlessAppDeathTest, AChildThatRunsTheTestAgainLeavesNoTemporaryFolderBehind) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempFolder below;
  ScopedEnv tmp("TMPDIR", below.path().c_str());
  EXPECT_EXIT(
      {
        TempFolder own;
        std::exit(2);
      },
      ::testing::ExitedWithCode(2), "");
  // The child made the fixture's folder and its own `below` in this `below`,
  // and `own` in the child's `below`.
  EXPECT_TRUE(std::filesystem::is_empty(below.path()));
}

// A child forked without a new program holds the parent's folders: they stay.
TEST_F(HeadlessAppDeathTest, AForkedChildLeavesItsParentsFoldersInPlace) {
  GTEST_FLAG_SET(death_test_style, "fast");
  TempFolder parents;
  EXPECT_EXIT(std::exit(2), ::testing::ExitedWithCode(2), "");
  EXPECT_TRUE(std::filesystem::is_directory(parents.path()));
  EXPECT_TRUE(std::filesystem::is_directory(folder_.path()));
}

} // namespace

}  // namespace AppHeadlessTest

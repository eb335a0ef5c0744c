/*
 * Drives the application shell one loop turn at a time in a headless window, with input taken from
 * a script whose lines begin with the frame they belong to. Each test calls open() before its
 * first turn; that turn then builds the engine and the game root, and later turns run frames,
 * pause, restart or shut down. The shell makes its root through a factory, so tests steer and
 * observe the root through static fields. Results are read from the global engine pointer, the
 * input service, the log, the configuration file and captured stderr.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AppShell.h"
#include "base/StringUtils.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "input/QelInput.h"
#include "input/Touch.h"
#include "support/EngineTestSupport.h"

namespace AppShellTest {

namespace {

// A top object that records the typed character of every tick.
struct ProbeContext : Context {
  // A tick with nothing typed records 0, so an entry's index tells which tick saw the character.
  void doTick(double, double) override { typed.push_back(qel->pQelInput->typedChar); }
  std::vector<char16_t> typed;
};

// A game root whose screen manager is the probe; what it reports is set by the test.
struct ProbeRoot : GameRoot {
  // These are static because the shell creates the root itself, and because what the destructor
  // notes must still be readable once the root is gone.
  static inline int built = 0;
  static inline bool bEngineAliveAtDeletion = false;
  static inline int framesUntilNoScreenLeft = -1;  // -1: never
  static inline UString document;
  static inline bool bAnnounceDeletion = false;
  static inline bool bAskRestart = false;

  ProbeRoot() { ++built; }
  ~ProbeRoot() override {
    // Read inside the destructor, the one moment that shows whether the engine outlives the root.
    bEngineAliveAtDeletion = qel != nullptr;
    // Goes to stderr so that its place can be compared with the shell's own "shell open" line in
    // the same captured text.
    if (bAnnounceDeletion) std::fprintf(stderr, "game root deleted\n");
  }
  Context* getContextManager() override { return &screens; }
  bool isNoScreenLeft() const override {
    // With 2 this turns true once frame 2 is reached; a negative count answers before the engine
    // pointer is touched.
    return framesUntilNoScreenLeft >= 0 && qel->frameNumber >= framesUntilNoScreenLeft;
  }
  bool isRestartRequested() const override { return bAskRestart; }
  UString getDocumentToOpenOnExit() const override { return document; }

  static std::unique_ptr<GameRoot> make() { return std::make_unique<ProbeRoot>(); }

  ProbeContext screens;
};

class AppShellTest : public ::testing::Test {
 protected:
  // The static fields survive from one test to the next, so each is put back to its default here.
  void SetUp() override {
    ProbeRoot::built = 0;
    ProbeRoot::bEngineAliveAtDeletion = false;
    ProbeRoot::framesUntilNoScreenLeft = -1;
    ProbeRoot::document.clear();
    ProbeRoot::bAnnounceDeletion = false;
    ProbeRoot::bAskRestart = false;
    // A window of the logical screen's size, so that window pixels are units.
    std::filesystem::create_directories(data.path());
    // Written before any engine exists, so that the first loop turn already finds these settings.
    std::ofstream(data.path() + "ZK5.cfg", std::ios::binary)
        << "\xEF\xBB\xBF[QelGraphics]\r\nvideoModeWidth=800\r\nvideoModeHeight=480\r\nbFullScreen=No\r\n";
  }
  void TearDown() override {
    // The shell goes before the window it runs in; a test may have left either of them already
    // closed down.
    shell.reset();
    plat::destroyAppWindow();
  }

  // A headless window that plays the script.
  void open(const std::string& script) {
    scriptPath = folder.path() + "/input.script";
    std::ofstream(scriptPath) << script;
    // make_unique builds the new object before the assignment destroys the old one. Ending the old
    // one first keeps its destructor from running after the new value is set, which matters when a
    // test calls open() twice.
    scriptEnv.reset();
    scriptEnv = std::make_unique<ScopedEnv>("ZK5_SCRIPT", scriptPath.c_str());
    shell = std::make_unique<AppShell>(&ProbeRoot::make);
    ASSERT_TRUE(shell->openWindow()) << plat::appWindowError();
  }
  // The cast holds because open() passes ProbeRoot::make to the shell; call this only after a turn
  // has built the root.
  ProbeRoot& root() const { return static_cast<ProbeRoot&>(*shell->gameRoot); }
  QelInput& input() const { return *qel->pQelInput; }

  TestDataFolder data;
  FakeClock clock;
  TempFolder folder;
  std::string scriptPath;
  ScopedEnv headless{"ZK5_HEADLESS", "1"};
  ScopedEnv noLimit{"ZK5_MAX_FRAMES", nullptr};
  std::unique_ptr<ScopedEnv> scriptEnv;
  std::unique_ptr<AppShell> shell;
};

// Every script line has its own frame, so the n-th loop turn below shows the effect of the n-th
// line.
TEST_F(AppShellTest, ScriptedMouseAndTouchEventsMakeTheirContacts) {
  open("1 mouse down 0 5 5   # before the engine exists: dropped\n"
       "2 mouse move 1 1      # leaves touch mode: the mouse goes to the cursor\n"
       "3 mouse down 0 10 20\n"
       "4 mouse move 15 25\n"
       "5 mouse down 1 30 40\n"
       "6 mouse up 1 31 41\n"
       "7 mouse down 0 50 60\n"
       "8 touch down 7 12345 -150\n"
       "9 touch move 7 20000 30000\n"
       "10 touch up 7 20099 30099\n");
  ASSERT_TRUE(shell->runLoopTurn());
  ASSERT_NE(qel, nullptr);
  EXPECT_EQ(input().getTouch(0), nullptr);
  EXPECT_EQ(input().getInputMode(), QelInput::INPUT_TOUCH);
  ASSERT_TRUE(shell->runLoopTurn());
  EXPECT_EQ(input().getInputMode(), QelInput::INPUT_MOUSE);
  // The scripted position 1,1 is not what remains: leaving touch mode puts the mouse at the
  // cursor, 400,240.
  EXPECT_EQ(input().getMouseX(), 400) << "moved to the cursor in the middle of the screen";
  EXPECT_EQ(input().getMouseY(), 240);

  ASSERT_TRUE(shell->runLoopTurn());  // left button down: one contact, id 0
  ASSERT_NE(input().getTouch(0), nullptr);
  Touch* first = input().getTouch(0);
  EXPECT_EQ(input().getTouch(1), nullptr);
  EXPECT_EQ(first->getId(), 0);
  EXPECT_EQ(first->getWindowPos(), (V3{10, 20, 0}));
  EXPECT_EQ(first->getStartWindowPos(), first->getWindowPos());
  EXPECT_EQ(first->getDownFrame(), 3) << "stamped with the frame that sees it";
  EXPECT_EQ(input().getInputMode(), QelInput::INPUT_MOUSE);

  ASSERT_TRUE(shell->runLoopTurn());  // moved
  EXPECT_EQ(first->getWindowPos(), (V3{15, 25, 0}));
  EXPECT_EQ(first->getPrevWindowPos(), (V3{10, 20, 0}));
  EXPECT_EQ(first->getMoveFrame(), 4);

  ASSERT_TRUE(shell->runLoopTurn());  // right button down: no contact of its own
  EXPECT_EQ(input().getTouch(0), first);
  EXPECT_EQ(input().getTouch(1), nullptr);
  ASSERT_TRUE(shell->runLoopTurn());  // its release still ends the first contact
  EXPECT_EQ(first->getId(), -1);
  EXPECT_EQ(first->getUpFrame(), 6);
  EXPECT_EQ(first->getWindowPos(), (V3{31, 41, 0}));
  // A release sets the position but leaves the previous one alone: it is still 10,20 from the move
  // to 15,25.
  EXPECT_EQ(first->getPrevWindowPos(), (V3{10, 20, 0}));

  ASSERT_TRUE(shell->runLoopTurn());  // a new left press drops the earlier contacts
  ASSERT_NE(input().getTouch(0), nullptr);
  EXPECT_EQ(input().getTouch(1), nullptr);
  EXPECT_EQ(input().getTouch(0)->getWindowPos(), (V3{50, 60, 0}));

  ASSERT_TRUE(shell->runLoopTurn());  // touch: hundredths of a pixel, rounded toward zero
  Touch* touch = input().findTouchById(7);
  ASSERT_NE(touch, nullptr);
  // Index 1, because the mouse contact pressed at frame 7 is still held at index 0.
  EXPECT_EQ(input().getTouch(1), touch);
  // 12345 becomes 123, and -150 becomes -1, where rounding down would give -2.
  EXPECT_EQ(touch->getWindowPos(), (V3{123, -1, 0}));
  EXPECT_EQ(input().getInputMode(), QelInput::INPUT_TOUCH);
  ASSERT_TRUE(shell->runLoopTurn());
  EXPECT_EQ(touch->getWindowPos(), (V3{200, 300, 0}));
  EXPECT_EQ(touch->getPrevWindowPos(), (V3{123, -1, 0}));
  ASSERT_TRUE(shell->runLoopTurn());
  EXPECT_EQ(touch->getId(), -1);
  EXPECT_EQ(touch->getUpFrame(), 10);
  EXPECT_EQ(touch->getWindowPos(), (V3{200, 300, 0}));
}

// The character of frame 1 is lost, as no engine exists yet. The three of frame 3 are queued and
// handed out singly to the ticks of turns 3, 4 and 5, so the last turn sees 0 again.
TEST_F(AppShellTest, TypedCharactersReachOneTickEachInOrder) {
  open("1 char 66\n"
       "3 char 65\n"
       "3 char 8\n"
       "3 char 13\n");
  for (int k = 0; k < 6; ++k) ASSERT_TRUE(shell->runLoopTurn());
  EXPECT_EQ(root().screens.typed, (std::vector<char16_t>{0, 0, u'A', 8, 13, 0}));
}

TEST_F(AppShellTest, LosingTheFocusPausesTheEngineAndLeavesThePauseOutOfItsClock) {
  open("3 focus lost\n"
       "5 focus gained\n");
  std::vector<QelMode> modes;
  for (int k = 0; k < 6; ++k) {
    ASSERT_TRUE(shell->runLoopTurn());
    modes.push_back(qel->qelMode);
    // The clock moves only here, so the turns start at 0, 1, 2, 3, 4 and 5 seconds. Focus is lost
    // at 2 and regained at 4; of the 6 seconds at the end, 2 are discarded and 4 remain.
    FakeClock::advance(1.0);
  }
  EXPECT_EQ(modes, (std::vector<QelMode>{MODE_OK, MODE_OK, MODE_PAUSED, MODE_PAUSED, MODE_OK, MODE_OK}));
  EXPECT_EQ(qel->frameNumber, 3) << "paused frames do not tick";
  // Paused from the third frame to the fifth.
  EXPECT_NEAR(qel->getTime(), 4.0, 1e-9);

  const std::vector<std::string> lines = data.logLinesFrom("WMhooks::windowFocusLost(): Window focus lost.");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[1], "Qel::changeQELmode(): Change request from 3 to 2 (t=2.000).");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "TimeKeeper::onQELmodeChange(): Discarded time is now 2.000."),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "WMhooks::windowFocusGained(): Window focus gained."), lines.end());
}

// A restart takes two turns: one deletes the root and the engine and saves the configuration, the
// next builds both again. The language value -1 shows the round trip, written to the file by the
// old engine and read back by the new one.
TEST_F(AppShellTest, ARestartRebuildsEngineAndGameInTheSameWindow) {
  open("");
  ASSERT_TRUE(shell->runLoopTurn());
  // Asked by the shell's own flag, then by the game root after its frame.
  for (const bool bByRoot : {false, true}) {
    SCOPED_TRACE(bByRoot ? "by the game root" : "by the shell");
    const int built = ProbeRoot::built;
    qel->defaultLanguage = -1;
    if (bByRoot) ProbeRoot::bAskRestart = true;
    else shell->bRestartRequested = true;
    // The turn still returns true although no engine is left, so the loop goes on and can rebuild.
    ASSERT_TRUE(shell->runLoopTurn());
    EXPECT_EQ(qel, nullptr);
    EXPECT_EQ(shell->gameRoot, nullptr);
    EXPECT_FALSE(shell->bRestartRequested);
    EXPECT_TRUE(ProbeRoot::bEngineAliveAtDeletion);
    EXPECT_NE(data.read("ZK5.cfg").find("defaultLanguage=-1\r\n"), std::string::npos);

    // Left set, the new root would ask for another restart after its first frame.
    ProbeRoot::bAskRestart = false;
    ASSERT_TRUE(shell->runLoopTurn());
    ASSERT_NE(qel, nullptr);
    EXPECT_EQ(qel->defaultLanguage, -1);
    EXPECT_EQ(ProbeRoot::built, built + 1);
    EXPECT_TRUE(plat::appWindowExists());
  }
}

// The close arrives at frame 3, so two turns succeed and the third returns false.
TEST_F(AppShellTest, ClosingDeletesGameThenEngineThenOpensTheDocument) {
  struct Case {
    const char16_t* document;
    bool bOpened;
  } const cases[] = {{u"https://example.org/help page", true}, {u"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.document));
    open("3 close\n");
    ProbeRoot::document = c.document;
    ProbeRoot::bAnnounceDeletion = true;
    testing::internal::CaptureStderr();
    int turns = 0;
    while (shell->runLoopTurn()) ++turns;
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(turns, 2);
    EXPECT_EQ(qel, nullptr);
    EXPECT_EQ(shell->gameRoot, nullptr);
    EXPECT_TRUE(ProbeRoot::bEngineAliveAtDeletion);
    EXPECT_FALSE(plat::appWindowExists());
    const size_t deleted = errors.find("game root deleted");
    const size_t opened = errors.find("shell open: https://example.org/help page\n");
    ASSERT_NE(deleted, std::string::npos);
    // One comparison serves both cases: with a document the line must be there, with an empty one
    // it must be missing.
    EXPECT_EQ(opened != std::string::npos, c.bOpened) << errors;
    if (c.bOpened) {
      EXPECT_GT(opened, deleted);
    }
    // The engine's destructor writes the last log line, so nothing is logged after it.
    EXPECT_EQ(data.logLines().back(), "Qel::~Qel(): Done. Clean exit.");
  }
}

// Frame 2 reports that no screen is left and requests the close; the third turn carries it out and
// returns false.
TEST_F(AppShellTest, NoScreenLeftClosesTheWindowThroughTheSamePath) {
  open("");
  ProbeRoot::framesUntilNoScreenLeft = 2;
  int turns = 0;
  while (shell->runLoopTurn()) ++turns;
  EXPECT_EQ(turns, 2) << "the close request is handled at the start of the next turn";
  EXPECT_EQ(qel, nullptr);
  EXPECT_TRUE(ProbeRoot::bEngineAliveAtDeletion);
  EXPECT_FALSE(plat::appWindowExists());
}

// The hooks are called before the first turn. None of it is remembered: the next turn runs despite
// the close, the engine has the focus, and no touch exists.
TEST_F(AppShellTest, TheHooksDoNothingWithoutAnEngine) {
  open("");
  shell->hooks.windowFocusLost();
  shell->hooks.character(u'x');
  shell->hooks.mouseButtonDown(1, 2, 0);
  shell->hooks.touchDown(plat::TouchPoint{});
  shell->hooks.windowClosed();
  EXPECT_EQ(qel, nullptr);
  ASSERT_TRUE(shell->runLoopTurn());
  EXPECT_TRUE(qel->bHasFocus);
  EXPECT_EQ(input().getTouch(0), nullptr);
}

} // namespace

}  // namespace AppShellTest

/*
 * Drives the engine's console with hand-set key states, typed characters and direct command calls,
 * then checks its input text, stored lines, scroll position and the engine settings that commands
 * change. Each test gets a new engine under a fake clock and borrows the console which that engine
 * owns. Key handling compares a frame with the one before it, so the order of the tick calls
 * matters: the toggle fires when the previous tick did not hold the grave key.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "engine/Console.h"
#include "engine/Qel.h"
#include "fonts/FontGDI.h"
#include "gfx/Camera.h"
#include "gfx/QelGraphics.h"
#include "input/QelInput.h"
#include "support/EngineTestSupport.h"

namespace ConsoleTest {

namespace {

constexpr int FATAL = 255;  // ErrorManager ends the process with status -1

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data folder and the clock are members, built before this runs, so the engine starts with
    // both in place; TearDown drops the engine while they still exist.
    engine = std::make_unique<Qel>();
    console = engine->pConsole;
    engine->bDebugLocked = false;
  }
  void TearDown() override { engine.reset(); }

  // One frame of the console's own tick with these keys held and the key
  // states of the frame before kept.
  void tick(std::initializer_list<int> held, char16_t typed = 0) {
    QelInput& in = *engine->pQelInput;
    // The copy has to come before the clearing, or the previous states would be lost and a key
    // held over two ticks would look newly pressed.
    std::copy(std::begin(in.keyState), std::end(in.keyState), std::begin(in.prevKeyState));
    std::fill(std::begin(in.keyState), std::end(in.keyState), 0);
    for (int code : held) in.keyState[code] = 0x80;
    in.typedChar = typed;
    console->tickContents(0.0, 0.0);
  }
  void type(const std::u16string& text) {
    for (char16_t c : text) tick({}, c);
    tick({}, 13);
  }
  void printLines(int count) {
    for (int k = 0; k < count; ++k) console->print(u"line %d", k);
  }
  std::vector<std::string> shownTexts() {
    std::vector<std::string> out;
    for (const Console::PlacedText& t : console->layoutTexts()) out.push_back(toUtf8(t.text));
    return out;
  }

  TestDataFolder data;
  FakeClock clock{20.0};
  std::unique_ptr<Qel> engine;
  Console* console = nullptr;
};

TEST_F(ConsoleTest, StartsClosedWithItsCameraOnTheViewportInPixels) {
  EXPECT_FALSE(console->bOpen);
  EXPECT_EQ(console->shownLine, -1);
  EXPECT_EQ(console->lineLimit, 40);
  EXPECT_EQ(console->getClass()->getName(), u"Console");
  const std::vector<std::string> log = data.logLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "Console::Console(): Starting console..."), log.end());
  const IntRect& view = *engine->pViewportRect;
  EXPECT_EQ(console->camera->eye.z, -float(view.width() / 2));
  EXPECT_FLOAT_EQ(console->camera->aspect, float(view.height()) / float(view.width()));
  // The prompt fills the viewport's bottom line at its left edge.
  const Console::PlacedText prompt = console->layoutTexts().front();
  EXPECT_EQ(prompt.x, -float(view.width() / 2));
  // Y grows upward from the centre, so the bottom edge is minus half the height and the text's
  // position lies one font height above it.
  EXPECT_EQ(prompt.y, -float(view.height() / 2) + float(engine->pDefaultFont->fontHeight));
}

TEST_F(ConsoleTest, LeftShiftWithGraveTogglesOnlyWhileTheDebugLockIsOff) {
  // Shift goes down a frame early so that grave is the key newly pressed in the next.
  tick({Console::KEY_LSHIFT});
  tick({Console::KEY_LSHIFT, Console::KEY_GRAVE}, u'x');
  EXPECT_TRUE(console->bOpen);
  EXPECT_TRUE(console->input.empty()) << "the toggle's frame types nothing";
  tick({Console::KEY_LSHIFT, Console::KEY_GRAVE});
  EXPECT_TRUE(console->bOpen) << "held, not pressed again";
  tick({});
  tick({Console::KEY_GRAVE});
  EXPECT_TRUE(console->bOpen) << "grave alone is no toggle";
  tick({});
  tick({Console::KEY_LSHIFT, Console::KEY_GRAVE});
  EXPECT_FALSE(console->bOpen);

  engine->bDebugLocked = true;
  tick({});
  tick({Console::KEY_LSHIFT, Console::KEY_GRAVE});
  EXPECT_FALSE(console->bOpen) << "the lock on: no toggle";
  console->print(u"still %d", 1);
  EXPECT_EQ(data.logLines().back(), "Console::print(): > still 1");
}

TEST_F(ConsoleTest, TypingEditsTheInputAndEnterRunsIt) {
  tick({}, u'a');
  EXPECT_TRUE(console->input.empty()) << "closed: typing is ignored";
  console->bOpen = true;
  tick({}, 8);
  EXPECT_TRUE(console->input.empty());
  for (char16_t c : std::u16string(u"ab\tc")) tick({}, c);
  tick({}, 8);
  EXPECT_EQ(console->input, u"ab\t");
  tick({}, 13);
  EXPECT_TRUE(console->input.empty());
  EXPECT_EQ(console->lines.back(), u"Unknown command: ab\t");
  const size_t before = console->lines.size();
  tick({}, 13);
  EXPECT_EQ(console->lines.size(), before) << "an empty command prints nothing";
}

TEST_F(ConsoleTest, CommandsSetTheEngineOrAreAnsweredAsUnknown) {
  struct Case {
    std::u16string command;
    int debugLevel;
    std::u16string answer;  // the last line after it; empty: no line
  };
  // The number may follow the word directly or after several spaces, and text behind it is
  // ignored. A missing number, another letter case or an extra letter makes the command unknown,
  // and crash with an argument is answered instead of ending the process.
  const Case cases[] = {
      {u"debug5", 5, u""},
      {u"debug 5 trailing", 5, u""},
      {u"debug   7", 7, u""},
      {u"debug", 0, u"Unknown command: debug"},
      {u"debugx 3", 0, u"Unknown command: debugx 3"},
      {u"Debug 3", 0, u"Unknown command: Debug 3"},
      {u"crash 1", 0, u"Unknown command: crash 1"},
      {u"", 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.command));
    engine->debugLevel = 0;
    console->lines.clear();
    // The shown line is an index into the lines just cleared, so it goes back to -1, its value in
    // a console without lines.
    console->shownLine = -1;
    console->executeCommand(c.command);
    EXPECT_EQ(engine->debugLevel, c.debugLevel);
    EXPECT_EQ(console->lines.empty() ? std::u16string() : console->lines.back(), c.answer);
  }

  // Moves the clock off the time at which the engine was built, so that the equal times below show
  // that the command restarted the timer.
  FakeClock::advance(3.0);
  console->executeCommand(u"fps 0.5");
  EXPECT_EQ(engine->frameTimer.period, 0.5);
  EXPECT_EQ(engine->frameTimer.currentTime, engine->getTime());
  EXPECT_EQ(engine->frameTimer.previousTime, engine->getTime());
  console->executeCommand(u"fontcache 0");
  EXPECT_FALSE(engine->pQelGraphics->bEnableFontCache);
  console->executeCommand(u"fontcache 2");
  EXPECT_TRUE(engine->pQelGraphics->bEnableFontCache);
  console->executeCommand(u"rel 1");
  EXPECT_TRUE(engine->bDebugLocked);
  // Commands run through this call even under the lock, which is how the lock can be taken off
  // again.
  console->executeCommand(u"rel 0");
  EXPECT_FALSE(engine->bDebugLocked);

  // The game's own command comes before the answer.
  std::u16string taken;
  // A true result means that the game took the command, and then no unknown-command line is
  // printed.
  console->gameCommand = [&](const UString& command) {
    taken = command;
    return command == u"edit";
  };
  const size_t before = console->lines.size();
  console->executeCommand(u"edit");
  EXPECT_EQ(taken, u"edit");
  EXPECT_EQ(console->lines.size(), before);
  console->executeCommand(u"debug 3");
  EXPECT_EQ(taken, u"edit") << "a command of the console never reaches the game";
}

TEST_F(ConsoleTest, CrashEndsTheProgramWithItsMessage) {
  // The call runs in a child process, so the test program survives it; the message is looked for
  // in the child's error output.
  EXPECT_EXIT(console->executeCommand(u"crash"), testing::ExitedWithCode(FATAL), "Crash requested.");
#if defined(__SANITIZE_ADDRESS__)
  // Under the address sanitizer its own handler takes the signal and reports it.
  EXPECT_DEATH(console->executeCommand(u"crash2"), "SEGV");
#else
  EXPECT_EXIT(console->executeCommand(u"crash2"), testing::KilledBySignal(SIGSEGV), "");
#endif
}

TEST_F(ConsoleTest, SixtyLinesShowTheNewestFortyOneAbovePrompt) {
  printLines(60);
  EXPECT_EQ(console->shownLine, 59);
  const std::vector<std::string> shown = shownTexts();
  // The newest index is 59 and the limit is 40, so indices 59 down to 19 are shown: 41 lines, and
  // the prompt makes 42.
  ASSERT_EQ(shown.size(), 42u);
  EXPECT_EQ(shown[1], "line 59") << "right above the prompt";
  EXPECT_EQ(shown.back(), "line 19");
  const std::vector<Console::PlacedText> placed = console->layoutTexts();
  EXPECT_EQ(placed[2].y - placed[1].y, float(engine->pDefaultFont->fontHeight)) << "one line height apart, upward";
}

TEST_F(ConsoleTest, ScrolledBackTheViewStaysAndPageDownWalksToTheNewest) {
  console->bOpen = true;
  printLines(30);
  // The key stays held over these ticks, yet each tick scrolls one line, from 29 down to the stop
  // at 0.
  for (int k = 0; k < 100; ++k) tick({Console::KEY_PAGE_UP});
  EXPECT_EQ(console->shownLine, 0);
  for (int k = 0; k < 5; ++k) tick({Console::KEY_PAGE_DOWN});
  EXPECT_EQ(console->shownLine, 5);
  printLines(3);
  EXPECT_EQ(console->shownLine, 5) << "new lines keep the view";
  tick({Console::KEY_PAGE_UP, Console::KEY_PAGE_DOWN});
  EXPECT_EQ(console->shownLine, 4) << "Page Up first";
  // The three added lines put the newest at index 32, where the walk down stops however many ticks
  // follow.
  for (int k = 0; k < 100; ++k) tick({Console::KEY_PAGE_DOWN});
  EXPECT_EQ(console->shownLine, 32);
  console->print(u"new");
  EXPECT_EQ(console->shownLine, 33) << "back at the newest, it follows again";
}

} // namespace

} // namespace ConsoleTest

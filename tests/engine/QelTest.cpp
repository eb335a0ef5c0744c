/*
 * Drives the engine object through start-up, frames and shutdown, and checks its modes, published
 * services, log lines and saved configuration. Most tests use a fixture that holds the engine on a
 * test clock together with a top object that counts ticks and draws; marker lines written to the
 * log separate the messages of one step from those before it. Since an engine saves its
 * configuration when it is destroyed, tests that prepare files destroy the current engine first,
 * write the files and then build the next one. The pacing on the real clock and the static
 * configuration are tested without the fixture.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "audio/QelAudio.h"
#include "base/DataBuffer.h"
#include "base/GameRandom.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/StaticConfiguration.h"
#include "engine/TimeKeeper.h"
#include "file/FileManager.h"
#include "file/FileSettings.h"
#include "file/MemoryIniFile.h"
#include "gfx/QelGraphics.h"
#include "input/QelInput.h"
#include "object/EngineHooks.h"
#include "object/LiveObjectList.h"
#include "support/EngineTestSupport.h"

namespace QelTest {

namespace {

// A top object that records what the frames do with it.
struct ProbeContext : Context {
  // Keeps the character as the tick sees it, zero included, so the length of the list is also the
  // number of ticks.
  void doTick(double, double) override { typed.push_back(qel->pQelInput->typedChar); }
  void doRender() override { ++renders; }
  int ticks() const { return int(typed.size()); }
  std::vector<char16_t> typed;
  int renders = 0;
};

// Records every mode step it is told about.
struct ModeProbe : QelBase {
  // Packs a step into two digits: from mode 3 to mode 2 gives 32.
  void onQELmodeChange(QelMode oldMode, QelMode newMode) override { steps.push_back(oldMode * 10 + newMode); }
  std::vector<int> steps;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { build(); }
  void TearDown() override { engine.reset(); }

  void build() {
    // The old engine must be gone before the new one is constructed. Assignment alone would
    // destroy it afterwards, when the new one has already published itself in the globals.
    engine.reset();
    engine = std::make_unique<Qel>();
    top = std::make_unique<ProbeContext>();
  }
  // Call it with no engine alive: the destructor saves to the same file and would overwrite these
  // lines. Binary mode keeps the line ends as written.
  void writeUserConfig(const std::string& qelSection) {
    std::filesystem::create_directories(data.path());
    std::ofstream(data.path() + "ZK5.cfg", std::ios::binary) << "\xEF\xBB\xBF[Qel]\r\n" << qelSection;
  }
  // The log lines written since the marker line, which the test logs itself.
  std::vector<std::string> linesSince(const char16_t* marker) {
    // The marker itself is the first line returned, so the first message after it has index 1.
    return data.logLinesFrom(toUtf8(marker));
  }
  // The marker goes in as an argument, so a percent sign in it would not be taken as a format.
  void mark(const char16_t* marker) { engine->pLogger->log(u"%s", marker); }

  TestDataFolder data;
  FakeClock clock{12.5};
  std::unique_ptr<Qel> engine;
  std::unique_ptr<ProbeContext> top;
};

TEST_F(EngineTest, PublishesItselfAndItsServicesAndSeedsTheGameRandomGenerator) {
  EXPECT_EQ(qel, engine.get());
  // The file settings are a base of the engine object, not a separate service.
  EXPECT_EQ(&fileSettings(), static_cast<FileSettings*>(engine.get()));
  EXPECT_EQ(FileManager::current(), engine->pFileManager);
  EXPECT_EQ(LiveObjectList::current(), &engine->liveObjects);
  EXPECT_EQ(EngineHooks::eventDispatcher, engine->pEventDispatcher);
  EXPECT_EQ(engine->getClass()->getName(), u"Qel");
  // The whole seconds of the millisecond clock.
  EXPECT_EQ(gameRandomSeed, 12u);
  // The static configuration beside the program.
  EXPECT_EQ(engine->hq2x, 1);
  EXPECT_EQ(engine->singleLanguage, 0);
  EXPECT_EQ(engine->languageMask, u"1");
  EXPECT_EQ(engine->frameTimer.period, 0.001);

  engine.reset();
  EXPECT_EQ(qel, nullptr);
  EXPECT_EQ(FileManager::current(), nullptr);
  EXPECT_EQ(EngineHooks::eventDispatcher, nullptr);
  // Unlike the services above, a list of live objects is still current after the engine has gone.
  EXPECT_NE(LiveObjectList::current(), nullptr);
}

TEST_F(EngineTest, TheSettingsChosenDuringTheRunAreInTheFileSavedAtShutdown) {
  // Both values are changed after start-up, so finding them in the file shows that the destructor
  // writes the current values, not the ones it read.
  engine->defaultLanguage = -1;
  engine->pQelAudio->frequency = 44100;
  engine.reset();
  const std::string saved = data.read("ZK5.cfg");
  EXPECT_NE(saved.find("defaultLanguage=-1\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("frequency=44100\r\n"), std::string::npos) << "the audio's rate for the next start";
}

// A process that has ended: a child that exited and was waited for.
int64_t endedProcessId() {
  const pid_t child = fork();
  // _exit leaves at once, without running the exit handlers or flushing the buffers the child
  // copied from the test process.
  if (child == 0) _exit(0);
  int status = 0;
  // Until it is waited for, the ended child keeps its process number and would still look like an
  // existing process.
  waitpid(child, &status, 0);
  return child;
}

TEST_F(EngineTest, StartUpRemovesTheTemporaryFilesOfEndedSavesOnly) {
  const std::string ended = std::to_string(endedProcessId());
  // The parent of the test process serves as the owner of a save that may still be under way.
  const std::string running = std::to_string(getppid());
  const std::string stale = "ZK5.cfg.tmp." + ended + ".1";
  // Each name differs from the stale one in a single respect, such as a leading zero in the
  // process number or an empty last part, and must therefore survive.
  const std::vector<std::string> kept = {
      "ZK5.cfg.tmp." + running + ".1",    // its process still runs
      "ZK5.cfg.tmp." + ended + ".1.bak",  // other forms
      "ZK5.cfg.tmp." + ended,
      "ZK5.cfg.tmp.x" + ended + ".1",
      "ZK5.cfg.tmp.0" + ended + ".1",
      "ZK5.cfg.tmp." + ended + ".",
      ".tmp." + ended + ".1",
      "ZK5.cfg." + ended + ".1",
  };
  // The files are planted between two engines, because the clean-up under test happens at
  // start-up.
  engine.reset();
  for (const std::string& name : kept) std::ofstream(data.path() + name) << "x";
  std::ofstream(data.path() + stale) << "half a configuration";
  // The name fits the pattern, but a directory is not a temporary file and must stay.
  std::filesystem::create_directory(data.path() + "ZK5.cfg.tmp." + ended + ".2");  // no file
  build();
  EXPECT_FALSE(std::filesystem::exists(data.path() + stale));
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(data.path() + name)) << name;
  EXPECT_TRUE(std::filesystem::is_directory(data.path() + "ZK5.cfg.tmp." + ended + ".2"));
  const std::vector<std::string> lines = data.logLines();
  const std::string removed =
      "FileManager::removeStaleTemporaryFiles(): Removed " + stale + ", left by an interrupted save.";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), removed), 1);
  // Counts the removals of whatever name, so that a wrongly removed file would show here too.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("left by an interrupted save") != line.npos; }),
            1);
}

// A named pipe where the user configuration belongs: start-up takes it as
// missing, at once, and the engine runs with the defaults.
TEST_F(EngineTest, ANamedPipeForTheConfigurationCountsAsMissing) {
  engine.reset();
  const std::string pipe = data.path() + "ZK5.cfg";
  std::filesystem::remove(pipe);  // the one the first engine saved
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // After a second, a reader that waits on the pipe is let go: opening it for
  // writing without blocking succeeds only while someone has it open to read.
  std::atomic<bool> started{false}, done{false}, waited{false};
  // Opening a pipe for reading blocks until a writer appears, so without this thread a faulty
  // start-up would hang the whole test run.
  std::thread watchdog([&] {
    while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The second is counted from the moment start-up is about to begin, not from the creation of
    // the thread.
    const auto letGo = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!done && std::chrono::steady_clock::now() < letGo) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Keeps trying until start-up is over, since the pipe might be opened for reading more than
    // once.
    while (!done) {
      const int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        waited = true;
        // Closing the only writing end gives the blocked reader an end of file, so it can go on.
        close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  started = true;
  build();
  // Set before the join, or the thread would never leave its loop.
  done = true;
  watchdog.join();
  // A start-up that blocked on the pipe is let go only by the watchdog's open,
  // which marks it; how long start-up takes says nothing on a loaded machine.
  EXPECT_FALSE(waited) << "start-up waited on the pipe";
  EXPECT_EQ(engine->debugLevel, 0);
  EXPECT_TRUE(engine->bDebugLocked);
  EXPECT_EQ(engine->defaultLanguage, -2);
  EXPECT_FALSE(engine->bTickWhilePaused);
  // The configuration saved at the end leaves the pipe in place: what the
  // program could not read is not its to replace.
  engine.reset();
  // Looks at the entry itself without opening it; reading the pipe here could block the test.
  EXPECT_EQ(std::filesystem::symlink_status(pipe).type(), std::filesystem::file_type::fifo);
  const std::vector<std::string> lines = data.logLines();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) {
                           return l.find("ZK5.cfg is left as it is (a named pipe).") != std::string::npos;
                         }),
            lines.end());
}

// The configured level counts only together with the matching code; with another code or none the
// lock stays closed and the level stays 0.
TEST_F(EngineTest, TheDebugCodeDecidesTheLockAndTheDebugLevel) {
  struct Case {
    const char* config;
    bool bLocked;
    int debugLevel;
  } const cases[] = {
      {"debugCode=30617\r\ndebugLevel=3\r\n", false, 3},
      {"debugCode=30618\r\ndebugLevel=3\r\n", true, 0},
      {"debugLevel=3\r\n", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    // Destroyed before the file is written, so that the old engine's save does not replace the
    // case's lines.
    engine.reset();
    writeUserConfig(c.config);
    build();
    EXPECT_EQ(engine->bDebugLocked, c.bLocked);
    EXPECT_EQ(engine->debugLevel, c.debugLevel);
    EXPECT_EQ(engine->defaultLanguage, -2);
    EXPECT_FALSE(engine->bTickWhilePaused);
  }
  EXPECT_EQ(Qel::getDebugAccessCode(), 30617);
}

TEST_F(EngineTest, F11AndF10ScaleTheTimeStepOnlyWhileTheLockIsOpen) {
  // Two stamps 20 ms apart set the plain step: F11 makes it 0.1 s, F10 makes it 0.002 s.
  engine->frameTimer.previousTime = 1.0;
  engine->frameTimer.currentTime = 1.02;
  struct Case {
    bool bLocked;
    int key;
    double factor;
  } const cases[] = {
      {false, 0x57, 5.0}, {false, 0x44, 0.1}, {false, 0, 1.0}, {true, 0x57, 1.0}, {true, 0x44, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bLocked << " " << c.key);
    engine->bDebugLocked = c.bLocked;
    // Clears the key of the case before; two keys down at once would mix the factors.
    std::fill(std::begin(engine->pQelInput->keyState), std::end(engine->pQelInput->keyState), 0);
    // The high bit of a key's entry marks it as down; key 0 in the table stands for no key.
    if (c.key) engine->pQelInput->keyState[c.key] = 0x80;
    EXPECT_NEAR(engine->getTimeStep(), 0.02 * c.factor, 1e-12);
  }
}

TEST_F(EngineTest, AChangeGoesOneStepAtATimeAndReachesEveryLiveObject) {
  ModeProbe alive, dead;
  dead.bDead = true;
  mark(u"-- change");
  engine->changeQELmode(MODE_FROZEN);
  EXPECT_EQ(engine->qelMode, MODE_FROZEN);
  // Going from 3 to 1 passes through 2, and each step is reported on its own.
  EXPECT_EQ(alive.steps, (std::vector<int>{32, 21}));
  EXPECT_TRUE(dead.steps.empty());
  // Made between the two changes, so it must hear of the second one alone.
  ModeProbe later;
  engine->changeQELmode(MODE_OK);
  EXPECT_EQ(alive.steps, (std::vector<int>{32, 21, 12, 23}));
  EXPECT_EQ(later.steps, (std::vector<int>{12, 23}));

  const std::vector<std::string> lines = linesSince(u"-- change");
  const int count = engine->liveObjects.getCount() - 1;  // without the object made afterwards
  const std::string notify = "Qel::changeQELmode(): Notifying " + std::to_string(count) + " objects.";
  ASSERT_GE(lines.size(), 8u);
  // The engine's time starts at 0 although the test's clock began at 12.5.
  EXPECT_EQ(lines[1], "Qel::changeQELmode(): Change request from 3 to 1 (t=0.000).");
  EXPECT_EQ(lines[2], "Qel::changeQELmode(): Changing mode from 3 to 2.");
  EXPECT_EQ(lines[3], notify);
  EXPECT_EQ(lines[4], "TimeKeeper::onQELmodeChange(): Starting to discard time at 0.000.");
  EXPECT_EQ(lines[5], "Qel::changeQELmode(): Changing mode from 2 to 1.");
  // The second step logs the notification again, with the same count, because each step runs
  // through the objects anew.
  EXPECT_EQ(lines[6], notify);
  EXPECT_EQ(lines[7], "Qel::changeQELmode(): Mode change complete.");
}

TEST_F(EngineTest, NoChangeAndAChangeDuringShutdownNotifyNobody) {
  ModeProbe probe;
  mark(u"-- same");
  // Asking for the current mode is logged and completed, but there is no step and so nobody to
  // notify.
  engine->changeQELmode(MODE_OK);
  EXPECT_EQ(linesSince(u"-- same"),
            (std::vector<std::string>{"-- same", "Qel::changeQELmode(): Change request from 3 to 3 (t=0.000).",
                                      "Qel::changeQELmode(): Mode change complete."}));
  // Raised by hand to reach the shutdown branch while the engine is still alive to be examined; it
  // is lowered again before TearDown.
  engine->bShutdownInProgress = true;
  mark(u"-- shutdown");
  engine->changeQELmode(MODE_PAUSED);
  EXPECT_EQ(engine->qelMode, MODE_OK);
  EXPECT_TRUE(probe.steps.empty());
  EXPECT_EQ(linesSince(u"-- shutdown"),
            (std::vector<std::string>{"-- shutdown", "Qel::changeQELmode(): Change request from 3 to 2 (t=0.000).",
                                      "Qel::changeQELmode(): Shutdown in progress -- ignoring."}));
  engine->bShutdownInProgress = false;
}

TEST_F(EngineTest, LosingTheFocusPausesTheEngineAndGainingItResumes) {
  engine->frame(top.get());
  EXPECT_EQ(engine->frameNumber, 1);
  EXPECT_EQ(top->ticks(), 1);
  EXPECT_EQ(top->renders, 1);

  engine->bHasFocus = false;
  // The mode step takes up the whole frame, which is why the counters do not move.
  engine->frame(top.get());
  EXPECT_EQ(engine->qelMode, MODE_PAUSED);
  EXPECT_EQ(top->renders, 1) << "the frame that pauses draws nothing";

  // Measured on the system's clock, because the test's clock does not show how long a paused frame
  // really waits.
  const auto start = std::chrono::steady_clock::now();
  engine->frame(top.get());
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  // The frame number counts ticking frames, so a paused frame that merely draws leaves it alone.
  EXPECT_EQ(engine->frameNumber, 1);
  EXPECT_EQ(top->ticks(), 1);
  EXPECT_EQ(top->renders, 2) << "a paused frame draws without ticking";

  // With this setting a paused frame ticks and counts like a running one, yet the mode remains
  // paused.
  engine->bTickWhilePaused = true;
  engine->frame(top.get());
  EXPECT_EQ(engine->qelMode, MODE_PAUSED);
  EXPECT_EQ(engine->frameNumber, 2);
  EXPECT_EQ(top->ticks(), 2);

  engine->bHasFocus = true;
  // Resuming costs a frame as well: the mode changes here, and the next frame ticks.
  engine->frame(top.get());
  EXPECT_EQ(engine->qelMode, MODE_OK);
  EXPECT_EQ(top->ticks(), 2);
  engine->frame(top.get());
  EXPECT_EQ(top->ticks(), 3);
}

TEST_F(EngineTest, ALostDeviceFreezesTheEngineUntilItCanBeRestored) {
  engine->pQelGraphics->dxDevice->testLoseDevice();
  mark(u"-- lost");
  // The loss is found at the start of the frame and ends it, so the top object is neither ticked
  // nor drawn.
  engine->frame(top.get());
  EXPECT_EQ(engine->qelMode, MODE_FROZEN);
  std::vector<std::string> lines = linesSince(u"-- lost");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "Qel::frame(): OK dxDevice->TestCooperativeLevel() returned D3DERR_DEVICELOST (0x88760868).");
  EXPECT_EQ(lines[2].rfind("Qel::changeQELmode(): Change request from 3 to 1 (t=", 0), 0u);
  EXPECT_EQ(lines.back(), "Qel::changeQELmode(): Mode change complete.");

  // Without the focus the device is not even tested.
  engine->bHasFocus = false;
  mark(u"-- unfocused");
  engine->frame(top.get());
  // The one line is the marker, so the frame logged no test of the device.
  EXPECT_EQ(linesSince(u"-- unfocused").size(), 1u);

  engine->bHasFocus = true;
  mark(u"-- still lost");
  engine->frame(top.get());
  EXPECT_EQ(engine->qelMode, MODE_FROZEN);
  EXPECT_EQ(linesSince(u"-- still lost"),
            (std::vector<std::string>{"-- still lost",
                                      "Qel::frame(): FROZEN dxDevice->TestCooperativeLevel() returned "
                                      "D3DERR_DEVICELOST (0x88760868)."}));

  engine->pQelGraphics->dxDevice->testEndDeviceLoss();
  // The way back takes one frame for each step, from frozen to paused and from paused to running.
  engine->frame(top.get());
  EXPECT_EQ(engine->qelMode, MODE_PAUSED);
  engine->frame(top.get());
  EXPECT_EQ(engine->qelMode, MODE_OK);
  EXPECT_EQ(top->renders, 0) << "every frame so far ended in its mode step";
  EXPECT_EQ(top->ticks(), 0);

  // Lost while paused.
  engine->bHasFocus = false;
  engine->frame(top.get());
  ASSERT_EQ(engine->qelMode, MODE_PAUSED);
  engine->pQelGraphics->dxDevice->testLoseDevice();
  mark(u"-- lost while paused");
  engine->frame(top.get());
  EXPECT_EQ(engine->qelMode, MODE_FROZEN);
  lines = linesSince(u"-- lost while paused");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "Qel::frame(): PAUSED dxDevice->TestCooperativeLevel() returned D3DERR_DEVICELOST (0x88760868).");
}

TEST_F(EngineTest, ARestartRequestFreezesAtTheEndOfAnOkFrameAndWaitsOutAPause) {
  // Raised in MODE_OK: that frame ends frozen, the next restores, the third runs.
  engine->bDeviceRestartRequested = true;
  engine->frame(top.get());
  // The request is looked at after the drawing, so this frame is still complete, unlike one that
  // finds a lost device.
  EXPECT_EQ(top->renders, 1);
  EXPECT_EQ(engine->qelMode, MODE_FROZEN);
  // Freezing uses up the request; were it kept, the engine would freeze again as soon as it ran.
  EXPECT_FALSE(engine->bDeviceRestartRequested);
  engine->frame(top.get());
  EXPECT_EQ(engine->qelMode, MODE_PAUSED);
  engine->frame(top.get());
  EXPECT_EQ(engine->qelMode, MODE_OK);

  // Raised while paused: it stays asked for until the engine runs again.
  engine->bHasFocus = false;
  engine->frame(top.get());
  ASSERT_EQ(engine->qelMode, MODE_PAUSED);
  // Even a paused frame that ticks must leave the request alone, so the setting rules out the
  // missing tick as the reason.
  engine->bTickWhilePaused = true;
  engine->bDeviceRestartRequested = true;
  engine->frame(top.get());
  EXPECT_EQ(engine->qelMode, MODE_PAUSED);
  EXPECT_TRUE(engine->bDeviceRestartRequested);
  engine->bHasFocus = true;
  engine->frame(top.get());
  EXPECT_EQ(engine->qelMode, MODE_OK);
  // The frame that resumes ends in its mode step and does not reach the request; the next full
  // frame does.
  EXPECT_TRUE(engine->bDeviceRestartRequested);
  engine->frame(top.get());
  EXPECT_EQ(engine->qelMode, MODE_FROZEN);
  EXPECT_FALSE(engine->bDeviceRestartRequested);
}

TEST_F(EngineTest, ATypedCharacterIsSeenByOneTickingFrame) {
  QelInput& input = *engine->pQelInput;
  input.typedChar = u'a';
  engine->frame(top.get());
  engine->frame(top.get());
  // The second frame sees 0, because the first cleared the character after its tick.
  EXPECT_EQ(top->typed, (std::vector<char16_t>{u'a', 0}));

  // A frame that ends in its mode step keeps it for the frame after.
  engine->bHasFocus = false;
  input.typedChar = u'b';
  // This frame does nothing but pause the engine, so the character has not yet been offered to any
  // tick.
  engine->frame(top.get());
  EXPECT_EQ(input.typedChar, u'b');
  // A paused frame that does not tick clears it unseen.
  engine->frame(top.get());
  EXPECT_EQ(input.typedChar, 0);
  // Both ticks are from the first half of the test: the character b was dropped without being
  // seen.
  EXPECT_EQ(top->ticks(), 2);
}

TEST_F(EngineTest, WithoutATopObjectTheFrameStillRuns) {
  engine->frame(nullptr);
  engine->frame(nullptr);
  EXPECT_EQ(engine->frameNumber, 2);
  EXPECT_GT(engine->fps, 0.0);
}

TEST_F(EngineTest, TheScreenshotNameHoldsTheTimeAndTheEngineClock) {
  // The name must show the engine's own 3.250 s, not the test clock's 15.75 s.
  FakeClock::advance(3.25);
  const std::string name = toUtf8(engine->getScreenshotPath(u"bmp"));
  const std::string folder = toUtf8(getUserDataFolder());
  ASSERT_EQ(name.rfind(folder, 0), 0u) << name;
  // The date and time are matched by form alone, since the test does not fix them.
  EXPECT_TRUE(std::regex_match(name.substr(folder.size()),
                               std::regex(R"(ZK5 \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d 3\.250\.bmp)")))
      << name;
}

TEST_F(EngineTest, ShutdownWritesTheFrameReportAndTheLanguage) {
  engine->frame(nullptr);
  engine->frame(nullptr);
  // Set by hand to give a known average: 12.3 ms over 2 frames is 6.15 ms, printed with one
  // decimal.
  engine->totalWorkTime = 0.0123;
  engine->defaultLanguage = -1;
  engine.reset();
  const std::vector<std::string> lines = data.logLinesFrom("Qel::~Qel(): Initiating shutdown...");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "Qel::~Qel(): Rendered 2 frames, avg=6.2ms.");
  EXPECT_EQ(lines.back(), "Qel::~Qel(): Done. Clean exit.");
  EXPECT_NE(data.read("ZK5.cfg").find("defaultLanguage=-1\r\n"), std::string::npos);

  // Closed before the first ticking frame: no report.
  build();
  // With no frame counted there is nothing to divide by, so the first shutdown step follows the
  // opening line directly.
  engine.reset();
  const std::vector<std::string> again = data.logLinesFrom("Qel::~Qel(): Initiating shutdown...");
  ASSERT_GE(again.size(), 2u);
  EXPECT_EQ(again[1], "Qel::~Qel(): 1...");
}

TEST_F(EngineTest, WithTheLockOpenTheObjectsStillAliveAreListed) {
  engine.reset();
  writeUserConfig("debugCode=30617\r\n");
  build();
  // The fixture's top object is alive too and would otherwise appear in the list.
  top.reset();
  // Left alive on purpose: a parent with its child, and an orphan whose parent
  // is not in the list.
  QelBase* parent = new QelBase();
  QelBase* child = new QelBase();
  parent->addChild(child);
  child->objectUID = 7;
  QelBase outsider;
  // Taken out of the live list by hand, so that the report cannot find the parent of the object
  // added to it below.
  engine->liveObjects.anchor.removeChild(&outsider.objectListEntry);
  ModeProbe* orphan = new ModeProbe();
  outsider.addChild(orphan);
  engine.reset();

  const std::vector<std::string> lines = data.logLinesFrom("Qel::~Qel(): Objects still allocated");
  // The parent is given by its place in this list, here [0]. The orphan is a ModeProbe but is
  // listed as QelBase, since it has no runtime class of its own.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Qel::~Qel(): Objects still allocated (memory leaks?): 3",
                       "Qel::~Qel():        0. QelBase\t\t\t(uid=-1 --)",
                       "Qel::~Qel():        1. QelBase\t\t\t(uid=7 parent=[0])",
                       "Qel::~Qel():        2. QelBase\t\t\t(uid=-1 parent=***FREED***)",
                       "Qel::~Qel(): Done. Clean exit.",
                   }));
  // The outsider is a local object destroyed at the end of the test, so the orphan is detached
  // before it is deleted.
  outsider.removeChild(orphan);
  delete orphan;
  delete parent;
}

// The pacing wait against a clock that stands still during the wait, so that
// what the wait measures is exact.
TEST_F(EngineTest, ThePacingWaitsForWholeMillisecondsAndNeverMakesUpLateness) {
  QelTimer& timer = engine->frameTimer;
  timer.period = 0.010;
  struct Case {
    double remaining;   // seconds to the deadline when the wait begins
    int minimumWaitMs;  // real time the wait takes at least
  } const cases[] = {{0.0037, 3}, {0.0004, 0}, {-0.002, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remaining);
    const double now = engine->getTime();
    // The deadline is the last stamp plus the period. Setting the stamp to now - 0.010 + 0.0037
    // puts the deadline 3.7 ms ahead, which is waited for as 3 whole milliseconds.
    timer.currentTime = now - timer.period + c.remaining;
    const double before = timer.currentTime;
    const auto start = std::chrono::steady_clock::now();
    timer.wait();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(c.minimumWaitMs));
    EXPECT_LT(waited, std::chrono::milliseconds(900)) << "the timer fired";
    EXPECT_EQ(timer.previousTime, before);
    // The new stamp is the time the wait ended, not the deadline, so a frame that is late does not
    // shorten the one after it.
    EXPECT_EQ(timer.currentTime, now);
    // Accuracy is the time past the deadline: -0.0037 when the wait ends early by that much, and
    // 0.002 when the frame was already 2 ms late.
    EXPECT_NEAR(timer.accuracy, -c.remaining, 1e-12);
  }
}

// On the real clock: frames of 5 ms of work follow one another once a period.
TEST(FramePacing, SixtyFramesASecondWithFiveMillisecondsOfWork) {
  TestDataFolder data;
  Qel engine;
  engine.frameTimer.reset(1.0 / 60.0);
  const int frames = 12;
  double shortest = 1.0, total = 0.0;
  for (int k = 0; k < frames; ++k) {
    // Stands for the frame's work; the wait should fill the rest of the period, about 11.7 ms.
    plat::sleepMs(5);
    engine.frameTimer.wait();
    const double step = engine.frameTimer.currentTime - engine.frameTimer.previousTime;
    shortest = std::min(shortest, step);
    total += step;
  }
  // Truncated to whole milliseconds, a wait ends at most 1 ms early.
  EXPECT_GE(shortest, 1.0 / 60.0 - 0.0011);
  // The upper limit is three periods, and on the mean, so that a busy machine does not fail the
  // test.
  EXPECT_LT(total / frames, 0.050);
}

// The configuration of these lines, read by the engine's reader.
std::unique_ptr<MemoryIniFile> iniOf(const std::string& text) {
  // Builds the configuration in memory, so these cases need neither a data folder nor an engine.
  DataBuffer bytes;
  bytes.allocate(uint32_t(text.size()));
  std::copy(text.begin(), text.end(), bytes.data);
  return std::make_unique<MemoryIniFile>(bytes);
}

// Several rows lack more than one key, which fixes the order of the search: without both bHoliday
// and hq2x the first is named, and without both hq2x and languageMask it is hq2x.
TEST(StaticConfiguration, TheFirstMissingKeyIsTheFirstTheEngineWouldReadAndFail) {
  const std::string full =
      "[Edition]\r\nbHoliday=Yes\r\n[Graphics]\r\nditherDepth=15\r\nhq2x=2\r\n"
      "[Language]\r\nlanguageMask=1,3\r\nsingleLanguage=4\r\n";
  struct Case {
    std::string text;
    const char16_t* missing;  // "section/key"; nullptr: none
  } const cases[] = {
      {full, nullptr},
      {"", u"Language/singleLanguage"},
      {"[Graphics]\r\nditherDepth=0\r\n[Language]\r\nsingleLanguage=0\r\nlanguageMask=1\r\n",
       u"Edition/bHoliday"},
      {"[Edition]\r\nbHoliday=No\r\n[Graphics]\r\nditherDepth=0\r\n[Language]\r\nsingleLanguage=0\r\n",
       u"Graphics/hq2x"},
      // A key in another section is not the one required.
      {"[Edition]\r\nbHoliday=No\r\nhq2x=1\r\n[Graphics]\r\nditherDepth=0\r\n"
       "[Language]\r\nsingleLanguage=0\r\nlanguageMask=1\r\n",
       u"Graphics/hq2x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto config = iniOf(c.text);
    const StaticConfiguration::Key* missing = StaticConfiguration::firstMissingKey(*config);
    if (!c.missing) {
      EXPECT_EQ(missing, nullptr);
      continue;
    }
    // Stops here on null, since the next line reads through the pointer.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(UString(missing->section) + u"/" + missing->name, c.missing);
    // Asking does not add the section it looked for.
    EXPECT_EQ(iniOf(c.text)->sections.size(), config->sections.size());
  }

  // The complete text gives every value a setting that can be told from the others, and the
  // language mask stays the text it was, comma included.
  const auto config = iniOf(full);
  const StaticConfiguration values(*config);
  EXPECT_EQ(values.singleLanguage, 4);
  EXPECT_TRUE(values.bHoliday);
  EXPECT_EQ(values.ditherDepth, 15);
  EXPECT_EQ(values.hq2x, 2);
  EXPECT_EQ(values.languageMask, u"1,3");
}

} // namespace

}  // namespace QelTest

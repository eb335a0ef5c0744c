/*
 * Runs a probe program that fails on purpose, in a way chosen by its mode argument, and judges it
 * from outside: by exit status or signal, standard error and the files left in its data folder.
 * Errors the program reports itself end in exit status 255 with "Forced exit." in the log. Fatal
 * signals end the process by that same signal and leave a dump, with a copy of the log if there is
 * one. The child runs to its end inside run(), so its files are examined only afterwards.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "plat/Process.h"
#include "support/TempFolder.h"

namespace CrashTest {

namespace fs = std::filesystem;

namespace {

// Runs the crash probe (tests/helpers/crashprobe.cpp) with its own data folder,
// headless, so that the message box goes to standard error.
class CrashTest : public ::testing::Test {
 protected:
  // The child gets root as its XDG_DATA_HOME, which is why folder() can tell where its files will
  // be.
  plat::ProcessResult run(const char* mode) {
    // The sanitizers would take the fatal signals before the program's own handler.
    return plat::runProcess(ZK5_CRASHPROBE, {mode},
                            {{"XDG_DATA_HOME", root.path()},
                             {"ZK5_HEADLESS", "1"},
                             {"ASAN_OPTIONS", "handle_segv=0:handle_sigbus=0:handle_sigill=0:handle_sigfpe=0:"
                                              "handle_abort=0"}});
  }

  std::string folder() const { return root.path() + "/Kolvenor studios/ZK5/5.00vkr/"; }
  bool exists(const char* name) const { return fs::exists(folder() + name); }
  // A missing file reads as an empty string, so two missing files would compare equal; the callers
  // therefore also check what the text contains.
  std::string read(const char* name) const {
    std::ifstream in(folder() + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // The text of the last line, without its gap column and CR LF.
  static std::string lastLine(const std::string& log) {
    EXPECT_TRUE(log.size() >= 2 && log.compare(log.size() - 2, 2, "\r\n") == 0);
    const size_t end = log.size() - 2;
    // Searching back from end - 1 skips the closing CR LF and finds the one before the last line.
    // For "a\r\n\tb\r\n" end is 5, the match is at 1 and the line starts at 3.
    const size_t start = log.rfind("\r\n", end - 1) + 2;
    const std::string line = log.substr(start, end - start);
    // The tab itself stays in the result, so expected texts begin with one.
    return line.substr(line.find('\t'));
  }
  static size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // Moving on by one character counts overlapping matches too: "aa" occurs twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  // A member of the fixture, so each test starts with a new folder, but the runs within one test
  // share it.
  TempFolder root;
};

TEST_F(CrashTest, FailedCheckShowsTheStatementAndExitsWith255) {
  struct Case {
    const char* mode;
    const char* error;  // an assertion's text, or the failed result's description
    const char* statement;
    const char* function;
  } const cases[] = {
      {"assert", "Assertion failed.", "1 + 1 == 3", "Checks::failStatement"},
      {"result", "DIERR_NOTACQUIRED (0x8007000c)", "device->Acquire()", "Checks::failResult"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const plat::ProcessResult r = run(c.mode);
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(r.exited) << "signal " << r.signal << "\n" << r.errorOutput;
    EXPECT_EQ(r.exitStatus, 255);

    // The probe first prints "line N", the line of its failing statement. Skipping the five
    // characters of "line " leaves the number, and stoi stops at the line break, so the test needs
    // no fixed line number of the probe's source.
    const int line = std::stoi(r.errorOutput.substr(5));
    const std::string message = std::string("Error: ") + c.error + "\n Statement: " + c.statement +
                                "\n Function: " + c.function + "()\n File: crashprobe.cpp\n Line: " +
                                std::to_string(line);
    // The whole output is compared, so the probe may print nothing else, and the message may
    // appear only once.
    EXPECT_EQ(r.errorOutput, "line " + std::to_string(line) + "\nError\n" + message + "\n");

    const std::string log = read("ZK5.log");
    // Equal down to the last line, so the copy has to include the "Forced exit." entry as well.
    EXPECT_EQ(read("crash.ZK5.log"), log);
    EXPECT_NE(log.find("\tErrorManager::error(): " + message + "\r\n"), std::string::npos) << log;
    EXPECT_EQ(lastLine(log), "\tErrorManager::error(): Forced exit.");
    // An error that the program reports itself leaves no dump; that is kept for fatal signals.
    EXPECT_FALSE(exists("crash.ZK5.mdmp"));
  }
}

TEST_F(CrashTest, FatalErrorRunsItsStepsInOrder) {
  const plat::ProcessResult r = run("fatal");
  ASSERT_TRUE(r.exited) << r.errorOutput;
  EXPECT_EQ(r.exitStatus, 255);
  const std::string message = "Error: Could not find resource 'ship'.\n Function: Checks::failMessage()\n"
                              " File: crashprobe.cpp\n Line: ";
  // rfind with position 0 can match only at the start, so this is a prefix test. The prefix stops
  // before the line number, which is not known here.
  EXPECT_EQ(r.errorOutput.rfind("[shutdown]\n[before box]\nError\n" + message, 0), 0u) << r.errorOutput;

  const std::string log = read("crash.ZK5.log");
  const size_t error = log.find("\tErrorManager::error(): " + message);
  const size_t shutdown = log.find("\tChecks::markShutdown(): shutdown flag set\r\n");
  const size_t box = log.find("\tChecks::beforeMessageBox(): screenshot saved\r\n");
  const size_t forced = log.find("\tErrorManager::error(): Forced exit.\r\n");
  ASSERT_NE(error, std::string::npos) << log;
  // find() gives npos, the largest size_t, for a missing entry. A missing shutdown or box entry
  // thus fails the comparison that follows it, but a missing last entry would pass as the
  // greatest, hence the separate check of forced.
  EXPECT_LT(error, shutdown);
  EXPECT_LT(shutdown, box);
  EXPECT_LT(box, forced);
  EXPECT_NE(forced, std::string::npos);
}

TEST_F(CrashTest, AFatalErrorSavesTheCrashPictureAndLeavesFullScreenBeforeTheBox) {
  const plat::ProcessResult r = run("graphics");
  ASSERT_TRUE(r.exited) << r.errorOutput;
  EXPECT_EQ(r.exitStatus, 255);
  EXPECT_NE(r.errorOutput.find("Error\nError: Could not find resource 'ship'."), std::string::npos) << r.errorOutput;
  const std::string picture = read("crash.ZK5.jpg");
  // A JPEG file begins with the bytes FF D8 FF.
  EXPECT_EQ(picture.rfind("\xFF\xD8\xFF", 0), 0u) << "a JPEG picture";

  const std::string log = read("crash.ZK5.log");
  const size_t error = log.find("\tErrorManager::error(): Error: Could not find resource 'ship'.");
  // The search starts at the error entry, so that a mode change logged earlier in the run cannot
  // match. The switch to windowed mode and the device reset must both come after the error and
  // before the forced exit.
  const size_t windowed = log.find("\tQelGraphics::calcClosestMatchParameters(): Requested mode 1920x1080, windowed", error);
  const size_t reset = log.find("\tQelGraphics::restorePresentation(): dxDevice->Reset() returned S_OK.\r\n", error);
  const size_t forced = log.find("\tErrorManager::error(): Forced exit.\r\n");
  ASSERT_NE(error, std::string::npos) << log;
  EXPECT_NE(windowed, std::string::npos) << log;
  EXPECT_LT(windowed, reset);
  EXPECT_LT(reset, forced);
  EXPECT_NE(forced, std::string::npos);
}

TEST_F(CrashTest, FailureInsideTheErrorPathDoesNotRepeatIt) {
  const plat::ProcessResult r = run("nested");
  ASSERT_TRUE(r.exited) << r.errorOutput;
  EXPECT_EQ(r.exitStatus, 255);
  // The failing step ran once, and the user saw the first message once.
  EXPECT_EQ(count(r.errorOutput, "[before box]"), 1u) << r.errorOutput;
  // With its line break this matches the title of the box but not a message, which goes on with
  // "Error: ". The second failure is therefore logged without a box of its own.
  EXPECT_EQ(count(r.errorOutput, "Error\n"), 1u) << r.errorOutput;
  EXPECT_NE(r.errorOutput.find("Error\nError: Could not find resource 'ship'."), std::string::npos) << r.errorOutput;

  const std::string log = read("crash.ZK5.log");
  const size_t first = log.find("ErrorManager::error(): Error: Could not find resource 'ship'.");
  const size_t second = log.find("ErrorManager::error(): Error: Screenshot failed.");
  EXPECT_NE(first, std::string::npos) << log;
  EXPECT_NE(second, std::string::npos) << log;
  EXPECT_LT(first, second);
  EXPECT_EQ(count(log, "Forced exit."), 1u);
  EXPECT_EQ(lastLine(log), "\tErrorManager::error(): Forced exit.");
}

TEST_F(CrashTest, FatalSignalsLeaveDumpAndLogCopy) {
  const struct {
    const char* mode;
    int signal;
    const char* signalLine;
    // Whether the probe has a log to copy; without one the dump is still expected.
    bool withLog;
  } cases[] = {
      {"segv", SIGSEGV, "Signal: 11 (SIGSEGV)\n", true},
      {"overflow", SIGSEGV, "Signal: 11 (SIGSEGV)\n", true},  // needs the alternate stack
      {"abort", SIGABRT, "Signal: 6 (SIGABRT)\n", true},
      {"segv-nolog", SIGSEGV, "Signal: 11 (SIGSEGV)\n", false},
      {"console", SIGSEGV, "Signal: 11 (SIGSEGV)\n", true},  // the console's crash2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // A dump or log copy left by the previous mode would satisfy or spoil the checks of this one.
    fs::remove_all(root.path() + "/Kolvenor studios");
    const plat::ProcessResult r = run(c.mode);
    ASSERT_TRUE(r.started);
    // The process has to die by the signal itself, so after writing the dump the handler must not
    // end it with a normal exit.
    EXPECT_FALSE(r.exited) << "status " << r.exitStatus << "\n" << r.errorOutput;
    EXPECT_EQ(r.signal, c.signal) << r.errorOutput;

    const std::string dump = read("crash.ZK5.mdmp");
    EXPECT_EQ(dump.rfind(std::string("Crash dump\n") + c.signalLine, 0), 0u) << dump.substr(0, 200);
    for (const char* part : {"\nFault address: 0x", "\nThread: ", "\nBacktrace:\n", "\nMemory map:\n", "crashprobe"})
      EXPECT_NE(dump.find(part), std::string::npos) << part;

    EXPECT_EQ(exists("crash.ZK5.log"), c.withLog);
    if (c.withLog) {
      const std::string log = read("ZK5.log");
      EXPECT_EQ(read("crash.ZK5.log"), log);
      // The probe's own entry is the last one: it reached the file before the crash, and the
      // handler adds nothing after it.
      EXPECT_EQ(lastLine(log), std::string("\tmain(): probe ") + c.mode);
    }
  }
}

TEST_F(CrashTest, NoLogCopyWithoutDump) {
  // A folder under the dump's name makes opening the file for writing fail. This also creates the
  // parent folders, as the probe has not run yet.
  fs::create_directories(folder() + "crash.ZK5.mdmp");  // the dump cannot be created
  const plat::ProcessResult r = run("segv");
  // The failed dump must not change how the process ends.
  EXPECT_EQ(r.signal, SIGSEGV) << r.errorOutput;
  EXPECT_FALSE(exists("crash.ZK5.log"));
  // The log itself is there, so the copy is missing because of the dump and not for want of a
  // source.
  EXPECT_TRUE(exists("ZK5.log"));
}

} // namespace

}  // namespace CrashTest

// The shared first run as a test that starts from it receives it: a complete
// folder's home is copied whole, the owner-only data folder staying so, with
// the log's path made the copy's; the result comes back field by field, its
// error output byte for byte. A folder that is not complete gives nothing and
// copies nothing. Starting the folder afresh takes an earlier run's home and
// nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/SharedFirstRun.h"
#include "e2e/Zk5Run.h"
#include "support/TempFolder.h"

namespace SharedFirstRunCopyTest {

namespace {

using namespace e2e;
using namespace std::string_literals;

class SharedFirstRunCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(home() + "/earlier-run.txt", "an earlier run");
    writeFile(shared.path() + "/kept.txt", "not the fixture's");
    SharedFirstRun::clear(shared.path());
    fs::create_directories(data(home()));
    fs::permissions(data(home()), fs::perms::owner_all);
  }
  std::string home() const { return SharedFirstRun::home(shared.path()); }
  static std::string data(const std::string& home) { return SharedFirstRun::dataFolder(home); }
  // The log as the program writes it in a run whose home is `home`.
  static std::string logOf(const std::string& home) {
    return "\xEF\xBB\xBF\tLog file: " + data(home) + "ZK5.log\r\n\tCurrent directory: /bin\r\n+10\tWave is now 1\r\n";
  }
  static std::vector<std::string> filesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder shared, to;
};

TEST_F(SharedFirstRunCopy, ACompleteFolderIsCopiedWholeWithTheLogsPathMadeTheCopysAndItsResult) {
  const std::string record = "\x01\x00\xFF record\n"s;
  writeFile(home() + "/first-run-script.txt", "5 key down 0x39\n");
  writeFile(data(home()) + "ZK5.log", logOf(home()));
  writeFile(data(home()) + "ZK5.pro", record);
  writeFile(data(home()) + "ZK5 2000-01-01 00.00.36 36.490.bmp", "BM");
  plat::ProcessResult flown;
  flown.started = true;
  flown.exited = false;
  flown.exitStatus = 3;
  flown.signal = 6;
  flown.errorOutput = "7 0 1\nwarning\r\n\0end"s;
  SharedFirstRun::complete(shared.path(), flown);

  const std::optional<plat::ProcessResult> copied = SharedFirstRun::copyInto(shared.path(), to.path());
  ASSERT_TRUE(copied.has_value());
  EXPECT_EQ(copied->started, flown.started);
  EXPECT_EQ(copied->exited, flown.exited);
  EXPECT_EQ(copied->exitStatus, flown.exitStatus);
  EXPECT_EQ(copied->signal, flown.signal);
  EXPECT_EQ(copied->errorOutput, flown.errorOutput);

  EXPECT_EQ(filesOf(to.path()), filesOf(home()));
  EXPECT_FALSE(fs::exists(to.path() + "/earlier-run.txt"));
  EXPECT_TRUE(fs::exists(shared.path() + "/kept.txt"));
  EXPECT_EQ(readFile(to.path() + "/first-run-script.txt"), "5 key down 0x39\n");
  EXPECT_EQ(readFile(data(to.path()) + "ZK5.log"), logOf(to.path()));
  EXPECT_EQ(readFile(data(to.path()) + "ZK5.pro"), record);
  EXPECT_EQ(fs::status(data(to.path())).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(readFile(data(home()) + "ZK5.log"), logOf(home())) << "the shared folder stays as it was";
}

TEST_F(SharedFirstRunCopy, AFolderWithoutAWholeResultGivesNothing) {
  writeFile(data(home()) + "ZK5.log", logOf(home()));
  const struct {
    const char* what;
    std::optional<std::string> result;
  } cases[] = {{"no result", std::nullopt}, {"numbers cut short", "1 1 0"}, {"no end of line", "1 1 0 0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(shared.path() + "/result");
    if (c.result) writeFile(shared.path() + "/result", *c.result);
    EXPECT_FALSE(SharedFirstRun::copyInto(shared.path(), to.path()).has_value());
    EXPECT_TRUE(fs::is_empty(to.path()));
  }
}

} // namespace

}  // namespace SharedFirstRunCopyTest

// The setup of the CTest fixture that the tests starting from the first run
// require: the first run flown once into the folder CTest names, checked for
// what they start from (a clean exit and wave 0 won), then marked complete
// with its result, which e2e::flyFirstRun hands them with a copy of the folder.
// Run by hand, without the folder, it has nothing to do: each of them flies
// its own first run.
#include <gtest/gtest.h>

#include <string>

#include "e2e/FirstRun.h"
#include "e2e/SharedFirstRun.h"
#include "e2e/Zk5Run.h"

namespace SharedFirstRunTest {

namespace {

using namespace e2e;

TEST(SharedFirstRun, FliesWaveZeroOnceForTheRunsThatContinueIt) {
  const std::string folder = SharedFirstRun::folder();
  if (folder.empty()) GTEST_SKIP() << SharedFirstRun::kVariable << " is not set: the runs that continue it fly their own";
  SharedFirstRun::clear(folder);
  const std::string home = SharedFirstRun::home(folder);
  const plat::ProcessResult result = runWaveZeroScript(home, false);
  ASSERT_TRUE(result.exited) << result.errorOutput;
  ASSERT_EQ(result.exitStatus, 0) << result.errorOutput;
  expectWaveZeroWon(logLines(readFile(SharedFirstRun::dataFolder(home) + "ZK5.log")));
  // Only a run that shows both is handed on.
  if (!HasFailure()) SharedFirstRun::complete(folder, result);
}

} // namespace

}  // namespace SharedFirstRunTest

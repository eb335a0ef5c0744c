// Whole runs of the game executable, headless, in a data folder of their own.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "plat/Process.h"
#include "support/TempFolder.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Startup, LogsTheClassRegistryAndExitsCleanly) {
  TempFolder data;
  plat::ProcessResult run =
      plat::runProcess(ZK5_EXE_PATH, {"-safe"}, {{"XDG_DATA_HOME", data.path()}, {"ZK5_HEADLESS", "1"}});
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.exited) << run.errorOutput;
  EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
  const std::string log = readFile(data.path() + "/Kolvenor studios/ZK5/5.00vkr/ZK5.log");
  EXPECT_EQ(log.rfind("\xEF\xBB\xBF\tApplication: ZK5 v5.00vkr.b \r\n", 0), 0u) << log;
  EXPECT_NE(log.find("Command-line parameter: [-safe]\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("main(): 1063 classes registered.\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("main(): Done. Clean exit.\r\n"), std::string::npos) << log;
}

} // namespace

/*
 * Checks the system helpers against the real process: its environment, files, current folder and
 * clock. Tests that need a certain environment set it through ScopedEnv objects and then call the
 * helper. They expect different answers for different settings within one process, so a helper
 * that cached its first answer would fail. The current folder and the command-line parameters
 * belong to the whole process, so the tests that change them put them back or clear them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/FileNames.h"
#include "base/SystemUtils.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TestUtf.h"

namespace SystemUtilsTest {

namespace fs = std::filesystem;

namespace {

TEST(SystemUtils, VersionAndPlatform) {
  EXPECT_EQ(getVersionString(), u"ZK5 v5.00vkr.b ");
  EXPECT_EQ(getPlatformName(), u"WIN");
  EXPECT_EQ(getProductFileStem(), u"ZK5");
  EXPECT_EQ(getUserConfigFileName(), u"ZK5.cfg");
  EXPECT_EQ(getStaticConfigFileName(), u"ZK5.cfg.static");
  EXPECT_EQ(getCrashNetLogFileName(), u"crash.ZK5.net");
}

TEST(SystemUtils, DataFolderIsCreatedPerUserWithOwnerOnlyAccess) {
  TempFolder root;
  ScopedEnv xdg("XDG_DATA_HOME", root.path().c_str());
  const UString expected = fromUtf8(root.path()) + u"/Kolvenor studios/ZK5/5.00vkr/";
  EXPECT_EQ(getUserDataFolder(), expected);
  // Each level is checked, because a recursive create that set the rights only on the last folder
  // would leave its parents with whatever the umask allows.
  for (const char* level : {"/Kolvenor studios", "/Kolvenor studios/ZK5", "/Kolvenor studios/ZK5/5.00vkr"}) {
    fs::path p = root.path() + level;
    ASSERT_TRUE(fs::is_directory(p)) << p;
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_all) << p;
  }
  EXPECT_EQ(getCrashNetLogPath(), expected + u"crash.ZK5.net");

  // An existing level keeps its rights.
  fs::permissions(root.path() + "/Kolvenor studios/ZK5", fs::perms::owner_all | fs::perms::group_read);
  // The middle folder now has 0740 instead of 0700, so a second call that set the rights again
  // would show.
  EXPECT_EQ(getUserDataFolder(), expected);
  EXPECT_EQ(fs::status(root.path() + "/Kolvenor studios/ZK5").permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read);
}

TEST(SystemUtils, DataFolderFallsBackToHomeAndThenToTheCurrentFolder) {
  TempFolder home;
  {
    // A relative XDG_DATA_HOME counts as unset, as the XDG specification asks, so the path comes
    // from HOME plus /.local/share.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    ScopedEnv h("HOME", home.path().c_str());
    EXPECT_EQ(getUserDataFolder(), fromUtf8(home.path()) + u"/.local/share/Kolvenor studios/ZK5/5.00vkr/");
  }
  TempFolder cwd;
  fs::path saved = fs::current_path();
  fs::current_path(cwd.path());
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv h("HOME", "");
    // With neither variable, the password database may still name a home; only
    // when it gives none does "." stand in.
    UString root = getCommonAppDataFolder();
    // Where the password database names a home, getUserDataFolder() is not called, so the test
    // makes no folders in a real home.
    if (root == u".") {
      EXPECT_EQ(getUserDataFolder(), u"./Kolvenor studios/ZK5/5.00vkr/");
      EXPECT_TRUE(fs::is_directory(cwd.path() + "/Kolvenor studios/ZK5/5.00vkr"));
    }
  }
  fs::current_path(saved);
}

TEST(SystemUtils, FoldersAndFiles) {
  const UString exe = getExecutableFolder();
  EXPECT_FALSE(exe.empty());
  EXPECT_NE(exe.back(), u'/');
  EXPECT_EQ(getProgramFolder(), exe + u"/");
  EXPECT_EQ(getCurrentFolder(), fromUtf8(fs::current_path().string()));

  TempFolder dir;
  const std::string src = dir.path() + "/a.txt", dst = dir.path() + "/b.txt";
  EXPECT_FALSE(fileExists(fromUtf8(src)));
  std::ofstream(src, std::ios::binary) << "hello";
  // The target holds 22 bytes against the source's 5, so a copy that did not truncate would leave
  // the old tail after "hello".
  std::ofstream(dst, std::ios::binary) << "old and longer content";
  EXPECT_TRUE(fileExists(fromUtf8(src)));
  EXPECT_FALSE(fileExists(fromUtf8(dir.path()))) << "a folder is not a readable file";
  copyFile(fromUtf8(src), fromUtf8(dst));
  std::ifstream in(dst, std::ios::binary);
  std::string copied((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(copied, "hello");
}

TEST(SystemUtils, CommandLineParametersMatchExactly) {
  setCommandLineParameters({u"-SAFE", u"x"});
  EXPECT_FALSE(hasCommandLineParameter(u"-safe"));
  EXPECT_TRUE(hasCommandLineParameter(u"-SAFE"));
  setCommandLineParameters({});
}

TEST(SystemUtils, TimestampsAreUtc) {
  EXPECT_EQ(formatTimestamp(0), u"1970-01-01 00.00.00");
  // 16394 days of 86400 seconds leave 47109 seconds, which is 13 h 5 min 9 s; a conversion to
  // local time would shift this.
  EXPECT_EQ(formatTimestamp(1416488709), u"2014-11-20 13.05.09");
}

TEST(SystemUtils, LanguageCodeFromTheLocale) {
  // LC_ALL goes before LC_MESSAGES, and that before LANG. The code is the part before the
  // underscore, and "C" or no variable at all gives an empty one.
  const struct {
    const char* all;
    const char* messages;
    const char* lang;
    UString code;
  } cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", u"de"},
      {nullptr, "fr_FR", "de_DE.UTF-8", u"fr"},
      {"pl_PL.UTF-8", "fr_FR", "de_DE", u"pl"},
      {nullptr, nullptr, "C", u""},
      {nullptr, nullptr, nullptr, u""},
  };
  for (const auto& c : cases) {
    ScopedEnv a("LC_ALL", c.all), m("LC_MESSAGES", c.messages), l("LANG", c.lang);
    EXPECT_EQ(getSystemLanguageCode(), c.code);
  }
}

TEST(SystemUtils, SleepWaitsAtLeastThatLong) {
  // The steady clock ignores changes of the system time. There is no upper limit, since the
  // scheduler may wake the thread late.
  const auto start = std::chrono::steady_clock::now();
  sleepMs(20);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

} // namespace

}  // namespace SystemUtilsTest

/*
 * Checks that SDL and the font libraries enter the process only when a call needs them, and that
 * SharedLibrary reports what it cannot find. The first two tests compare the process's memory map
 * before and after calls into plat, so they depend on what ran earlier in the process and skip if
 * the library is already mapped.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "plat/App.h"
#include "plat/Audio.h"
#include "plat/GdiFont.h"
#include "posix/SharedLibrary.h"
#include "support/ScopedEnv.h"

namespace SharedLibraryTest {

using namespace plat;

namespace {

// Whether a library whose file name starts with NAME is mapped into this process.
bool isMapped(const std::string& name) {
  // The map is read afresh on each call, so a library loaded in between shows up. The slash ties
  // the name to the start of a path component.
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find("/" + name) != std::string::npos) return true;
  }
  return false;
}

} // namespace

TEST(SystemLibraries, SdlIsMappedOnlyOnceASoundDeviceOrWindowAsksForIt) {
  // CTest runs every test in a process of its own; run together with the other
  // platform tests, an earlier one may have opened SDL already.
  if (isMapped("libSDL2")) GTEST_SKIP() << "an earlier test of this process opened SDL";
  {
    // These overrides live only to the end of the inner block; the second half of the test sets up
    // its own environment.
    ScopedEnv headless("ZK5_HEADLESS", "1");
    ScopedEnv noScript("ZK5_SCRIPT", nullptr);
    ScopedEnv noLimit("ZK5_MAX_FRAMES", nullptr);
    ASSERT_TRUE(createAppWindow("Test window", 50, 50, 100, 100)) << appWindowError();
    beginAppFrame();
    pumpAppEvents();
    destroyAppWindow();
    AudioDeviceInfo info;
    EXPECT_TRUE(audioGetDeviceInfo(0, info));
    EXPECT_FALSE(isMapped("libSDL2")) << "a headless window and the silent device need no SDL";
  }
  ScopedEnv headless("ZK5_HEADLESS", nullptr);
  // The dummy driver needs no sound hardware. It has to be chosen before device 1 is queried, the
  // call expected to bring SDL in.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioDeviceInfo info;
  ASSERT_TRUE(audioGetDeviceInfo(1, info)) << "SDL's dummy audio driver did not start";
  EXPECT_EQ(info.driver, "dummy");
  EXPECT_TRUE(isMapped("libSDL2"));
}

TEST(SystemLibraries, TheFontLibrariesAreMappedOnlyOnceAFontIsMade) {
  if (isMapped("libfreetype")) GTEST_SKIP() << "an earlier test of this process made a font";
  EXPECT_FALSE(isMapped("libfontconfig"));
  ASSERT_NE(createGdiFont(u"Arial", 20), nullptr);
  EXPECT_TRUE(isMapped("libfontconfig"));
  EXPECT_TRUE(isMapped("libfreetype"));
}

TEST(SystemLibraries, AMissingLibraryOrFunctionIsReportedAsTheProgramLoaderDoes) {
  SharedLibrary missing("libzk5-no-such-library.so.1");
  EXPECT_FALSE(missing.isOpen());
  EXPECT_NE(missing.error().find("libzk5-no-such-library.so.1"), std::string::npos) << missing.error();
  EXPECT_EQ(missing.symbol("anything"), nullptr);
  // EXPECT_EXIT runs the call in a child process, so the exit with 127 does not end the test run.
  // The text is a regular expression matched against stderr, hence the escaped dots.
  EXPECT_EXIT(missing.failStart(), ::testing::ExitedWithCode(127),
              "error while loading shared libraries: libzk5-no-such-library\\.so\\.1");

  SharedLibrary c("libc.so.6");
  ASSERT_TRUE(c.isOpen()) << c.error();
  EXPECT_NE(c.symbol("getpid"), nullptr);
  EXPECT_EQ(c.symbol("zk5NoSuchFunction"), nullptr);
  EXPECT_NE(c.error().find("zk5NoSuchFunction"), std::string::npos) << c.error();
}

}  // namespace SharedLibraryTest

/*
 * Checks the texts that error reports are built from: names for result codes, names of the crash
 * files and short function names cut from full signatures. The functions are called directly with
 * fixed input, with no device or window set up first. Result codes are checked twice, by exact
 * text for chosen values and then by name for a list of device failures.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "plat/Gfx.h"
#include "plat/Input.h"
#include "plat/ResultNames.h"
#include "support/TestUtf.h"

namespace ErrorManagerTest {

namespace {

TEST(ErrorManager, DescribeHResult) {
  struct Case {
    // Unsigned, since failure codes have the top bit set and do not fit in int32_t; the loop casts
    // them for the call.
    uint32_t code;
    UString expected;
  } const cases[] = {
      {0x00000000, u"S_OK"},
      {0x00000001, u"S_OK"},
      {0x7FFFFFFF, u"S_OK"},
      {0x88760868, u"D3DERR_DEVICELOST (0x88760868)"},
      {0x88760869, u"D3DERR_DEVICENOTRESET (0x88760869)"},
      {0x8876086C, u"D3DERR_INVALIDCALL (0x8876086c)"},
      {0x8876017C, u"D3DERR_OUTOFVIDEOMEMORY (0x8876017c)"},
      {0x80004005, u"E_FAIL (0x80004005)"},
      {0x8007000E, u"E_OUTOFMEMORY (0x8007000e)"},
      {0x8007001E, u"DIERR_INPUTLOST (0x8007001e)"},
      {0x80001234, u"Unknown (0x80001234)"},
      {0x80000000, u"Unknown (0x80000000)"},
  };
  // Any code with the top bit clear reads S_OK, even 0x7FFFFFFF. Failures get a name and eight
  // lower-case hex digits, and an unlisted one keeps its number after "Unknown".
  for (const Case& c : cases)
    EXPECT_EQ(ErrorManager::describeHResult(int32_t(c.code)), c.expected) << std::hex << c.code;
}

// Every failure code that the drawing device and the input devices declare is
// logged by its name.
TEST(ErrorManager, DescribesEveryFailureCodeOfTheDevices) {
  using namespace plat;
  // The list is kept by hand: a new device code is not covered until it is added here.
  const int32_t codes[] = {GFXERR_WRONGTEXTUREFORMAT,      GFXERR_UNSUPPORTEDCOLOROPERATION,
                           GFXERR_UNSUPPORTEDCOLORARG,     GFXERR_UNSUPPORTEDALPHAOPERATION,
                           GFXERR_UNSUPPORTEDALPHAARG,     GFXERR_CONFLICTINGRENDERSTATE,
                           GFXERR_UNSUPPORTEDTEXTUREFILTER, GFXERR_DEVICELOST,
                           GFXERR_DEVICENOTRESET,          GFXERR_NOTAVAILABLE,
                           GFXERR_INVALIDCALL,             GFXERR_OUTOFVIDEOMEMORY,
                           GFXERR_OUTOFMEMORY,             InputResult::NotAcquired,
                           InputResult::InputLost,         InputResult::OtherAppHasPrio,
                           InputResult::InvalidParam,      InputResult::DeviceNotReg};
  for (const int32_t code : codes) {
    const UString text = ErrorManager::describeHResult(code);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with "Unknown".
    EXPECT_EQ(text.rfind(u"Unknown", 0), UString::npos) << toUtf8(text);
    // Two lookups name the same codes and must agree.
    EXPECT_STREQ(gfxResultName(code), hresultName(code)) << std::hex << code;
  }
  // These input codes share their values with general system errors and are logged under the
  // general names.
  EXPECT_EQ(ErrorManager::describeHResult(InputResult::OtherAppHasPrio), u"E_ACCESSDENIED (0x80070005)");
  EXPECT_EQ(ErrorManager::describeHResult(InputResult::InvalidParam), u"E_INVALIDARG (0x80070057)");
}

TEST(ErrorManager, CrashFileNames) {
  EXPECT_EQ(getCrashScreenshotFileName(), u"crash.ZK5.jpg");
  EXPECT_EQ(getCrashDumpFileName(), u"crash.ZK5.mdmp");
  EXPECT_EQ(getCrashLogFileName(), u"crash.ZK5.log");
}

TEST(ErrorManager, QualifiedFunctionName) {
  EXPECT_EQ(qualifiedFunctionName("void ResourceManager::addResource(const UString&)"),
            u"ResourceManager::addResource");
  EXPECT_EQ(qualifiedFunctionName("ErrorManager::ErrorManager()"), u"ErrorManager::ErrorManager");
  // Both spellings of an unnamed namespace are dropped along with the return type.
  EXPECT_EQ(qualifiedFunctionName("static void {anonymous}::Checks::run()"), u"Checks::run");
  EXPECT_EQ(qualifiedFunctionName("void (anonymous namespace)::Checks::run()"), u"Checks::run");
  // Spaces and commas inside template brackets must not split the name, while the return type,
  // which has brackets too, must go.
  EXPECT_EQ(qualifiedFunctionName("std::map<int, int> Map<A, B>::find(int) const"), u"Map<A, B>::find");
}

} // namespace

}  // namespace ErrorManagerTest

/*
 * Puts UString paths and texts in front of the platform layer, whose strings are UTF-8: arguments
 * pass through toUtf8 and results through fromUtf8. The folder functions build on one another,
 * from the data root to the finished data folder. The command-line parameters are kept between
 * calls and have to be set before they are queried.
 */
#include "base/SystemUtils.h"

#include "base/Format.h"
#include "base/StringUtils.h"
#include "plat/Clock.h"
#include "plat/System.h"

namespace {
constexpr char16_t kProductCode[] = u"ZK5";
constexpr char16_t kVersion[] = u"5.00vkr";
constexpr char16_t kBuildLetter[] = u"b";

std::vector<UString>& parameterList() {
  // Built on first use, so it can be reached at any point of start-up; it is empty until
  // parameters are set.
  static std::vector<UString> list;
  return list;
}
} // namespace

UString getPlatformName() { return u"WIN"; }

UString getVersionString() {
  return formatString(u"%s v%s.%s %s", kProductCode, kVersion, kBuildLetter, u"");
}

UString getCommonAppDataFolder() {
  std::string root = plat::userDataRoot();
  // The fallback makes the data folder relative to the working folder.
  return root.empty() ? UString(u".") : fromUtf8(root);
}

UString getUserDataFolder() {
  UString path = getCommonAppDataFolder();
  for (const char16_t* level : {u"/Kolvenor studios", u"/ZK5", u"/5.00vkr"}) {
    path += level;
    // The path grows level by level, so each parent is requested before its child, again on every
    // call.
    createFolderForUsers(path);
  }
  return path + u"/";
}

UString getExecutableFolder() {
  UString path = fromUtf8(plat::executablePath());
  size_t cut = path.rfind(u'/');
  return cut == UString::npos ? path : path.substr(0, cut);
}

UString getProgramFolder() { return getExecutableFolder() + u"/"; }

UString getCurrentFolder() {
  std::string folder;
  if (!plat::currentFolder(folder, 1023)) return u"Unknown";
  return fromUtf8(folder);
}

bool fileExists(const UString& path) { return plat::fileReadable(toUtf8(path)); }

void copyFile(const UString& from, const UString& to) { plat::copyFile(toUtf8(from), toUtf8(to)); }

void createFolderForUsers(const UString& path) { plat::createPrivateFolder(toUtf8(path)); }

UString getSystemLanguageCode() { return fromUtf8(plat::localeLanguageCode()); }

void setCommandLineParameters(const std::vector<UString>& parameters) { parameterList() = parameters; }

const std::vector<UString>& getCommandLineParameters() { return parameterList(); }

bool hasCommandLineParameter(const UString& text) {
  for (const UString& p : parameterList())
    if (p == text) return true;
  return false;
}

void sleepMs(uint32_t milliseconds) { plat::sleepMs(milliseconds); }

UString formatTimestamp(int64_t secondsSinceEpoch) {
  return fromUtf8(plat::formatUtcTime(secondsSinceEpoch, "%Y-%m-%d %H.%M.%S"));
}

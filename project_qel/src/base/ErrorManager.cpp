#include "base/ErrorManager.h"

#include <cstdlib>

#include "base/FileNames.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "plat/App.h"
#include "plat/Crash.h"

namespace {

ErrorManager::Hook g_shutdownHook = nullptr;
ErrorManager::Hook g_beforeMessageBoxHook = nullptr;

// How far the fatal error in progress has come. A check that fails inside
// error() (in a hook, or in a destructor run by exit) calls error() again; the
// repeated call must neither run the failing step again nor stack message boxes.
enum class Stage { Idle, Steps, Closing };
Stage g_stage = Stage::Idle;
bool g_messageShown = false;

// The first message, kept for the message box when a later step fails. Never
// freed, so that it outlives the static destructors that exit runs.
UString& firstMessage() {
  static UString* message = new UString;
  return *message;
}

void logFromError(const UString& message) {
  if (Logger* logger = Logger::current()) logger->log(u"%s(): %s", u"ErrorManager::error", message);
}

void showMessage(const UString& message) {
  g_messageShown = true;
  plat::showMessageBox("Error", toUtf8(message));
}

[[noreturn]] void forcedExit() {
  g_stage = Stage::Closing;
  logFromError(u"Forced exit.");
  if (Logger* logger = Logger::current()) logger->copyToCrashLog();
  std::exit(-1);
}

struct ResultName {
  uint32_t code;
  const char16_t* name;
};

// The names of the result codes that the platform layer reports.
constexpr ResultName kResultNames[] = {
    {0x8876017C, u"D3DERR_OUTOFVIDEOMEMORY"},
    {0x88760818, u"D3DERR_WRONGTEXTUREFORMAT"},
    {0x88760819, u"D3DERR_UNSUPPORTEDCOLOROPERATION"},
    {0x8876081A, u"D3DERR_UNSUPPORTEDCOLORARG"},
    {0x8876081B, u"D3DERR_UNSUPPORTEDALPHAOPERATION"},
    {0x8876081C, u"D3DERR_UNSUPPORTEDALPHAARG"},
    {0x8876081D, u"D3DERR_TOOMANYOPERATIONS"},
    {0x8876081E, u"D3DERR_CONFLICTINGTEXTUREFILTER"},
    {0x8876081F, u"D3DERR_UNSUPPORTEDFACTORVALUE"},
    {0x88760821, u"D3DERR_CONFLICTINGRENDERSTATE"},
    {0x88760822, u"D3DERR_UNSUPPORTEDTEXTUREFILTER"},
    {0x88760826, u"D3DERR_CONFLICTINGTEXTUREPALETTE"},
    {0x88760827, u"D3DERR_DRIVERINTERNALERROR"},
    {0x88760866, u"D3DERR_NOTFOUND"},
    {0x88760867, u"D3DERR_MOREDATA"},
    {0x88760868, u"D3DERR_DEVICELOST"},
    {0x88760869, u"D3DERR_DEVICENOTRESET"},
    {0x8876086A, u"D3DERR_NOTAVAILABLE"},
    {0x8876086B, u"D3DERR_INVALIDDEVICE"},
    {0x8876086C, u"D3DERR_INVALIDCALL"},
    {0x8876086D, u"D3DERR_DRIVERINVALIDCALL"},
    {0x88760B59, u"D3DXERR_INVALIDDATA"},
    {0x8000000A, u"E_PENDING"},
    {0x80004001, u"E_NOTIMPL"},
    {0x80004002, u"E_NOINTERFACE"},
    {0x80004003, u"E_POINTER"},
    {0x80004004, u"E_ABORT"},
    {0x80004005, u"E_FAIL"},
    {0x8000FFFF, u"E_UNEXPECTED"},
    {0x80070005, u"E_ACCESSDENIED"},
    {0x80070006, u"E_HANDLE"},
    {0x8007000E, u"E_OUTOFMEMORY"},
    {0x80070057, u"E_INVALIDARG"},
    {0x80040154, u"DIERR_DEVICENOTREG"},
    {0x8007000C, u"DIERR_NOTACQUIRED"},
    {0x80070015, u"DIERR_NOTINITIALIZED"},
    {0x8007001E, u"DIERR_INPUTLOST"},
    {0x80070077, u"DIERR_BADDRIVERVER"},
    {0x800700AA, u"DIERR_ACQUIRED"},
    {0x8007047E, u"DIERR_OLDDIRECTINPUTVERSION"},
    {0x80070481, u"DIERR_BETADIRECTINPUTVERSION"},
};

} // namespace

UString qualifiedFunctionName(const char* prettyFunction) {
  // "void ns::Class::method(int) const" -> "ns::Class::method": the name is the
  // last blank-separated token before the parameter list at template depth 0.
  std::string s(prettyFunction);
  // Anonymous namespaces, as either compiler spells them, are not part of the name.
  for (const std::string anon : {"(anonymous namespace)::", "{anonymous}::"})
    for (size_t pos; (pos = s.find(anon)) != std::string::npos;) s.erase(pos, anon.size());
  int depth = 0;
  size_t paren = std::string::npos;
  for (size_t k = 0; k < s.size(); ++k) {
    char c = s[k];
    if (c == '<') ++depth;
    else if (c == '>') --depth;
    else if (c == '(' && depth == 0) {
      paren = k;
      break;
    }
  }
  std::string head = s.substr(0, paren);
  depth = 0;
  size_t start = 0;
  for (size_t k = 0; k < head.size(); ++k) {
    char c = head[k];
    if (c == '<') ++depth;
    else if (c == '>') --depth;
    else if (c == ' ' && depth == 0) start = k + 1;
  }
  return fromUtf8(head.substr(start));
}

namespace {
[[noreturn]] void statementError(const UString& errorText, const char* statement, const char* prettyFunction,
                                 const char* file, int line) {
  ErrorManager::error(u"Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d", errorText,
                      fromUtf8(statement), qualifiedFunctionName(prettyFunction), fileNameOf(fromUtf8(file)), line);
}
} // namespace

void ErrorManager::failedStatement(const char* statement, const char* prettyFunction, const char* file,
                                   int line) {
  statementError(u"Assertion failed.", statement, prettyFunction, file, line);
}

void ErrorManager::failedCheck(const UString& message, const char* statement, const char* prettyFunction,
                               const char* file, int line) {
  statementError(message, statement, prettyFunction, file, line);
}

void ErrorManager::failedResult(int32_t result, const char* statement, const char* prettyFunction,
                                const char* file, int line) {
  statementError(describeHResult(result), statement, prettyFunction, file, line);
}

void ErrorManager::fatalMessage(const UString& message, const char* prettyFunction, const char* file,
                                int line) {
  error(u"Error: %s\n Function: %s()\n File: %s\n Line: %d", message, qualifiedFunctionName(prettyFunction),
        fileNameOf(fromUtf8(file)), line);
}

void ErrorManager::verror(const UString& format, FormatArgs args) {
  UString message;
  vformatInto(message, format, args);
  logFromError(message);

  if (g_stage == Stage::Closing) {
    // Failed while the process is already ending (the log is closed, exit may
    // be running): exit must not be called twice.
    std::_Exit(-1);
  }
  if (g_stage == Stage::Steps) {
    // A step of the first error failed: skip the remaining steps, but let the
    // user still see the first message.
    if (!g_messageShown) showMessage(firstMessage());
    forcedExit();
  }

  g_stage = Stage::Steps;
  firstMessage() = message;
  if (g_shutdownHook) g_shutdownHook();
  if (g_beforeMessageBoxHook) g_beforeMessageBoxHook();
  showMessage(message);
  forcedExit();
}

QEL_REGISTER_CLASS(ErrorManager, ErrorManager, QEL_NO_FACTORY);

ErrorManager::ErrorManager() { QEL_LOG(u"Starting..."); }

ErrorManager::~ErrorManager() = default;

UString ErrorManager::describeHResult(int32_t result) {
  if (result >= 0) return u"S_OK";
  const uint32_t code = uint32_t(result);
  const char16_t* name = u"Unknown";
  for (const ResultName& entry : kResultNames) {
    if (entry.code == code) name = entry.name;
  }
  return formatString(u"%s (0x%08x)", name, code);
}

void ErrorManager::setShutdownHook(Hook hook) { g_shutdownHook = hook; }

void ErrorManager::setBeforeMessageBoxHook(Hook hook) { g_beforeMessageBoxHook = hook; }

UString getCrashScreenshotFileName() { return u"crash." + getProductFileStem() + u".jpg"; }
UString getCrashScreenshotPath() { return getUserDataFolder() + getCrashScreenshotFileName(); }
UString getCrashDumpFileName() { return u"crash." + getProductFileStem() + u".mdmp"; }
UString getCrashDumpPath() { return getUserDataFolder() + getCrashDumpFileName(); }

void installCrashHandler() { plat::installCrashHandler(toUtf8(getCrashDumpPath())); }

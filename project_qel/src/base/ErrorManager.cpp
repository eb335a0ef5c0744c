#include "base/ErrorManager.h"

#include <cstdlib>

#include "base/FileNames.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "plat/App.h"
#include "plat/Crash.h"
#include "plat/ResultNames.h"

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
  const char* name = plat::hresultName(result);
  return formatString(u"%s (0x%08x)", name ? fromUtf8(name) : UString(u"Unknown"), uint32_t(result));
}

void ErrorManager::setShutdownHook(Hook hook) { g_shutdownHook = hook; }

void ErrorManager::setBeforeMessageBoxHook(Hook hook) { g_beforeMessageBoxHook = hook; }

UString getCrashScreenshotFileName() { return u"crash." + getProductFileStem() + u".jpg"; }
UString getCrashScreenshotPath() { return getUserDataFolder() + getCrashScreenshotFileName(); }
UString getCrashDumpFileName() { return u"crash." + getProductFileStem() + u".mdmp"; }
UString getCrashDumpPath() { return getUserDataFolder() + getCrashDumpFileName(); }

void installCrashHandler() { plat::installCrashHandler(toUtf8(getCrashDumpPath())); }

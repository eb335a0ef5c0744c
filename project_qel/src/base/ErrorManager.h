#pragma once
// Fatal errors: every failed check ends the program through ErrorManager::error.

#include <cstdint>

#include "base/ClassInfo.h"
#include "base/Format.h"
#include "base/FunctionName.h"
#include "base/UString.h"

class ErrorManager {
  QEL_DECLARE_CLASS(ErrorManager)

 public:
  // Logs "Starting...".
  ErrorManager();
  virtual ~ErrorManager();
  ErrorManager(const ErrorManager&) = delete;
  ErrorManager& operator=(const ErrorManager&) = delete;

  // Formats the message, reports it and ends the process with status -1. Never returns.
  // The steps: log the message, set the shutdown flag, let the graphics save the
  // crash screenshot and leave full screen, show the message box titled "Error",
  // log "Forced exit.", copy the log to crash.ZK5.log, exit.
  template <class... A>
  [[noreturn]] static void error(const UString& format, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    verror(format, FormatArgs{list.data(), list.size()});
  }
  [[noreturn]] static void verror(const UString& format, FormatArgs args);

  // The two check forms: a failed statement, and a fatal message.
  [[noreturn]] static void failedStatement(const char* statement, const char* prettyFunction,
                                           const char* file, int line);
  // A failed statement with a message of its own in place of "Assertion failed."
  // (a failed socket call shows the error's name).
  [[noreturn]] static void failedCheck(const UString& message, const char* statement,
                                       const char* prettyFunction, const char* file, int line);
  [[noreturn]] static void fatalMessage(const UString& message, const char* prettyFunction,
                                        const char* file, int line);
  // The failed-statement form for a system call whose result code failed: the
  // code's description stands where "Assertion failed." stands.
  [[noreturn]] static void failedResult(int32_t result, const char* statement, const char* prettyFunction,
                                        const char* file, int line);

  // "S_OK" for every success code (0 or more), otherwise "NAME (0x%08x)".
  static UString describeHResult(int32_t result);

  // The steps of error() that belong to services created later; each is skipped
  // while its hook is unset. Passing nullptr removes a hook.
  using Hook = void (*)();
  // Sets the engine's shutdown flag.
  static void setShutdownHook(Hook hook);
  // Runs before the message box: saves the crash screenshot, leaves full screen,
  // releases the drawing device.
  static void setBeforeMessageBoxHook(Hook hook);
};

UString getCrashScreenshotFileName();
UString getCrashScreenshotPath();
UString getCrashDumpFileName();
UString getCrashDumpPath();

// Installs the fatal-signal handler that writes crash.ZK5.mdmp in the data
// folder and then copies the log. The application calls it first thing.
void installCrashHandler();


// Fatal when the statement is false: "Assertion failed." with the statement.
#define QEL_ASSERT(statement)                                                    \
  do {                                                                           \
    if (!(statement)) [[unlikely]]                                               \
      ::ErrorManager::failedStatement(#statement, QEL_FUNCTION, __FILE__, __LINE__); \
  } while (0)

// Fatal when the result code of the call, given as its source text, is a failure
// (below 0). The statement's text is given separately, so that the message can
// name the call as the system's interface spells it.
#define QEL_VERIFY_RESULT(result, statementText)                                                  \
  do {                                                                                            \
    const int32_t qelResult_ = (result);                                                          \
    if (qelResult_ < 0) [[unlikely]]                                                              \
      ::ErrorManager::failedResult(qelResult_, statementText, QEL_FUNCTION, __FILE__, __LINE__);  \
  } while (0)

// Fatal with a formatted message.
#define QEL_FATAL(...) \
  ::ErrorManager::fatalMessage(::formatString(__VA_ARGS__), QEL_FUNCTION, __FILE__, __LINE__)

#define QEL_SHOULD_NOT_BE_HERE() QEL_FATAL(u"Should not be here.")

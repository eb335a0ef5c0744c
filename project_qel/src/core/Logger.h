#pragma once
// The program's log: ZK5.log in the data folder, one line per call, each with
// the milliseconds since the line before it.

#include <memory>

#include "core/Format.h"
#include "core/UString.h"

class File;

class Logger {
 public:
  Logger();
  virtual ~Logger();

  // The live logger, or nullptr before it is created and after it is destroyed.
  static Logger* current();

  template <class... A>
  void log(const UString& format, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    vlog(format, FormatArgs{list.data(), list.size()});
  }
  void vlog(const UString& format, FormatArgs args);

  // Closes the log and copies it to crash.ZK5.log.
  void copyToCrashLog();
};

UString getLogFileName();
UString getLogPath();
UString getCrashLogFileName();
UString getCrashLogPath();

// Writes "%s(): %s" with the calling method's qualified name, when a logger exists.
void logFrom(const char* prettyFunction, const UString& message);

#define QEL_LOG(...) ::logFrom(QEL_FUNCTION, ::formatString(__VA_ARGS__))

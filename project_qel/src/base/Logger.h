#pragma once
// The program's log: ZK5.log in the data folder, one line per call, each with
// the milliseconds since the line before it.

#include <memory>

#include "base/ClassInfo.h"
#include "base/Format.h"
#include "base/FunctionName.h"
#include "base/UString.h"

class Logger {
  QEL_DECLARE_CLASS(Logger)

 public:
  // Replaces the log of an earlier run and writes the header lines.
  Logger();
  // Closes the file; writes no line of its own.
  virtual ~Logger();
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  // The live logger, or nullptr before it is created and after it is destroyed.
  static Logger* current();

  // Writes one line ("+gap\t" or "\t", the message, CR LF) and flushes it to the
  // system. Dropped when the log is not open.
  template <class... A>
  void log(const UString& format, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    vlog(format, FormatArgs{list.data(), list.size()});
  }
  void vlog(const UString& format, FormatArgs args);

  // Closes the log and copies it to crash.ZK5.log; later lines are dropped.
  void copyToCrashLog();

 private:
  class Writer;

  UString logPath;
  std::unique_ptr<Writer> writer;  // none when the file did not open or after the crash copy
  double previousLineTime = 0.0;   // seconds on the millisecond clock; 0.0 until the first line
};

UString getLogFileName();
UString getLogPath();
UString getCrashLogFileName();
UString getCrashLogPath();

// Writes "%s(): %s" with the calling method's qualified name, when a logger exists.
void logFrom(const char* prettyFunction, const UString& message);

#define QEL_LOG(...) ::logFrom(QEL_FUNCTION, ::formatString(__VA_ARGS__))

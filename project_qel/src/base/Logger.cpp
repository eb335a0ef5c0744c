/*
 * Writes the log line by line, from construction until destruction or the crash copy. The
 * constructor publishes the object through g_current, opens the file and sends the header lines
 * through log, the path that later lines take too. An open writer is the sign that logging is on;
 * without one vlog returns at once. previousLineTime carries the clock reading from one line to
 * the next for the gap.
 */
#include "base/Logger.h"

#include <climits>
#include <cstdint>
#include <cstdio>

#include "base/ErrorManager.h"
#include "base/FileNames.h"
#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "plat/Clock.h"
#include "plat/Crash.h"
#include "plat/System.h"

namespace {
Logger* g_current = nullptr;

// Whole milliseconds between two readings of the millisecond clock, truncated
// toward zero. A wrap of the 32-bit counter still counts forward, and a gap too
// large for 32 bits saturates instead of overflowing.
int32_t gapMilliseconds(double now, double previous) {
  double elapsed = now - previous;
  // 4294967.296 seconds are 2^32 milliseconds, one full turn of the counter.
  if (elapsed < 0.0) elapsed += 4294967.296;
  const double ms = elapsed * 1000.0;
  return ms >= double(INT32_MAX) ? INT32_MAX : int32_t(ms);
}

UString nameOrUnknown(const std::string& name) { return name.empty() ? UString(u"Unknown") : fromUtf8(name); }
} // namespace

// The open log file: every line goes to the system at once, so the file is
// complete up to the last line when the process dies.
class Logger::Writer {
 public:
  // Takes ownership of the file, which must not be null; copying is deleted because two owners
  // would close it twice.
  explicit Writer(std::FILE* file) : file(file) {}
  ~Writer() { std::fclose(file); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void write(const ByteString& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
  }

 private:
  std::FILE* file;
};

QEL_REGISTER_CLASS(Logger, Logger, QEL_NO_FACTORY);

Logger::Logger() : logPath(getLogPath()) {
  g_current = this;
  const UString computer = nameOrUnknown(plat::computerName());
  const UString user = nameOrUnknown(plat::userName());

  if (std::FILE* file = std::fopen(toUtf8(logPath).c_str(), "wb")) {
    writer = std::make_unique<Writer>(file);
    writer->write("\xEF\xBB\xBF");
    plat::setCrashLogCopy(toUtf8(logPath), toUtf8(getCrashLogPath()));
  }

  log(u"Application: %s", getVersionString());
  log(u"Executing %s->%s->%s", computer, user, plat::executablePath());
  log(u"Current directory: %s", getCurrentFolder());
  for (const UString& parameter : getCommandLineParameters()) log(u"Command-line parameter: [%s]", parameter);
  log(u"Log file: %s", logPath);
  log(u"Log date: %s UTC", formatTimestamp(plat::wallClockSeconds()));
}

Logger::~Logger() {
  if (writer) plat::setCrashLogCopy({}, {});
  writer.reset();
  // Leaves the pointer alone if another logger has been constructed since and taken it over.
  if (g_current == this) g_current = nullptr;
}

Logger* Logger::current() { return g_current; }

void Logger::vlog(const UString& format, FormatArgs args) {
  if (!writer) return;
  UString message;
  vformatInto(message, format, args);
  const double now = double(plat::timeMs()) / 1000.0;
  const int32_t gap = gapMilliseconds(now, previousLineTime);
  // The gap is left out on the first line, while previousLineTime is still 0.0, and when the clock
  // has not advanced a whole millisecond.
  ByteString line = previousLineTime > 0.0 && gap != 0 ? toUtf8(formatString(u"+%lu\t", gap)) : ByteString("\t");
  line += toUtf8(message);
  line += "\r\n";
  writer->write(line);
  previousLineTime = now;
}

void Logger::copyToCrashLog() {
  if (!writer) return;
  // The file is closed before it is copied. With the writer gone, a second call returns early and
  // cannot copy again.
  writer.reset();
  plat::setCrashLogCopy({}, {});
  copyFile(logPath, getCrashLogPath());
}

UString getLogFileName() { return getProductFileStem() + u".log"; }
UString getLogPath() { return getUserDataFolder() + getLogFileName(); }
UString getCrashLogFileName() { return u"crash." + getProductFileStem() + u".log"; }
UString getCrashLogPath() { return getUserDataFolder() + getCrashLogFileName(); }

void logFrom(const char* prettyFunction, const UString& message) {
  // The finished message is passed as an argument, not as the format, so percent signs in it are
  // printed as they are.
  if (Logger* logger = Logger::current()) logger->log(u"%s(): %s", qualifiedFunctionName(prettyFunction), message);
}

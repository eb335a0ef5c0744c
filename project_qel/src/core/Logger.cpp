// Placeholder until the log file is written: lines are dropped.
#include "core/Logger.h"

#include "core/ErrorManager.h"
#include "core/FileNames.h"
#include "core/SystemUtils.h"

namespace {
// Not owned; the constructor sets it and the destructor clears it.
Logger* g_current = nullptr;
}

Logger::Logger() { g_current = this; }
Logger::~Logger() {
  // Destroying an older logger must not unset a newer one that has since become current.
  if (g_current == this) g_current = nullptr;
}
Logger* Logger::current() { return g_current; }
void Logger::vlog(const UString&, FormatArgs) {}
void Logger::copyToCrashLog() {}

UString getLogFileName() { return getProductFileStem() + u".log"; }
// The name is appended directly, so the folder has to end with a separator.
UString getLogPath() { return getUserDataFolder() + getLogFileName(); }
UString getCrashLogFileName() { return u"crash." + getProductFileStem() + u".log"; }
UString getCrashLogPath() { return getUserDataFolder() + getCrashLogFileName(); }

void logFrom(const char* prettyFunction, const UString& message) {
  // The finished message goes in as an argument, so percent signs in it are not read as format
  // codes.
  if (Logger* logger = Logger::current()) logger->log(u"%s(): %s", qualifiedFunctionName(prettyFunction), message);
}

#pragma once
// The crash handler: fatal signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT)
// write a text dump of the process and then a copy of the log, and the process ends.

#include <string>

namespace plat {

// Installs the handler on an alternate stack (so that a stack overflow still
// reaches it). The dump goes to dumpPath, replacing an earlier one. Call once,
// first thing in main; the path is fixed here, the handler allocates nothing.
void installCrashHandler(const std::string& dumpPath);

// After a dump was written, the handler copies the file at logPath to
// crashLogPath. Empty paths (the log is closed) mean no copy.
void setCrashLogCopy(const std::string& logPath, const std::string& crashLogPath);

} // namespace plat

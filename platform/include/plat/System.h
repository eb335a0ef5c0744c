#pragma once
// System facts and file-system services. Texts are UTF-8; folders use "/".

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Host name of the machine; "" when it cannot be read.
std::string computerName();
// Login name of the user; "" when it cannot be read.
std::string userName();
// Full path of the running executable; "" when it cannot be read.
std::string executablePath();
// Current working folder; false when it cannot be read or is longer than maxLength.
bool currentFolder(std::string& out, size_t maxLength);
// The per-user root for application data without a trailing "/":
// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share
// (created when missing); "" when the user has no home.
std::string userDataRoot();
// Creates one folder with owner-only access. True only when it was newly created.
bool createPrivateFolder(const std::string& path);
// True when the path names a regular file that can be opened for reading
// (never waiting, see openFileRead).
bool fileReadable(const std::string& path);
// Copies a file byte for byte, replacing the destination. True on success.
// The source must be a regular file (see openFileRead).
bool copyFile(const std::string& from, const std::string& to);
// True when a process with that id exists (also one of another user).
bool processRunning(int64_t pid);
// ISO 639 language code from LC_ALL, LC_MESSAGES or LANG ("de" for "de_DE.UTF-8");
// "" when none is set or the setting is "C" or "POSIX".
std::string localeLanguageCode();
// Formats seconds since 1970-01-01 00:00 UTC with strftime directives, in UTC.
std::string formatUtcTime(int64_t secondsSinceEpoch, const char* format);
// Seconds since 1970-01-01 00:00 UTC.
int64_t wallClockSeconds();
// Value of an environment variable; "" when it is not set.
std::string environment(const char* name);
// The processors this process may run on: those of its affinity mask (so a
// program started under taskset -c 0,1 counts 2), at least 1.
unsigned usableProcessorCount();

// The kernel's release ("6.1.0-17-amd64") and its leading numbers (6, 1, 0);
// numbers that the text does not hold stay 0.
struct OsVersion {
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t build = 0;
  std::string release;
};
// False (and the record empty) when the system refuses to name itself.
bool osVersion(OsVersion& out);
// The leading "major.minor.build" of a release text; missing parts stay 0.
void parseReleaseNumbers(const std::string& release, OsVersion& out);

// Memory figures in bytes: physical memory, swap (the page file) and the
// commit limit with its unused part (the virtual memory); load in percent of
// the physical memory in use.
struct MemoryStatus {
  uint32_t load = 0;
  uint64_t totalPhys = 0;
  uint64_t availPhys = 0;
  uint64_t totalPageFile = 0;
  uint64_t availPageFile = 0;
  uint64_t totalVirtual = 0;
  uint64_t availVirtual = 0;
};
// False when the figures cannot be read; what could be read is kept.
bool memoryStatus(MemoryStatus& out);
// CommitLimit and CommitLimit - Committed_AS of a /proc/meminfo text, in bytes;
// false when either line is missing.
bool parseCommitFigures(const std::string& meminfo, uint64_t& limit, uint64_t& unused);

// One running process: its id, its parent's id and the name of its executable
// (never its command line).
struct ProcessRecord {
  int64_t pid = -1;
  int64_t parentPid = -1;
  std::string name;
};
// The processes of the machine in id order; a process that ends during the
// scan is left out. False when the process list cannot be read at all.
bool listProcesses(std::vector<ProcessRecord>& out);
// A /proc/<pid>/stat text: "pid (name) state ppid ..."; the name ends at the
// last ')' (a name may hold blanks and parentheses); its control characters
// become '?'. False when malformed.
bool parseProcessStat(const std::string& text, ProcessRecord& out);

} // namespace plat

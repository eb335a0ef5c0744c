#pragma once
// System facts and file-system services. Texts are UTF-8; folders use "/".

#include <cstdint>
#include <string>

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

} // namespace plat

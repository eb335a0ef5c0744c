/*
 * Answers questions about the machine, the user and the process, and does small file and time
 * jobs, by way of POSIX calls and /proc. Most functions stand alone and keep no state; those that
 * return a string report failure as an empty one. The folder and locale functions build on
 * environment, where an unset variable and an empty one look the same.
 */
#include "plat/System.h"

#include "plat/Clock.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/types.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>
#include <vector>

#include "plat/FileIO.h"

namespace plat {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

unsigned usableProcessorCount() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  // The affinity mask counts the processors this process may run on, which can be fewer than the
  // machine has. The fallback may report 0 for unknown, hence the minimum of 1.
  if (sched_getaffinity(0, sizeof(mask), &mask) == 0) {
    const int count = CPU_COUNT(&mask);
    if (count > 0) return unsigned(count);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

std::string computerName() {
  char buffer[HOST_NAME_MAX + 1] = {};
  // The last byte is kept back and stays zero, so the name is terminated even if it fills the
  // buffer.
  if (gethostname(buffer, sizeof(buffer) - 1) != 0) return {};
  return buffer;
}

std::string userName() {
  if (passwd* pw = getpwuid(getuid())) {
    if (pw->pw_name) return pw->pw_name;
  }
  return environment("USER");
}

std::string executablePath() {
  std::vector<char> buffer(4096);
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return {};
  // readlink writes no terminator, so the length has to come from n.
  return std::string(buffer.data(), size_t(n));
}

bool currentFolder(std::string& out, size_t maxLength) {
  // One byte more for the terminator: a path of exactly maxLength characters still fits, a longer
  // one gives false.
  std::vector<char> buffer(maxLength + 1);
  if (!getcwd(buffer.data(), buffer.size())) return false;
  out = buffer.data();
  return true;
}

namespace {
std::string homeFolder() {
  std::string home = environment("HOME");
  if (!home.empty()) return home;
  if (passwd* pw = getpwuid(getuid())) {
    if (pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  }
  return {};
}
} // namespace

std::string userDataRoot() {
  std::string xdg = environment("XDG_DATA_HOME");
  // A relative value is ignored, as it would depend on the working folder.
  if (!xdg.empty() && xdg[0] == '/') {
    while (xdg.size() > 1 && xdg.back() == '/') xdg.pop_back();
    mkdir(xdg.c_str(), 0700);
    return xdg;
  }
  std::string home = homeFolder();
  if (home.empty()) return {};
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  std::string local = home + "/.local";
  // mkdir makes one level at a time, so the parent comes first; failure is ignored, since the
  // folder usually exists already.
  mkdir(local.c_str(), 0700);
  std::string share = local + "/share";
  mkdir(share.c_str(), 0700);
  return share;
}

bool createPrivateFolder(const std::string& path) {
  // An existing path fails as well, so true means that this call made the folder.
  if (mkdir(path.c_str(), 0700) != 0) return false;
  // The umask may have removed bits; owner-only access is set explicitly.
  chmod(path.c_str(), 0700);
  return true;
}

bool fileReadable(const std::string& path) {
  const FileHandle fd = openFileRead(path);
  if (fd == kNoFile) return false;
  close(fd);
  return true;
}

bool copyFile(const std::string& from, const std::string& to) {
  const FileHandle in = openFileRead(from);
  if (in == kNoFile) return false;
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out < 0) {
    close(in);
    return false;
  }
  bool ok = true;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(in, buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    // write may take only part of the data, so the loop goes on from done until all n bytes are
    // out.
    for (ssize_t done = 0; done < n;) {
      ssize_t w = write(out, buffer + done, size_t(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  close(in);
  // Some file systems report a write error only at close.
  if (close(out) != 0) ok = false;
  return ok;
}

bool processRunning(int64_t pid) {
  // For kill, zero and negative values address process groups, and a larger value wouldn't survive
  // the cast.
  if (pid <= 0 || pid > INT32_MAX) return false;
  // Signal 0 only checks: a process of another user answers EPERM.
  return kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

std::string localeLanguageCode() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string value = environment(name);
    if (value.empty()) continue;
    if (value == "C" || value == "POSIX" || value.rfind("C.", 0) == 0) return {};
    // Cuts at territory, encoding or modifier: "pt_BR.UTF-8" gives "pt". Without any of these the
    // whole value is kept.
    size_t end = value.find_first_of("_.@");
    std::string code = value.substr(0, end);
    for (char& c : code) {
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return code;
  }
  return {};
}

std::string formatUtcTime(int64_t secondsSinceEpoch, const char* format) {
  time_t t = time_t(secondsSinceEpoch);
  tm utc{};
  if (!gmtime_r(&t, &utc)) return {};
  char buffer[256];
  // strftime returns 0 when the text doesn't fit, which gives an empty string.
  size_t n = strftime(buffer, sizeof(buffer), format, &utc);
  return std::string(buffer, n);
}

int64_t wallClockSeconds() {
  // With the fixed-step clock, time is the epoch constant plus whole seconds of the counter:
  // 2500000000 ns adds 2.
  if (fixedStepClock()) return FIXED_STEP_EPOCH + performanceCounterNs() / 1000000000;
  return int64_t(time(nullptr));
}

} // namespace plat

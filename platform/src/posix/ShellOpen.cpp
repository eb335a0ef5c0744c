#include "plat/App.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {

// The first executable "xdg-open" on PATH; "" when there is none.
std::string findOpener() {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    start = end + 1;
    if (folder.empty() || folder[0] != '/') continue;  // relative entries depend on the working folder
    std::string candidate = folder + "/xdg-open";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

} // namespace

bool shellOpen(const std::string& target) {
  if (target.empty() || target[0] == '-' || target.find('\0') != std::string::npos) return false;
  if (isHeadlessRun()) {
    std::fprintf(stderr, "shell open: %s\n", target.c_str());
    return true;
  }
  const std::string opener = findOpener();
  if (opener.empty()) return false;

  // Everything the children use is prepared here: after fork only exec and
  // exit-level calls are safe in a process with several threads.
  char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(target.c_str()), nullptr};
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The grandchild runs the opener in a session of its own; the child ends at
    // once so that nobody has to wait for the opener, and no zombie is left.
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      setsid();
      close_range(3, ~0u, 0);  // sockets and files of the game stay with the game
      execv(opener.c_str(), argv);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  pid_t done;
  do {
    done = waitpid(child, &status, 0);
  } while (done < 0 && errno == EINTR);
  if (done < 0) return errno == ECHILD;  // reaped elsewhere (SIGCHLD ignored)
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace plat

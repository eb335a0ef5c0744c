/*
 * Runs child programs through posix_spawn and talks to them over pipes. runProcess blocks until
 * the child has ended and returns its stderr text with its exit status or signal. startProcess
 * returns at once, leaving the caller pipes to the child's stdin and stdout; readProcessLine then
 * takes the output line by line, and endProcess stops and reaps the child. StartedProcess carries
 * the pid and both descriptors between these calls, so a successful start needs an endProcess to
 * release them.
 */
#include "plat/Process.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plat {

namespace {

// The environment of this process with each pair set.
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& environment) {
  std::vector<std::string> variables;
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string variable(*entry);
    std::string name = variable.substr(0, variable.find('='));
    bool replaced = false;
    for (const auto& [key, value] : environment) replaced = replaced || key == name;
    // An overridden entry is left out because getenv finds the first match: with PATH=/bin
    // inherited and PATH given as /opt, the child gets just PATH=/opt.
    if (!replaced) variables.push_back(variable);
  }
  for (const auto& [key, value] : environment) variables.push_back(key + "=" + value);
  return variables;
}

// The null-terminated list of the words' texts.
std::vector<char*> pointersTo(std::vector<std::string>& words) {
  std::vector<char*> out;
  // The pointers lead into the strings themselves, so the vector must stay alive and unchanged
  // until the spawn is done.
  for (std::string& w : words) out.push_back(w.data());
  out.push_back(nullptr);
  return out;
}

// Monotonic milliseconds: a change of the wall clock can't stretch or cut a deadline.
int64_t realMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

} // namespace

ProcessResult runProcess(const std::string& path, const std::vector<std::string>& arguments,
                         const std::vector<std::pair<std::string, std::string>>& environment) {
  ProcessResult result;
  std::vector<std::string> variables = environmentWith(environment);
  std::vector<char*> envp = pointersTo(variables);
  std::vector<std::string> words{path};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = pointersTo(words);

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end has to go before the read loop, or read would never report end of file.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return result;
  }
  result.started = true;

  // The pipe is drained before waitpid, since a child that fills it would block while the parent
  // waited for its end.
  char buffer[4096];
  for (;;) {
    ssize_t n = read(fds[0], buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    result.errorOutput.append(buffer, size_t(n));
  }
  close(fds[0]);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // Here started stays true while neither an exit status nor a signal is recorded.
    if (errno != EINTR) return result;
  }
  if (WIFEXITED(status)) {
    result.exited = true;
    result.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

bool startProcess(const std::string& path, const std::vector<std::string>& arguments,
                  const std::vector<std::pair<std::string, std::string>>& environment, StartedProcess& process) {
  process = StartedProcess();
  std::vector<std::string> variables = environmentWith(environment);
  std::vector<char*> envp = pointersTo(variables);
  std::vector<std::string> words{path};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = pointersTo(words);

  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return false;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies made by dup2 lose close-on-exec and so reach the new program, while the pipes' own
  // descriptors close there.
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  if (rc != 0) {
    close(in[1]);
    close(out[0]);
    return false;
  }
  process.pid = int(pid);
  process.inputFd = in[1];
  process.outputFd = out[0];
  return true;
}

bool readProcessLine(StartedProcess& process, std::string& line, int timeoutMs) {
  line.clear();
  if (process.outputFd < 0) return false;
  const int64_t deadline = realMs() + timeoutMs;
  for (;;) {
    // The remaining time is worked out anew for each byte, so timeoutMs bounds the whole line and
    // not each wait; zero gives false without reading. After a false return, line can hold the
    // characters read so far.
    const int64_t left = deadline - realMs();
    if (left <= 0) return false;
    pollfd p{process.outputFd, POLLIN, 0};
    const int ready = poll(&p, 1, int(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char c = 0;
    // Reading one byte at a time leaves what follows the newline in the pipe for the next call.
    const ssize_t n = read(process.outputFd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    if (c == '\n') return true;
    if (c != '\r') line.push_back(c);
  }
}

void endProcess(StartedProcess& process) {
  if (process.inputFd >= 0) close(process.inputFd);
  process.inputFd = -1;
  if (process.pid > 0) {
    kill(pid_t(process.pid), SIGTERM);
    const int64_t deadline = realMs() + 2000;
    int status = 0;
    for (;;) {
      // WNOHANG gives 0 while the child still runs, so this polls about every 5 ms. After 2000 ms
      // SIGKILL follows, and the blocking waitpid then reaps the child.
      const pid_t done = waitpid(pid_t(process.pid), &status, WNOHANG);
      if (done == pid_t(process.pid) || (done < 0 && errno != EINTR)) break;
      if (realMs() > deadline) {
        kill(pid_t(process.pid), SIGKILL);
        waitpid(pid_t(process.pid), &status, 0);
        break;
      }
      timespec pause{0, 5 * 1000 * 1000};
      nanosleep(&pause, nullptr);
    }
  }
  process.pid = -1;
  if (process.outputFd >= 0) close(process.outputFd);
  process.outputFd = -1;
}

} // namespace plat

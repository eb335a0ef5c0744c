#pragma once
// Running another program and waiting for it (the tests run the game this
// way), or starting one that runs beside the caller (a service the tests
// talk to) and ending it by its process id.

#include <string>
#include <utility>
#include <vector>

namespace plat {

struct ProcessResult {
  bool started = false;      // false when the program could not be run at all
  bool exited = false;       // true: ended through exit with exitStatus
  int exitStatus = 0;        // 0..255
  int signal = 0;            // the signal that ended it when it did not exit
  std::string errorOutput;   // everything it wrote to standard error
};

// Runs the program with the arguments (without its own name) and this process's
// environment, in which each pair sets one variable, and waits until it ends.
ProcessResult runProcess(const std::string& path, const std::vector<std::string>& arguments,
                         const std::vector<std::pair<std::string, std::string>>& environment);

// A program started beside the caller: its process id, the write end of its
// standard input and the read end of its standard output. Its standard
// error is the caller's.
struct StartedProcess {
  int pid = -1;
  int inputFd = -1;
  int outputFd = -1;
};

// Starts the program like runProcess, without waiting for it. False (and
// pid -1) when it could not be started.
bool startProcess(const std::string& path, const std::vector<std::string>& arguments,
                  const std::vector<std::pair<std::string, std::string>>& environment, StartedProcess& process);
// One line of the program's standard output, without its line end, waiting
// at most timeoutMs of real time. False at the end of its output or when the
// time runs out.
bool readProcessLine(StartedProcess& process, std::string& line, int timeoutMs);
// Closes its standard input, sends SIGTERM to the process id, waits for it
// to end (SIGKILL after two seconds) and closes the pipes. Nothing for a
// process that was not started or has been ended.
void endProcess(StartedProcess& process);

} // namespace plat

#pragma once
// Running another program and waiting for it (the tests run the game this way).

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

} // namespace plat

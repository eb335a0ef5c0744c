#pragma once
// A load on every core, as other programs of a busy machine make it: one
// process per core that counts as fast as it can until it is stopped, or
// at the latest when its time is up. The counts tell how much the load did.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

class CoreLoad {
 public:
  // At most `seconds` long, whatever happens to the benchmark.
  explicit CoreLoad(double seconds) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned k = 0; k < cores; ++k) {
      int stop[2], result[2];
      if (pipe(stop) != 0) break;
      if (pipe(result) != 0) {
        close(stop[0]);
        close(stop[1]);
        break;
      }
      const pid_t pid = fork();
      if (pid == 0) {
        close(stop[1]);
        close(result[0]);
        fcntl(stop[0], F_SETFL, O_NONBLOCK);
        _exit(count(stop[0], result[1], seconds));
      }
      close(stop[0]);
      close(result[1]);
      if (pid < 0) {
        close(stop[1]);
        close(result[0]);
        break;
      }
      workers_.push_back({pid, stop[1], result[0]});
    }
  }
  ~CoreLoad() { stop(); }
  CoreLoad(const CoreLoad&) = delete;
  CoreLoad& operator=(const CoreLoad&) = delete;

  size_t processes() const { return workers_.size(); }
  // Stops the load; the counts of all its processes.
  uint64_t stop() {
    for (Worker& w : workers_) close(w.stop);
    for (Worker& w : workers_) {
      uint64_t n = 0;
      if (read(w.result, &n, sizeof n) == ssize_t(sizeof n)) counted_ += n;
      close(w.result);
      waitpid(w.pid, nullptr, 0);
    }
    workers_.clear();
    return counted_;
  }

 private:
  struct Worker {
    pid_t pid;
    int stop, result;
  };

  // The child: counts until its stop pipe closes or its time is up, then
  // writes the count.
  static int count(int stopPipe, int resultPipe, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    volatile uint64_t n = 0;
    for (;;) {
      for (int i = 0; i < 1 << 20; ++i) n = n + 1;
      char c;
      if (read(stopPipe, &c, 1) == 0 || std::chrono::steady_clock::now() >= end) break;
    }
    const uint64_t counted = n;
    return write(resultPipe, &counted, sizeof counted) == ssize_t(sizeof counted) ? 0 : 1;
  }

  std::vector<Worker> workers_;
  uint64_t counted_ = 0;
};

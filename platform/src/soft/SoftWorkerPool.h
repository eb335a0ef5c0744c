#pragma once
// A small pool of worker threads that share out numbered jobs with the thread
// that asks for them. The workers start on the first run that needs them and
// stop when the pool is destroyed; between runs they sleep.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

class SoftWorkerPool {
 public:
  // threads: the calling thread and threads - 1 workers.
  explicit SoftWorkerPool(uint32_t threads);
  ~SoftWorkerPool();
  SoftWorkerPool(const SoftWorkerPool&) = delete;
  SoftWorkerPool& operator=(const SoftWorkerPool&) = delete;

  uint32_t threads() const { return threads_; }

  // Runs job(context, i) for every i below count, each exactly once, on the
  // caller and the workers; returns when all are done. Jobs must not throw.
  using Job = void (*)(void* context, uint32_t index);
  void run(uint32_t count, Job job, void* context);

 private:
  void work();
  void takeJobs();

  const uint32_t threads_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  // Guarded by mutex_.
  uint64_t generation_ = 0;
  uint32_t busy_ = 0;
  bool stopping_ = false;
  // The run in progress; written before a generation starts, read by the
  // workers after they saw it start.
  Job job_ = nullptr;
  void* context_ = nullptr;
  uint32_t count_ = 0;
  std::atomic<uint32_t> next_{0};
};

} // namespace plat

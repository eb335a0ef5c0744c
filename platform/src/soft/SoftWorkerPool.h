#pragma once
// A small pool of worker threads that share out numbered jobs with the thread
// that asks for them. The workers start on the first run that needs them and
// stop when the pool is destroyed; between runs they sleep. A run ends when
// its jobs are done, whether or not every worker woke up for it. Each job is
// told which thread does it: the same number is the same worker in every run,
// so that work given by that number finds its memory in the same cache.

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

  // Runs job(context, i, thread) for every i below count, each exactly once,
  // on the caller (thread 0) and the workers (1 to threads() - 1); returns
  // when all are done. Jobs must not throw.
  using Job = void (*)(void* context, uint32_t index, uint32_t thread);
  void run(uint32_t count, Job job, void* context);
  // The same, handed to the workers, returning at once; false, with nothing
  // started, when the pool has no workers or count is 0. wait() does the jobs
  // no worker has taken on the caller and returns when all are done. A pool
  // takes one run at a time.
  bool start(uint32_t count, Job job, void* context);
  void wait();

 private:
  struct Run {
    Job job = nullptr;
    void* context = nullptr;
    uint32_t count = 0;
  };
  void work(uint32_t thread);
  // Hands a run to the workers, starting them on the first run that needs
  // them; false when there are none.
  bool publish(const Run& run);
  // Takes and does jobs of the run with that number until none is left.
  void takeJobs(uint32_t number, const Run& run, uint32_t thread);

  const uint32_t threads_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  // Guarded by mutex_: the run the workers are to join, and its number.
  Run run_;
  uint32_t number_ = 0;
  bool stopping_ = false;
  // The run's number (high half) and its next job (low half): a job is taken
  // only while the number is still the one its taker joined.
  std::atomic<uint64_t> ticket_{0};
  std::atomic<uint32_t> finished_{0};
};

} // namespace plat

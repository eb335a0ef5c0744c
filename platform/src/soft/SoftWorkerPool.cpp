/*
 * Spreads a run's numbered jobs over worker threads and the calling thread. publish stores the run
 * under the mutex and wakes the workers; each thread claims indexes from one atomic ticket, and
 * wait joins in as thread 0, then sleeps until every job has finished. After start returns true,
 * wait must come before the next publish, which resets the shared finished count.
 */
#include "soft/SoftWorkerPool.h"

#include <system_error>

namespace plat {

SoftWorkerPool::SoftWorkerPool(uint32_t threads) : threads_(threads < 1 ? 1 : threads) {}

SoftWorkerPool::~SoftWorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

bool SoftWorkerPool::publish(const Run& run) {
  if (workers_.empty() && threads_ > 1) {
    // A worker that cannot be started leaves its share to the others.
    try {
      // The caller counts as thread 0, so 4 threads means 3 workers, numbered 1 to 3.
      while (workers_.size() + 1 < threads_) {
        const uint32_t thread = uint32_t(workers_.size()) + 1;
        workers_.emplace_back([this, thread] { work(thread); });
      }
    } catch (const std::system_error&) {
    }
  }
  if (workers_.empty()) return false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++number_;
    run_ = run;
    finished_.store(0, std::memory_order_relaxed);
    // The high half holds the run number, the low half the next index: run 3 starts at 3 << 32.
    ticket_.store(uint64_t(number_) << 32, std::memory_order_release);
  }
  wake_.notify_all();
  return true;
}

void SoftWorkerPool::run(uint32_t count, Job job, void* context) {
  if (count == 0) return;
  if (count == 1 || !publish(Run{job, context, count})) {
    for (uint32_t i = 0; i < count; ++i) job(context, i, 0);
    return;
  }
  wait();
}

bool SoftWorkerPool::start(uint32_t count, Job job, void* context) {
  return count > 0 && publish(Run{job, context, count});
}

void SoftWorkerPool::wait() {
  Run run;
  uint32_t number;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    run = run_;
    number = number_;
  }
  takeJobs(number, run, 0);
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return finished_.load(std::memory_order_acquire) == run.count; });
}

void SoftWorkerPool::work(uint32_t thread) {
  uint32_t seen = 0;
  for (;;) {
    Run run;
    uint32_t number;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || number_ != seen; });
      if (stopping_) return;
      seen = number = number_;
      run = run_;
    }
    takeJobs(number, run, thread);
  }
}

void SoftWorkerPool::takeJobs(uint32_t number, const Run& run, uint32_t thread) {
  uint64_t ticket = ticket_.load(std::memory_order_acquire);
  for (;;) {
    // A worker that wakes late sees another run number and leaves, since its copy of the run is
    // stale.
    if (uint32_t(ticket >> 32) != number || uint32_t(ticket) >= run.count) return;
    if (!ticket_.compare_exchange_weak(ticket, ticket + 1, std::memory_order_acq_rel)) continue;
    run.job(run.context, uint32_t(ticket), thread);
    if (finished_.fetch_add(1, std::memory_order_acq_rel) + 1 == run.count) {
      // Without the mutex, the notify could fall between the waiter's test and its sleep and be
      // lost.
      std::lock_guard<std::mutex> lock(mutex_);
      done_.notify_one();
    }
    ticket = ticket_.load(std::memory_order_acquire);
  }
}

} // namespace plat

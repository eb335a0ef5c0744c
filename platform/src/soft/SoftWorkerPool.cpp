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

void SoftWorkerPool::run(uint32_t count, Job job, void* context) {
  if (count == 0) return;
  if (workers_.empty() && threads_ > 1 && count > 1) {
    // A worker that cannot be started leaves its share to the others.
    try {
      while (workers_.size() + 1 < threads_) workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
    }
  }
  if (workers_.empty() || count == 1) {
    for (uint32_t i = 0; i < count; ++i) job(context, i);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = job;
    context_ = context;
    count_ = count;
    next_.store(0, std::memory_order_relaxed);
    busy_ = uint32_t(workers_.size());
    ++generation_;
  }
  wake_.notify_all();
  takeJobs();
  // Every worker checks in before the next run may change the job.
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return busy_ == 0; });
}

void SoftWorkerPool::work() {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
    }
    takeJobs();
    std::lock_guard<std::mutex> lock(mutex_);
    if (--busy_ == 0) done_.notify_one();
  }
}

void SoftWorkerPool::takeJobs() {
  for (;;) {
    const uint32_t i = next_.fetch_add(1, std::memory_order_relaxed);
    if (i >= count_) return;
    job_(context_, i);
  }
}

} // namespace plat

// The drawing device's worker pool: every job of a run is done exactly once
// before the run returns, a worker that wakes late for a run never takes a job
// of the next one, and a pool ends cleanly whether its workers ever started.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "soft/SoftWorkerPool.h"

namespace SoftWorkerPoolTest {

namespace {

using plat::SoftWorkerPool;

// How often each job of a run was done, and by how many threads.
struct Tally {
  explicit Tally(uint32_t count) : done(count) {
    for (auto& d : done) d.store(0);
  }
  static void job(void* context, uint32_t index, uint32_t) {
    auto& t = *static_cast<Tally*>(context);
    if (index < t.done.size()) t.done[index].fetch_add(1);
    else t.outOfRange.fetch_add(1);
  }
  // Failure text when a job was done other than once.
  std::string fault() const {
    if (outOfRange.load() != 0) return "jobs past the count";
    for (size_t i = 0; i < done.size(); ++i)
      if (done[i].load() != 1) return "job " + std::to_string(i) + " done " + std::to_string(done[i].load()) + " times";
    return "";
  }
  std::vector<std::atomic<int>> done;
  std::atomic<int> outOfRange{0};
};

TEST(SoftWorkerPool, EveryJobOnceBeforeTheRunReturns) {
  for (uint32_t threads : {0u, 1u, 2u, 3u, 8u}) {
    SoftWorkerPool pool(threads);
    EXPECT_EQ(pool.threads(), threads == 0 ? 1u : threads);
    for (uint32_t count : {0u, 1u, 2u, 3u, 7u, 8u, 9u, 64u, 1000u}) {
      Tally tally(count);
      pool.run(count, &Tally::job, &tally);
      EXPECT_EQ(tally.fault(), "") << threads << " threads, " << count << " jobs";
    }
  }
}

// Runs one after another with different jobs and contexts, as fast as they
// come: a worker still busy with, or only now waking for, one run must not
// take a job of the next with the old run's job or context.
TEST(SoftWorkerPool, BackToBackRunsKeepTheirOwnJobs) {
  for (uint32_t threads : {2u, 4u, 8u}) {
    SoftWorkerPool pool(threads);
    for (int round = 0; round < 2000; ++round) {
      const uint32_t count = 1 + uint32_t(round * 7919) % 23;
      Tally tally(count);
      pool.run(count, &Tally::job, &tally);
      const std::string fault = tally.fault();
      ASSERT_EQ(fault, "") << threads << " threads, round " << round;
    }
  }
}

// A job that takes a while shares the run out: with as many slow jobs as
// threads the run takes about one job's time, not all of them in a row.
TEST(SoftWorkerPool, JobsRunOnTheWorkersAsWellAsTheCaller) {
  SoftWorkerPool pool(4);
  std::atomic<int> running{0}, most{0};
  struct Context {
    std::atomic<int>& running;
    std::atomic<int>& most;
  } context{running, most};
  auto job = [](void* c, uint32_t, uint32_t) {
    auto& ctx = *static_cast<Context*>(c);
    const int now = ctx.running.fetch_add(1) + 1;
    int seen = ctx.most.load();
    while (now > seen && !ctx.most.compare_exchange_weak(seen, now)) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ctx.running.fetch_sub(1);
  };
  // A loaded machine may be slow to wake a worker: several runs give each a chance.
  for (int i = 0; i < 20 && most.load() < 2; ++i) pool.run(8, job, &context);
  EXPECT_GE(most.load(), 2);
  EXPECT_EQ(running.load(), 0);
}

// A started run goes on while the caller does something else: a job that
// waits for the caller's word cannot end before start returns. wait() does
// the jobs no worker has taken yet on the caller, so every job is done once
// however late the workers wake. Without workers nothing starts.
TEST(SoftWorkerPool, StartedRunsGoOnBesideTheCallerAndWaitEndsThem) {
  SoftWorkerPool pool(4);
  struct Gate {
    std::atomic<bool> open{false};
    std::atomic<int> done{0};
  } gate;
  auto held = [](void* c, uint32_t, uint32_t) {
    auto& g = *static_cast<Gate*>(c);
    while (!g.open.load()) std::this_thread::yield();
    g.done.fetch_add(1);
  };
  ASSERT_TRUE(pool.start(3, held, &gate));
  EXPECT_EQ(gate.done.load(), 0);
  gate.open.store(true);
  pool.wait();
  EXPECT_EQ(gate.done.load(), 3);

  for (uint32_t count : {1u, 2u, 9u, 500u}) {
    Tally tally(count);
    ASSERT_TRUE(pool.start(count, &Tally::job, &tally));
    pool.wait();
    EXPECT_EQ(tally.fault(), "") << count << " jobs";
  }
  SoftWorkerPool alone(1);
  Tally none(2);
  EXPECT_FALSE(alone.start(2, &Tally::job, &none));
  EXPECT_FALSE(pool.start(0, &Tally::job, &none));
  alone.wait();
  EXPECT_EQ(none.done[0].load() + none.done[1].load(), 0);
}

// A job is told which thread does it: 0 the caller, 1 to threads() - 1 a
// worker, and the same number the same thread in every run (the drawing
// device gives each worker the same bands every frame by it).
TEST(SoftWorkerPool, EachThreadKeepsItsNumberFromRunToRun) {
  SoftWorkerPool pool(4);
  struct Seen {
    std::mutex mutex;
    std::map<uint32_t, std::set<std::thread::id>> byNumber;
  } seen;
  auto job = [](void* c, uint32_t, uint32_t thread) {
    auto& s = *static_cast<Seen*>(c);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::lock_guard<std::mutex> lock(s.mutex);
    s.byNumber[thread].insert(std::this_thread::get_id());
  };
  for (int round = 0; round < 40; ++round) {
    if (round % 2) {
      pool.run(8, job, &seen);
    } else {
      ASSERT_TRUE(pool.start(3, job, &seen));
      pool.wait();
    }
  }
  std::set<std::thread::id> all;
  for (const auto& [number, ids] : seen.byNumber) {
    EXPECT_LT(number, 4u);
    EXPECT_EQ(ids.size(), 1u) << "thread number " << number;
    all.insert(ids.begin(), ids.end());
  }
  EXPECT_EQ(all.size(), seen.byNumber.size()) << "two numbers on one thread";
  if (seen.byNumber.count(0)) {
    EXPECT_EQ(*seen.byNumber[0].begin(), std::this_thread::get_id());
  }
  EXPECT_GE(seen.byNumber.size(), 2u);  // some job ran on a worker
}

// Pools destroyed without a run, after a run of one job (no workers needed),
// and straight after a run, again and again.
TEST(SoftWorkerPool, EndsCleanlyAtAnyPoint) {
  for (int i = 0; i < 200; ++i) {
    const uint32_t threads = 2 + uint32_t(i % 7);
    { SoftWorkerPool unused(threads); }
    auto pool = std::make_unique<SoftWorkerPool>(threads);
    Tally one(1);
    pool->run(1, &Tally::job, &one);
    Tally many(threads * 3);
    pool->run(threads * 3, &Tally::job, &many);
    pool.reset();
    EXPECT_EQ(one.fault(), "");
    ASSERT_EQ(many.fault(), "") << threads << " threads";
  }
}

} // namespace

}  // namespace SoftWorkerPoolTest

/*
 * Provides an auto-resetting event that can be set at once or after a delay. A background thread,
 * started by the first setAfter and joined by the destructor, sleeps until the deadline and then
 * sets the flag. One mutex guards the flag, the deadline and the quit request, and a successful
 * wait clears the flag again.
 */
#include "plat/Clock.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace plat {

using SteadyClock = std::chrono::steady_clock;

struct TimerEvent::State {
  std::mutex mutex;
  std::condition_variable setChanged;    // the waiter's wake-up
  std::condition_variable timerChanged;  // the timer thread's wake-up
  bool isSet = false;
  bool timerPending = false;
  bool quit = false;
  SteadyClock::time_point deadline;
  std::thread thread;

  void runTimer() {
    std::unique_lock lock(mutex);
    // Each wake-up rechecks everything, so a spurious wake-up or a moved deadline only leads to
    // another wait.
    while (!quit) {
      if (!timerPending) {
        timerChanged.wait(lock);
      } else if (SteadyClock::now() < deadline) {
        timerChanged.wait_until(lock, deadline);
      } else {
        timerPending = false;
        isSet = true;
        setChanged.notify_all();
      }
    }
  }
};

TimerEvent::TimerEvent() : state_(std::make_unique<State>()) {}

TimerEvent::~TimerEvent() {
  {
    std::lock_guard lock(state_->mutex);
    state_->quit = true;
  }
  state_->timerChanged.notify_all();
  if (state_->thread.joinable()) state_->thread.join();
}

bool TimerEvent::setAfter(uint32_t milliseconds) {
  std::lock_guard lock(state_->mutex);
  if (!state_->thread.joinable()) {
    try {
      state_->thread = std::thread([s = state_.get()] { s->runTimer(); });
    } catch (const std::system_error&) {
      return false;
    }
  }
  // A new call replaces a pending deadline: 500 ms followed at once by 20 ms sets the event once,
  // after 20.
  state_->deadline = SteadyClock::now() + std::chrono::milliseconds(milliseconds);
  state_->timerPending = true;
  state_->timerChanged.notify_all();
  return true;
}

void TimerEvent::set() {
  std::lock_guard lock(state_->mutex);
  state_->isSet = true;
  state_->setChanged.notify_all();
}

bool TimerEvent::wait(uint32_t timeoutMs) {
  std::unique_lock lock(state_->mutex);
  const bool signalled = state_->setChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                                     [this] { return state_->isSet; });
  // Clearing the flag under the lock lets one waiter through per set, although notify_all wakes
  // them all.
  if (signalled) state_->isSet = false;
  return signalled;
}

} // namespace plat

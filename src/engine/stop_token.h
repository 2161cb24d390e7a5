#pragma once

// Whether a piece of work should stop: its owner asks (a Cancel, a new view, a signal), and the
// work looks now and then. Copies share one flag, so that the owner keeps one and hands the work
// another. Asking is one lock-free store: a signal handler may ask, through Flag(). A copy may
// also stop at a time of its own (Until), for work on a thread that must not be held longer.

#include <atomic>
#include <chrono>
#include <memory>

class TStopToken {
 public:
  TStopToken() : State(std::make_shared<std::atomic<bool>>(false)) {}

  void RequestStop() const noexcept { State->store(true, std::memory_order_relaxed); }
  bool StopRequested() const noexcept {
    return State->load(std::memory_order_relaxed) ||
           (Deadline != NoDeadline && std::chrono::steady_clock::now() >= Deadline);
  }

  // A copy that shares the flag and also stops once `deadline` has passed (the flag itself,
  // Flag(), knows nothing of it).
  TStopToken Until(std::chrono::steady_clock::time_point deadline) const {
    TStopToken limited = *this;
    limited.Deadline = deadline;
    return limited;
  }

  // The flag itself, for a search that looks at a flag (LocusDepth) and for a signal handler;
  // it lives as long as a copy of the token.
  std::atomic<bool>& Flag() const noexcept { return *State; }

 private:
  static constexpr std::chrono::steady_clock::time_point NoDeadline =
      std::chrono::steady_clock::time_point::max();
  std::shared_ptr<std::atomic<bool>> State;
  std::chrono::steady_clock::time_point Deadline = NoDeadline;
};

static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler sets the stop");

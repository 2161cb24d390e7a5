#pragma once

// Whether a piece of work should stop: its owner asks (a Cancel, a new view, a signal), and the
// work looks now and then. Copies share one flag, so that the owner keeps one and hands the work
// another. Asking is one lock-free store: a signal handler may ask, through Flag().

#include <atomic>
#include <memory>

class TStopToken {
 public:
  TStopToken() : State(std::make_shared<std::atomic<bool>>(false)) {}

  void RequestStop() const noexcept { State->store(true, std::memory_order_relaxed); }
  bool StopRequested() const noexcept { return State->load(std::memory_order_relaxed); }

  // The flag itself, for a search that looks at a flag (LocusDepth) and for a signal handler;
  // it lives as long as a copy of the token.
  std::atomic<bool>& Flag() const noexcept { return *State; }

 private:
  std::shared_ptr<std::atomic<bool>> State;
};

static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler sets the stop");

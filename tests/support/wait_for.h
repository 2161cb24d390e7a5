#pragma once

// Waiting in a test for what other threads do. Every wait has a bound, so that a thread that
// hangs fails the test in seconds instead of hanging the run.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

// Long enough for a loaded machine and the sanitizer build; the CTest timeout lies beyond it.
inline constexpr std::chrono::milliseconds WaitBound{20000};

// Yields until done() holds: true then; false, with a failure of the test, once the bound has
// passed without it.
inline bool WaitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds bound = WaitBound) {
  const auto until = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) {
      ADD_FAILURE() << "still waiting after " << bound.count() << " ms";
      return false;
    }
    std::this_thread::yield();
  }
  return true;
}

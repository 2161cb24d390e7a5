/*
 * Polls conditions against a steady clock, so changes to the system time do not shorten or
 * lengthen a wait.
 */
#include "xharness/wait.h"

#include <cstdlib>
#include <thread>

namespace xharness {

Milliseconds Scaled(Milliseconds timeout) {
  const char* text = std::getenv("QUINDEL_E2E_TIMEOUT_SCALE");
  const double scale = text != nullptr ? std::strtod(text, nullptr) : 1.0;
  // Written as a negation so that NaN is rejected along with zero, negative and unparsable values.
  if (!(scale > 0.0)) return timeout;
  return Milliseconds{static_cast<Milliseconds::rep>(static_cast<double>(timeout.count()) * scale)};
}

bool WaitUntil(const std::function<bool()>& condition, Milliseconds timeout) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + Scaled(timeout);
  Milliseconds pause{1};
  constexpr Milliseconds MaxPause{20};
  while (!condition()) {
    // One last check after the deadline catches a condition that came true during the final sleep.
    if (Clock::now() >= deadline) return condition();
    std::this_thread::sleep_for(pause);
    pause = pause * 2 < MaxPause ? pause * 2 : MaxPause;
  }
  return true;
}

}  // namespace xharness

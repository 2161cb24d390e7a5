#pragma once

#include <chrono>
#include <functional>

namespace xharness {

using Milliseconds = std::chrono::milliseconds;

// How long a wait lasts unless a test says otherwise.
inline constexpr Milliseconds DefaultTimeout{5000};

// The timeout multiplied by QUINDEL_E2E_TIMEOUT_SCALE (default 1), for slow builds such as the
// sanitizer run. Every wait of the harness applies it.
Milliseconds Scaled(Milliseconds timeout);

// Polls the condition, at first every millisecond and then up to every 20 ms, until it holds.
// Returns false if it still fails when the (scaled) timeout has passed.
bool WaitUntil(const std::function<bool()>& condition, Milliseconds timeout = DefaultTimeout);

}  // namespace xharness

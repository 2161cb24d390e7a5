#include "render/stop_request.h"

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace {

std::atomic<int> Signal{0};
// Set by a stop signal or by the program; what the workers and the searches look at.
std::atomic<bool> Stop{false};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void RecordStop(int signal) {
  Signal.store(signal, std::memory_order_relaxed);
  Stop.store(true, std::memory_order_relaxed);
}

// A terminal that hangs up, Ctrl-C, Ctrl-\ and kill's default: each would otherwise end the
// process with its temporary file left behind.
constexpr int StopSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

}  // namespace

void InstallStopHandlers() {
  struct sigaction action = {};
  action.sa_handler = RecordStop;
  sigemptyset(&action.sa_mask);
  for (const int signal : StopSignals) sigaction(signal, &action, nullptr);
}

bool StopRequested() {
  return Stop.load(std::memory_order_relaxed);
}

const std::atomic<bool>& StopFlag() {
  return Stop;
}

int StopSignal() {
  return Signal.load(std::memory_order_relaxed);
}

void RequestStop() {
  Stop.store(true, std::memory_order_relaxed);
}

void ClearStopRequest() {
  // A signal's stop stays.
  Stop.store(Signal.load(std::memory_order_relaxed) != 0, std::memory_order_relaxed);
}

void EndByStopSignal() {
  const int signal = StopSignal();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);
}

#include "render/stop_request.h"

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace {

std::atomic<int> Signal{0};
// The flag of the run's token, set by the handler.
std::atomic<std::atomic<bool>*> RunStop{nullptr};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");
static_assert(std::atomic<std::atomic<bool>*>::is_always_lock_free,
              "the signal handler needs a lock-free pointer");

extern "C" void RecordStop(int signal) {
  Signal.store(signal, std::memory_order_relaxed);
  if (std::atomic<bool>* const stop = RunStop.load(std::memory_order_relaxed))
    stop->store(true, std::memory_order_relaxed);
}

// A terminal that hangs up, Ctrl-C, Ctrl-\ and kill's default: each would otherwise end the
// process with its temporary file left behind.
constexpr int StopSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

}  // namespace

void InstallStopHandlers(const TStopToken& run) {
  RunStop.store(&run.Flag(), std::memory_order_relaxed);
  struct sigaction action = {};
  action.sa_handler = RecordStop;
  sigemptyset(&action.sa_mask);
  for (const int signal : StopSignals) sigaction(signal, &action, nullptr);
}

int StopSignal() {
  return Signal.load(std::memory_order_relaxed);
}

void EndByStopSignal() {
  const int signal = StopSignal();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);
}

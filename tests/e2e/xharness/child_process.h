#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "xharness/wait.h"

namespace xharness {

// A program started by a test, in a process group of its own. It never outlives the test: the
// destructor ends it (and whatever it started), and it gets SIGKILL if the test process dies.
class ChildProcess {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  // Starts program (searched in PATH when it has no slash) with the given arguments, in this
  // process's environment with the given variables added or replaced. Throws std::runtime_error
  // when it cannot be started.
  explicit ChildProcess(const std::string& program, const std::vector<std::string>& args = {},
                        const Environment& environment = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return ProcessId; }

  // True until the process has ended (reaping it once it has).
  bool Running();

  // Waits for the end: the exit code after a normal exit, 128 + the signal's number after a
  // signal; nothing if it is still running when the timeout passes.
  std::optional<int> WaitForExit(Milliseconds timeout = DefaultTimeout);

  // The exit code once the process has ended and was reaped (by Running or a wait).
  std::optional<int> ExitCode() const { return ExitStatus; }

  // Sends SIGTERM to the process group, then SIGKILL if it has not ended within the grace time;
  // returns the exit code as WaitForExit does (143 after SIGTERM, 137 after SIGKILL).
  int Stop(Milliseconds grace = Milliseconds{2000});

 private:
  // Collects the exit status if the process has ended; blocks until it has when wait is true.
  void Reap(bool wait);

  pid_t ProcessId = -1;
  std::optional<int> ExitStatus;
};

}  // namespace xharness

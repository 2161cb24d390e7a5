/*
 * Runs a program in its own process group and tracks it until its exit status is stored. The
 * constructor forks and then blocks on a pipe until it knows whether the exec worked. From then on
 * Reap alone collects the end of the process; Running polls it, and WaitForExit and Stop build on
 * Running. Once ExitStatus is set, Reap returns at once and Stop sends no signal.
 */
#include "xharness/child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace xharness {
namespace {

std::vector<std::string> MergedEnvironment(const ChildProcess::Environment& changes) {
  std::vector<std::string> merged;
  // An inherited entry is left out when changes names the same variable, so the child does not get
  // both the old and the new value.
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    bool replaced = false;
    for (const auto& change : changes) replaced = replaced || change.first == name;
    if (!replaced) merged.push_back(text);
  }
  for (const auto& [name, value] : changes) merged.push_back(name + "=" + value);
  return merged;
}

// The pointers refer into the strings, which must outlive them and stay unmodified until the exec;
// the closing null ends the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A program killed by signal 11 yields 128 + 11 = 139.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const Environment& environment) {
  // Everything the child needs is prepared before fork: after it, only exec-safe calls.
  std::vector<std::string> argvStrings{program};
  argvStrings.insert(argvStrings.end(), args.begin(), args.end());
  std::vector<std::string> envStrings = MergedEnvironment(environment);
  std::vector<char*> argv = Pointers(argvStrings);
  std::vector<char*> envp = Pointers(envStrings);

  // The child reports a failed exec through this pipe; a successful exec closes it unwritten.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    close(report[0]);
    close(report[1]);
    throw std::runtime_error("fork failed");
  }
  if (pid == 0) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal would follow; a changed parent
    // id reveals that.
    if (getppid() != parent) _exit(127);
    // A signal mask survives exec, so an inherited block on SIGTERM would keep Stop's request from
    // arriving.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execvpe(argv[0], argv.data(), envp.data());
    const int error = errno;
    [[maybe_unused]] ssize_t written = write(report[1], &error, sizeof error);
    _exit(127);
  }
  // Parent and child both set the group, so it exists whichever of them runs first.
  setpgid(pid, pid);
  // While this copy of the write end is open, the read below cannot see end of file after a
  // successful exec.
  close(report[1]);
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  ProcessId = pid;
  if (got > 0) {
    // A constructor that throws gets no destructor call, so the child is collected here.
    Reap(true);  // the child's own _exit(127)
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(error));
  }
}

ChildProcess::~ChildProcess() {
  if (ProcessId > 0 && !ExitStatus) Stop();
}

void ChildProcess::Reap(bool wait) {
  if (ExitStatus) return;
  // With WNOHANG, waitid also succeeds while the child is still running and leaves si_pid at 0.
  siginfo_t info{};
  int result;
  do {
    result = waitid(P_PID, static_cast<id_t>(ProcessId), &info,
                    WEXITED | WNOWAIT | (wait ? 0 : WNOHANG));
  } while (result < 0 && errno == EINTR);
  if (result < 0) {
    ExitStatus = -1;  // not our child any more: nothing left to wait for
    return;
  }
  if (info.si_pid != ProcessId) return;
  // While the ended leader is not reaped its group id cannot be reused, so this reaches only what
  // the program left running in its group.
  kill(-ProcessId, SIGKILL);
  int status = 0;
  while (waitpid(ProcessId, &status, 0) < 0 && errno == EINTR) {
  }
  ExitStatus = ExitCodeOf(status);
}

bool ChildProcess::Running() {
  Reap(false);
  return !ExitStatus;
}

std::optional<int> ChildProcess::WaitForExit(Milliseconds timeout) {
  WaitUntil([this] { return !Running(); }, timeout);
  return ExitStatus;
}

int ChildProcess::Stop(Milliseconds grace) {
  if (Running()) {
    kill(-ProcessId, SIGTERM);
    if (!WaitForExit(grace)) {
      kill(-ProcessId, SIGKILL);
      Reap(true);
    }
  }
  return *ExitStatus;
}

}  // namespace xharness

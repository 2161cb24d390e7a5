#include "render/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

#include "render/message_text.h"
#include "render/shell_quote.h"

namespace {

// Symbolic links followed at most, as the kernel does in a path.
constexpr int MaxLinks = 40;

// The temporary file's name in the target's folder: short, so that any name the folder takes
// for the target leaves room for it.
constexpr const char* TemporaryPattern = ".quindel-render-XXXXXX";

// The folder part of a path, with its last slash ("" for none).
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The pattern's last letters, which a temporary's name draws as mkstemp does, from these.
constexpr size_t TemporaryDrawnLetters = 6;
constexpr std::string_view TemporaryLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Names tried before giving up, as for mkstemp.
constexpr int TemporaryAttempts = 100;

// A fresh name of the pattern, in the folder.
std::string NewTemporaryName(const std::string& folder) {
  std::random_device device;
  std::string name = folder + TemporaryPattern;
  for (size_t i = name.size() - TemporaryDrawnLetters; i < name.size(); ++i)
    name[i] = TemporaryLetters[device() % TemporaryLetters.size()];
  return name;
}

// Where the kernel shows an open file as a link to it, which linkat can follow.
std::string ProcPath(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

// The named temporaries being written, for a stop signal or exit() to remove: each name in a
// place of its own, so that a signal handler reads it without locks or allocations.
constexpr int TemporarySlots = 8;
struct TTemporarySlot {
  std::atomic<bool> Taken{false};
  std::atomic<bool> Live{false};
  char Path[PATH_MAX] = {};
};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler reads the slots");
TTemporarySlot Temporaries[TemporarySlots];

// The slot that holds the name; -1 when the name is too long or every slot is taken, and the
// name is then removed only by the run itself.
int RememberTemporary(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < TemporarySlots; ++i) {
    bool taken = false;
    if (!Temporaries[i].Taken.compare_exchange_strong(taken, true)) continue;
    std::memcpy(Temporaries[i].Path, path.c_str(), path.size() + 1);
    Temporaries[i].Live.store(true, std::memory_order_release);
    return i;
  }
  return -1;
}

void ForgetTemporary(int slot) {
  if (slot < 0) return;
  Temporaries[slot].Live.store(false, std::memory_order_release);
  Temporaries[slot].Taken.store(false, std::memory_order_release);
}

// Safe in a signal handler: it only unlinks.
void RemoveLiveTemporaries() {
  for (TTemporarySlot& slot : Temporaries)
    if (slot.Live.load(std::memory_order_acquire)) unlink(slot.Path);
}

extern "C" void RemoveTemporariesAndEnd(int signal) {
  RemoveLiveTemporaries();
  std::signal(signal, SIG_DFL);
  std::raise(signal);  // delivered with the default action once the handler returns
}

extern "C" void RemoveTemporariesAtExit() {
  RemoveLiveTemporaries();
}

// Closes a descriptor when it goes.
struct TDescriptor {
  int Fd;
  ~TDescriptor() {
    if (Fd >= 0) close(Fd);
  }
};

// What a file that is not a regular one is, for the message.
const char* KindOf(mode_t mode) {
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

// Standard output through a stream that counts what it writes.
ssize_t WriteCounted(void* cookie, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(STDOUT_FILENO, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return done > 0 ? ssize_t(done) : -1;
    }
    done += size_t(n);
  }
  *static_cast<uint64_t*>(cookie) += done;
  return ssize_t(done);
}

}  // namespace

TOutputFile::TOutputFile(std::string target, TTemporaryFile temporary)
    : Target(std::move(target)), Kind(temporary) {}

TOutputFile::~TOutputFile() {
  Discard();
}

std::string TOutputFile::Name() const {
  return Target == "-" ? std::string("standard output") : QuotedForMessage(Target);
}

bool TOutputFile::Open() {
  if (Target == "-") return OpenStandardOutput();
  if (Target.ends_with('/')) return Fail("cannot write", EISDIR);
  // The file that will be replaced: the target, or the file its symbolic links name.
  Destination = Target;
  mode_t mode = 0666;
  bool exists = false;
  for (int links = 0;; ++links) {
    struct stat info = {};
    if (lstat(Destination.c_str(), &info) != 0) {
      if (errno != ENOENT) return Fail("cannot write", errno);
      break;  // a new file; its folder is checked by making the temporary there
    }
    if (S_ISLNK(info.st_mode)) {
      if (links == MaxLinks) return Fail("cannot write", ELOOP);
      std::vector<char> link(size_t(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
      const ssize_t length = readlink(Destination.c_str(), link.data(), link.size());
      if (length < 0) return Fail("cannot write", errno);
      const std::string next(link.data(), size_t(length));
      Destination = next.starts_with('/') ? next : FolderOf(Destination) + next;
      continue;
    }
    const std::string leads =
        Destination == Target ? std::string()
                              : MessageText("it leads to ", QuotedForMessage(Destination), ", ");
    if (S_ISDIR(info.st_mode))
      return FailWith(leads.empty() ? std::strerror(EISDIR) : leads + "a directory");
    if (!S_ISREG(info.st_mode))
      return FailWith(MessageText(leads.empty() ? "it is " : leads, KindOf(info.st_mode),
                                  ", not a regular file"));
    if (access(Destination.c_str(), W_OK) != 0) return Fail("cannot write", errno);
    exists = true;
    mode = info.st_mode & 0777;
    break;
  }
  const std::string folder = FolderOf(Destination);
  if (Kind == TTemporaryFile::UnnamedWherePossible && OpenUnnamed(folder, mode, exists))
    return true;
  // A folder that cannot be written fails here with its reason.
  return OpenNamed(folder, mode, exists);
}

// The picture gets the permissions of the file it replaces (keepMode), or those of any new
// file: the umask applied to 0666.
bool TOutputFile::OpenUnnamed(const std::string& folder, mode_t mode, bool keepMode) {
  const int fd =
      open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  // The file is linked in through its entry in /proc, which a system without /proc lacks.
  if (faccessat(AT_FDCWD, ProcPath(fd).c_str(), F_OK, AT_SYMLINK_NOFOLLOW) != 0 ||
      (keepMode && fchmod(fd, mode) != 0)) {
    close(fd);
    return false;
  }
  File = fdopen(fd, "wb");
  if (!File) {
    close(fd);
    return false;
  }
  Unnamed = true;
  return true;
}

bool TOutputFile::OpenNamed(const std::string& folder, mode_t mode, bool keepMode) {
  std::string pattern = folder + TemporaryPattern;
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = mkstemp(buffer.data());
  if (fd < 0) return Fail("cannot write", errno);
  Temporary = buffer.data();
  TemporarySlot = RememberTemporary(Temporary);
  // mkstemp makes the file private.
  if (!keepMode) {
    const mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  fchmod(fd, mode);
  File = fdopen(fd, "wb");
  if (!File) {
    const int error = errno;
    close(fd);
    Discard();
    return Fail("cannot write", error);
  }
  return true;
}

bool TOutputFile::OpenStandardOutput() {
  ToStandardOutput = true;
  struct stat info = {};
  if (fstat(STDOUT_FILENO, &info) != 0) return Fail("cannot write", errno);
  if (isatty(STDOUT_FILENO))
    return FailWith("it is a terminal; redirect it to a file or a pipe, or give -o FILE.png");
  cookie_io_functions_t functions = {};
  functions.write = WriteCounted;
  File = fopencookie(&Bytes, "wb", functions);
  if (!File) return Fail("cannot write", errno);
  return true;
}

bool TOutputFile::Commit() {
  if (ToStandardOutput) {
    const bool flushed = std::fflush(File) == 0;
    const int error = errno;
    std::fclose(File);
    File = nullptr;
    return flushed || Fail("cannot write", error);
  }
  struct stat info = {};
  if (std::fflush(File) != 0 || fstat(fileno(File), &info) != 0 || fsync(fileno(File)) != 0) {
    const int error = errno;
    Discard();
    return Fail("cannot write", error);
  }
  Bytes = uint64_t(info.st_size);
  // An unnamed file is linked in through a descriptor that outlives the stream.
  const TDescriptor unnamed{Unnamed ? dup(fileno(File)) : -1};
  if (Unnamed && unnamed.Fd < 0) {
    const int error = errno;
    Discard();
    return Fail("cannot write", error);
  }
  const int closed = std::fclose(File);
  File = nullptr;
  if (closed != 0) {
    const int error = errno;
    Discard();
    return Fail("cannot write", error);
  }
  // What took the target's name while the picture was drawn is refused as it would have been.
  struct stat now = {};
  if (lstat(Destination.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
    Discard();
    return FailWith(MessageText("it became ",
                                S_ISDIR(now.st_mode)   ? "a directory"
                                : S_ISLNK(now.st_mode) ? "a symbolic link"
                                                       : KindOf(now.st_mode),
                                " while the picture was drawn"));
  }
  if (Unnamed ? !LinkUnnamed(unnamed.Fd) : !RenameTemporary()) return false;
  // The new name is on disk once the folder is.
  const std::string folder = FolderOf(Destination);
  const int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

bool TOutputFile::LinkUnnamed(int fd) {
  Unnamed = false;
  const std::string file = ProcPath(fd);
  if (linkat(AT_FDCWD, file.c_str(), AT_FDCWD, Destination.c_str(), AT_SYMLINK_FOLLOW) == 0)
    return true;
  if (errno != EEXIST) return Fail("cannot write", errno);
  // linkat replaces no file: the picture takes a temporary name beside it for the moment a
  // rename over the old file takes.
  for (int attempt = 0; attempt < TemporaryAttempts; ++attempt) {
    const std::string name = NewTemporaryName(FolderOf(Destination));
    if (linkat(AT_FDCWD, file.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      Temporary = name;
      TemporarySlot = RememberTemporary(Temporary);
      return RenameTemporary();
    }
    if (errno != EEXIST) return Fail("cannot write", errno);
  }
  return Fail("cannot write", EEXIST);
}

bool TOutputFile::RenameTemporary() {
  if (std::rename(Temporary.c_str(), Destination.c_str()) != 0) {
    const int error = errno;
    Discard();
    return Fail("cannot rename the finished picture to", error);
  }
  ForgetTemporary(TemporarySlot);
  TemporarySlot = -1;
  Temporary.clear();
  return true;
}

void TOutputFile::Discard() {
  if (File) {
    std::fclose(File);
    File = nullptr;
  }
  Unnamed = false;
  if (!Temporary.empty()) {
    unlink(Temporary.c_str());
    ForgetTemporary(TemporarySlot);
    TemporarySlot = -1;
    Temporary.clear();
  }
}

void TOutputFile::RemoveTemporariesAtEnd() {
  constexpr int StopSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
  struct sigaction action = {};
  action.sa_handler = RemoveTemporariesAndEnd;
  sigemptyset(&action.sa_mask);
  for (const int signal : StopSignals) {
    struct sigaction before = {};
    sigaction(signal, nullptr, &before);
    // A signal that the process was started to ignore (nohup's SIGHUP) stays ignored.
    if (before.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
  }
  std::atexit(RemoveTemporariesAtExit);
}

bool TOutputFile::Fail(const char* what, int error) {
  Message = MessageText(what, " ", Name(), ": ", std::strerror(error));
  return false;
}

bool TOutputFile::FailWith(const std::string& why) {
  Message = MessageText("cannot write ", Name(), ": ", why);
  return false;
}

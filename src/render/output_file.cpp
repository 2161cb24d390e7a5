#include "render/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "render/message_text.h"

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

TOutputFile::TOutputFile(std::string target) : Target(std::move(target)) {}

TOutputFile::~TOutputFile() {
  Discard();
}

std::string TOutputFile::Name() const {
  return Target == "-" ? std::string("standard output") : MessageText("'", Target, "'");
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
        Destination == Target ? std::string() : MessageText("it leads to '", Destination, "', ");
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
  std::string pattern = FolderOf(Destination) + TemporaryPattern;
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = mkstemp(buffer.data());
  if (fd < 0) return Fail("cannot write", errno);
  Temporary = buffer.data();
  // mkstemp makes the file private; the picture gets the permissions of the file it replaces,
  // or those of any new file.
  if (!exists) {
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
  if (std::rename(Temporary.c_str(), Destination.c_str()) != 0) {
    const int error = errno;
    Discard();
    return Fail("cannot rename the finished picture to", error);
  }
  Temporary.clear();
  // The rename is on disk once the folder is.
  const std::string folder = FolderOf(Destination);
  const int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

void TOutputFile::Discard() {
  if (File) {
    std::fclose(File);
    File = nullptr;
  }
  if (!Temporary.empty()) {
    unlink(Temporary.c_str());
    Temporary.clear();
  }
}

bool TOutputFile::Fail(const char* what, int error) {
  Message = MessageText(what, " ", Name(), ": ", std::strerror(error));
  return false;
}

bool TOutputFile::FailWith(const std::string& why) {
  Message = MessageText("cannot write ", Name(), ": ", why);
  return false;
}

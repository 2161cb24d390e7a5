#include "render/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "render/message_text.h"

TOutputFile::TOutputFile(std::string target) : Target(std::move(target)) {}

TOutputFile::~TOutputFile() {
  Discard();
}

bool TOutputFile::Open() {
  const size_t slash = Target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : Target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? Target : Target.substr(slash + 1);
  if (name.empty()) return Fail("cannot write", EISDIR);
  std::string pattern =
      (slash == std::string::npos ? std::string() : folder) + "." + name + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = mkstemp(buffer.data());
  if (fd < 0) return Fail("cannot write", errno);
  Temporary = buffer.data();
  // mkstemp makes the file private; the picture gets the permissions of any new file.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  File = fdopen(fd, "wb");
  if (!File) {
    const int error = errno;
    close(fd);
    Discard();
    return Fail("cannot write", error);
  }
  return true;
}

bool TOutputFile::Commit() {
  if (std::fflush(File) != 0 || fsync(fileno(File)) != 0) {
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
  if (std::rename(Temporary.c_str(), Target.c_str()) != 0) {
    const int error = errno;
    Discard();
    return Fail("cannot rename the finished picture to", error);
  }
  Temporary.clear();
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
  Message = MessageText(what, " '", Target, "': ", std::strerror(error));
  return false;
}

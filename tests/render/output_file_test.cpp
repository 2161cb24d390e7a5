// The picture's file: a complete picture takes the target's name with the permissions of a new
// file (or of the file it replaces), and a picture that is not finished leaves nothing, however
// its process ends: dropped, stopped by a signal, ended by exit(), even killed.

#include "render/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* Picture = "the picture's bytes";

// A fresh folder of the test's own, under a umask of 027.
class OutputFolder : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "output_file_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Folder = pattern;
    OldMask = umask(027);
  }
  void TearDown() override {
    umask(OldMask);
    fs::remove_all(Folder);
  }

  std::string Target() const { return Folder + "/out.png"; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder))
      names.push_back(entry.path().filename());
    return names;
  }
  std::string Contents() const {
    std::ifstream in(Target());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  mode_t Mode() const {
    struct stat info = {};
    EXPECT_EQ(stat(Target().c_str(), &info), 0);
    return info.st_mode & 0777;
  }
  // Whether the folder's file system makes unnamed files: where it does not, the unnamed
  // kind falls back to a named temporary.
  bool MakesUnnamedFiles() const {
    const int fd = open(Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    close(fd);
    return true;
  }

  std::string Folder;
  mode_t OldMask = 0;
};

class OutputFile : public OutputFolder, public testing::WithParamInterface<TTemporaryFile> {
 protected:
  bool Unnamed() const {
    return GetParam() == TTemporaryFile::UnnamedWherePossible && MakesUnnamedFiles();
  }
};

INSTANTIATE_TEST_SUITE_P(
    Kinds, OutputFile, testing::Values(TTemporaryFile::UnnamedWherePossible, TTemporaryFile::Named),
    [](const auto& info) { return info.param == TTemporaryFile::Named ? "Named" : "Unnamed"; });

TEST_P(OutputFile, CompleteIsLinkedUnderTheNameWithTheModeOfANewFile) {
  TOutputFile output(Target(), GetParam());
  ASSERT_TRUE(output.Open()) << output.Error();
  std::fputs(Picture, output.Stream());
  if (Unnamed()) {
    EXPECT_TRUE(Names().empty()) << "the unfinished picture has a name";
    EXPECT_TRUE(output.TemporaryName().empty());
  } else {
    EXPECT_EQ(Names(), std::vector<std::string>{fs::path(output.TemporaryName()).filename()});
  }
  ASSERT_TRUE(output.Commit()) << output.Error();
  EXPECT_EQ(Names(), std::vector<std::string>{"out.png"});
  EXPECT_EQ(Contents(), Picture);
  EXPECT_EQ(output.Size(), std::strlen(Picture));
  EXPECT_EQ(Mode(), 0640u) << "0666 under the umask 027";
}

TEST_P(OutputFile, ReplacesAFileKeepingItsMode) {
  { std::ofstream(Target()) << "old"; }
  ASSERT_EQ(chmod(Target().c_str(), 0604), 0);
  TOutputFile output(Target(), GetParam());
  ASSERT_TRUE(output.Open()) << output.Error();
  std::fputs(Picture, output.Stream());
  EXPECT_EQ(Contents(), "old") << "replaced before it was complete";
  ASSERT_TRUE(output.Commit()) << output.Error();
  EXPECT_EQ(Names(), std::vector<std::string>{"out.png"});
  EXPECT_EQ(Contents(), Picture);
  EXPECT_EQ(Mode(), 0604u);
}

TEST_P(OutputFile, DroppedLeavesNothing) {
  {
    TOutputFile output(Target(), GetParam());
    ASSERT_TRUE(output.Open()) << output.Error();
    std::fputs(Picture, output.Stream());
  }
  EXPECT_TRUE(Names().empty());
  TOutputFile output(Target(), GetParam());
  ASSERT_TRUE(output.Open()) << output.Error();
  output.Discard();
  EXPECT_TRUE(Names().empty());
}

// How a process that writes a picture ends before it is complete.
struct TEnding {
  const char* Name;
  TTemporaryFile Kind;
  // The process asked for its temporaries to be removed at its end.
  bool RemovesAtEnd;
  // The signal sent, or 0 for exit(1) from the process itself.
  int Signal;
};

// Writes a picture in a child process, which ends as the case says once the picture is begun;
// returns the child's wait status.
int WriteAndEnd(const std::string& target, const TEnding& ending) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  std::fflush(nullptr);  // nothing buffered is written twice by the child's exit()
  const pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    // SIGQUIT's default action would dump a core.
    const struct rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (ending.RemovesAtEnd) TOutputFile::RemoveTemporariesAtEnd();
    TOutputFile output(target, ending.Kind);
    if (!output.Open()) _exit(3);
    std::fputs(Picture, output.Stream());
    std::fflush(output.Stream());
    if (write(ready[1], "r", 1) != 1) _exit(4);
    if (ending.Signal == 0) std::exit(1);
    // At most a few seconds, should the signal never come.
    alarm(10);
    while (true) pause();
  }
  close(ready[1]);
  char byte = 0;
  const bool begun = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  if (begun && ending.Signal != 0) kill(pid, ending.Signal);
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST_F(OutputFolder, PictureEndedWhileWritingLeavesNothing) {
  const TEnding endings[] = {
      {"unnamed, killed", TTemporaryFile::UnnamedWherePossible, false, SIGKILL},
      {"unnamed, terminated", TTemporaryFile::UnnamedWherePossible, false, SIGTERM},
      {"named, terminated", TTemporaryFile::Named, true, SIGTERM},
      {"named, hung up", TTemporaryFile::Named, true, SIGHUP},
      {"named, interrupted", TTemporaryFile::Named, true, SIGINT},
      {"named, quit", TTemporaryFile::Named, true, SIGQUIT},
      {"named, exit()", TTemporaryFile::Named, true, 0},
  };
  for (const TEnding& ending : endings) {
    SCOPED_TRACE(ending.Name);
    if (ending.Kind == TTemporaryFile::UnnamedWherePossible && !MakesUnnamedFiles()) {
      std::printf("skipped '%s': the file system of %s makes no unnamed files\n", ending.Name,
                  Folder.c_str());
      continue;
    }
    const int status = WriteAndEnd(Target(), ending);
    if (ending.Signal == 0) {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 1);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
      EXPECT_EQ(WTERMSIG(status), ending.Signal) << "not ended by the signal's own action";
    }
    EXPECT_TRUE(Names().empty()) << Names().front();
  }
}

}  // namespace

// The real binary: exit codes, its one-line messages, the file it leaves (or does not), the
// progress bar on a terminal, and a stop by signal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "render_test_support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A fresh folder for each test, removed afterwards.
class RenderCli : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quindel-render-test.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Folder = pattern;
  }
  void TearDown() override { fs::remove_all(Folder); }

  // Starts the binary with `args`, standard error to `errFd` (a file in the folder if -1).
  pid_t Start(const std::vector<std::string>& args, int errFd = -1) {
    std::vector<char*> argv;
    std::string program = QUINDEL_RENDER_BINARY;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string errPath = (fs::path(Folder) / "stderr.txt").string();
    if (errFd < 0)
      posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
    else
      posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0);
    return pid;
  }

  static int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }

  // Runs the binary; its exit code (or 128 + the signal that ended it).
  int Run(const std::vector<std::string>& args) {
    const int status = Wait(Start(args));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::string Stderr() const {
    std::ifstream in(fs::path(Folder) / "stderr.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The folder's files other than the captured standard error.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder))
      if (entry.path().filename() != "stderr.txt") names.push_back(entry.path().filename());
    return names;
  }

  std::string Target() const { return (fs::path(Folder) / "out.png").string(); }

  std::string Folder;
};

TEST_F(RenderCli, AttractorWritesAPngOfTheSize) {
  ASSERT_EQ(Run({"attractor", "0.5,0.5", "--size", "90", "--points", "100000", "-o", Target()}), 0);
  // No progress bar when standard error is not a terminal: only the closing line.
  const std::string closing = Stderr();
  EXPECT_TRUE(closing.starts_with("quindel-render: wrote '" + Target() + "': 90x64, ")) << closing;
  EXPECT_NE(closing.find(" 100000 points in "), std::string::npos) << closing;
  EXPECT_EQ(std::count(closing.begin(), closing.end(), '\n'), 1) << closing;
  EXPECT_EQ(closing.find('\r'), std::string::npos) << closing;
  EXPECT_EQ(Files(), std::vector<std::string>{"out.png"});
  const TRgbImage image = ReadPng(Target());
  ASSERT_EQ(image.Width(), 90);
  ASSERT_EQ(image.Height(), 64);  // 90 * (5/3) / (7/3), rounded
  int green = 0, red = 0;
  for (int row = 0; row < image.Height(); ++row) {
    for (int column = 0; column < image.Width(); ++column) {
      const TRgb c = image.At(column, row);
      green += c == TRgb{0, 255, 0};
      red += c == TRgb{255, 0, 0};
      EXPECT_TRUE((c == TRgb{255, 255, 255}) || (c == TRgb{0, 255, 0}) || (c == TRgb{255, 0, 0}));
    }
  }
  EXPECT_GT(green, 500);
  EXPECT_GT(red, 500);
  // Permissions of any new file, not the temporary file's private ones.
  struct stat info = {};
  ASSERT_EQ(stat(Target().c_str(), &info), 0);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(RenderCli, LocusWritesAPngOfTheSize) {
  ASSERT_EQ(Run({"locus", "--size", "30x20", "--depth", "5", "--threads", "2", "-o", Target()}), 0);
  const TRgbImage image = ReadPng(Target());
  EXPECT_EQ(image.Width(), 30);
  EXPECT_EQ(image.Height(), 20);
}

TEST_F(RenderCli, ReplacesAnExistingFileOnlyWhenDone) {
  { std::ofstream(Target()) << "old"; }
  EXPECT_EQ(Run({"locus", "--depth", "0", "-o", Target()}), 2);
  EXPECT_EQ(fs::file_size(Target()), 3u);
  EXPECT_EQ(Run({"locus", "--size", "8", "--depth", "3", "-o", Target()}), 0);
  EXPECT_EQ(ReadPng(Target()).Width(), 8);
  EXPECT_EQ(Files(), std::vector<std::string>{"out.png"});
}

// Each bad input: exit code 2, one line on standard error, no file.
const std::vector<std::vector<std::string>> BadInputs = {
    {},
    {"render"},
    {"attractor", "1,0"},
    {"attractor", "-0.8,-0.6"},
    {"attractor", "0.5;0.5"},
    {"attractor", "0.5,0.5", "--size", "0"},
    {"attractor", "0.5,0.5", "--size", "32769x10"},
    {"locus", "--size", "10x32769"},
    {"locus", "--view", "1,-1,-1,1"},
    {"locus", "--view", "-1,1,1,1"},
    {"attractor", "0.5,0.5", "--points", "0"},
    {"attractor", "0.5,0.5", "--points", "10000000000001"},
    {"locus", "--depth", "0"},
    {"locus", "--bogus"},
    {"locus", "--points", "10"},
};

TEST_F(RenderCli, BadInputExitsWithTwoAndNoFile) {
  for (auto args : BadInputs) {
    std::string line;
    for (const auto& a : args) line += a + " ";
    args.push_back("-o");
    args.push_back(Target());
    EXPECT_EQ(Run(args), 2) << line;
    const std::string message = Stderr();
    EXPECT_TRUE(message.starts_with("quindel-render: ")) << line << ": " << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << line << ": " << message;
    EXPECT_TRUE(message.ends_with("\n")) << line;
    EXPECT_TRUE(Files().empty()) << line;
  }
}

TEST_F(RenderCli, MissingOutputIsBadInput) {
  EXPECT_EQ(Run({"locus", "--size", "8"}), 2);
  EXPECT_TRUE(Files().empty());
}

TEST_F(RenderCli, UnwritableOutputExitsWithOneNamingTheFile) {
  for (const std::string& target : {(fs::path(Folder) / "no-such-folder" / "out.png").string(),
                                    Folder + "/", (fs::path(Folder) / "sub").string()}) {
    if (target.ends_with("sub")) fs::create_directory(target);  // a folder under the name
    EXPECT_EQ(Run({"locus", "--size", "8", "--depth", "2", "-o", target}), 1) << target;
    const std::string message = Stderr();
    EXPECT_NE(message.find("'" + target + "'"), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  }
  // Nothing left beside them: only the folder made above.
  EXPECT_EQ(Files(), std::vector<std::string>{"sub"});
  EXPECT_TRUE(fs::is_empty(fs::path(Folder) / "sub"));
}

TEST_F(RenderCli, StopBySignalLeavesNoFile) {
  for (const int signal : {SIGTERM, SIGINT}) {
    // A locus far too large to finish before the signal.
    const pid_t pid =
        Start({"locus", "--size", "4000", "--depth", "200", "--threads", "1", "-o", Target()});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, signal);
    const int status = Wait(pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_TRUE(Files().empty());
  }
}

TEST_F(RenderCli, ProgressBarOnATerminalUnlessQuiet) {
  for (const bool quiet : {false, true}) {
    int controller = -1, terminal = -1;
    ASSERT_EQ(openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
    std::vector<std::string> args = {"attractor", "0.5,0.5", "--size", "60",
                                     "--points",  "2000000", "-o",     Target()};
    if (quiet) args.push_back("--quiet");
    const pid_t pid = Start(args, terminal);
    close(terminal);
    std::string shown;
    char buffer[256];
    for (ssize_t n; (n = read(controller, buffer, sizeof buffer)) > 0;)
      shown.append(buffer, size_t(n));
    close(controller);
    const int status = Wait(pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    if (quiet) {
      EXPECT_EQ(shown, "");
    } else {
      EXPECT_NE(shown.find("%"), std::string::npos) << shown;
    }
  }
}

}  // namespace

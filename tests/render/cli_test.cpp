// The real binary: exit codes, its one-line messages, the file it leaves (or does not), the
// progress bar on a terminal, and a stop by signal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "render_test_support.h"
#include "support/wait_for.h"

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

  // Starts the binary with `args`, standard error to `errFd` (a file in the folder if -1),
  // standard output to `outFd` (the test's own if -1), through `launcher` when given (a
  // program that ends by running its arguments in its own process, such as prlimit).
  pid_t Start(const std::vector<std::string>& args, int errFd = -1, int outFd = -1,
              const std::vector<std::string>& launcher = {}) {
    std::vector<std::string> copies = launcher;
    copies.push_back(QUINDEL_RENDER_BINARY);
    copies.insert(copies.end(), args.begin(), args.end());
    std::vector<char*> argv;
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
    if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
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

  // Runs the binary through `launcher`; its exit code (or 128 + the signal that ended it).
  int RunWith(const std::vector<std::string>& launcher, const std::vector<std::string>& args) {
    const int status = Wait(Start(args, -1, -1, launcher));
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

  // The process holds a file of the folder open, other than the captured standard error: the
  // kernel shows a file that has no name as "FOLDER/#INODE (deleted)".
  bool WritesInFolder(pid_t pid) const {
    std::error_code error;
    for (const auto& entry :
         fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
      const fs::path file = fs::read_symlink(entry.path(), error);
      if (!error && file.parent_path() == Folder && file.filename() != "stderr.txt") return true;
    }
    return false;
  }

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
      EXPECT_TRUE((c == TRgb{255, 255, 255}) || (c == TRgb{0, 255, 0}) || (c == TRgb{255, 0, 0}) ||
                  (c == TRgb{255, 255, 0}));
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
    {"locus", "--view", "1,1,-1,1"},
    {"locus", "--view", "-1,1,1,1"},
    {"attractor", "0.5,0.5", "--points", "0"},
    {"attractor", "0.5,0.5", "--points", "10000000000001"},
    {"locus", "--depth", "0"},
    {"locus", "--bogus"},
    {"locus", "--points", "10"},
    {"attractor", "-inf,0"},
    {"attractor", "0.5,0.5", "--size", "8", "--size", "8"},
    {"locus", "--view", "-1e308,1e308,-1e308,1e308"},
    {"locus", "--quiet=yes"},
    {"locus", "-h=1"},
    // What the user gave comes back quoted, never raw.
    {"attractor", "0.5,0.5\n"},
    {"locus", "--size", "\x1b[2J\x1b[H"},
    {"locus", "--bo\rgus\x07"},
    {"locus", "--s", "8"},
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
    EXPECT_TRUE(std::all_of(message.begin(), message.end() - 1,
                            [](char c) { return uint8_t(c) >= 0x20 && uint8_t(c) != 0x7f; }))
        << line << ": " << message;
    EXPECT_TRUE(Files().empty()) << line;
  }
}

TEST_F(RenderCli, NameOfAnotherImageFormatIsRefusedSayingPngIsWritten) {
  const std::string jpeg = (fs::path(Folder) / "picture.jpg").string();
  EXPECT_EQ(Run({"attractor", "0.5,0.5", "--size", "8", "-o", jpeg}), 2);
  EXPECT_EQ(Stderr(),
            "quindel-render: the picture is written as PNG, not JPEG: give a name ending in "
            ".png, not '" +
                jpeg + "'\n");
  EXPECT_TRUE(Files().empty());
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

// Each signal that stops a run: SIGQUIT's default action would dump a core, so none is allowed.
TEST_F(RenderCli, StopBySignalLeavesNoFile) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    // A locus far too large to finish before the signal.
    const pid_t pid =
        Start({"locus", "--size", "4000", "--depth", "200", "--threads", "1", "-o", Target()}, -1,
              -1, {"prlimit", "--core=0", "--"});
    // The picture's file, named or not, shows that the handlers are in place and the work has
    // begun.
    for (int i = 0; i < 2000 && !WritesInFolder(pid); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(WritesInFolder(pid)) << "no picture's file open";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid, signal);
    const int status = Wait(pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(signal);
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_TRUE(Files().empty()) << strsignal(signal);
  }
}

// Under a processor set of three (the machine has more), the picture is drawn on three
// threads by default: the process has its main thread and three workers.
TEST_F(RenderCli, DefaultThreadsFollowTheProcessorSet) {
  const pid_t pid = Start({"attractor", "0.5,0.5", "--size", "400", "--points", "20000000000",
                           "--quiet", "-o", Target()},
                          -1, -1, {"taskset", "-c", "0-2"});
  const auto threads = [pid] {
    std::error_code error;
    const fs::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
    return error ? 0 : int(std::distance(tasks, fs::directory_iterator()));
  };
  // The workers start with the drawing; then the count holds.
  EXPECT_TRUE(WaitFor([&] { return threads() >= 4; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(threads(), 4);
  kill(pid, SIGTERM);
  EXPECT_TRUE(WaitAtMost(pid, 20).has_value());
}

TEST_F(RenderCli, StopBySignalEndsTheExactMethodPromptly) {
  // An exact picture of a fat set far too large to finish before the signal, on two threads:
  // the signal reaches the pieces in hand through the run's stop token.
  const pid_t pid = Start({"attractor", "0,0.8", "--style", "plain", "--size", "6000", "--threads",
                           "2", "-o", Target()},
                          -1, -1, {"prlimit", "--core=0", "--"});
  for (int i = 0; i < 2000 && !WritesInFolder(pid); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(WritesInFolder(pid)) << "no picture's file open";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(pid, SIGINT);
  const std::optional<int> status = WaitAtMost(pid, 5);
  ASSERT_TRUE(status);
  ASSERT_TRUE(WIFSIGNALED(*status));
  EXPECT_EQ(WTERMSIG(*status), SIGINT);
  EXPECT_TRUE(Files().empty());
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
      EXPECT_NE(shown.find(" left"), std::string::npos) << shown;  // the time left
      // The bar is cleared, and the closing line follows it.
      EXPECT_NE(shown.find("\rquindel-render: wrote '" + Target() + "': 60x43, "),
                std::string::npos)
          << shown;
    }
  }
}

// --help and --version answer on standard output and end at once, whatever else is given.
TEST_F(RenderCli, HelpAndVersionOnStandardOutput) {
  const std::string out = (fs::path(Folder) / "stdout.txt").string();
  for (const auto& [args, starts] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--help"}, "Usage: quindel-render attractor RE,IM"},
           {{"-h"}, "Usage: quindel-render attractor RE,IM"},
           {{"locus", "--size", "0", "--help", "-o", Target()}, "Usage: "},
           {{"--version"}, "quindel-render 1.0\n"},
       }) {
    const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int status = Wait(Start(args, -1, fd));
    close(fd);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << args[0];
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(text.str().starts_with(starts)) << text.str();
    if (args[0] == "--version") {
      EXPECT_EQ(text.str(), starts);
    }
    EXPECT_EQ(Stderr(), "") << args[0];
    fs::remove(out);
    EXPECT_TRUE(Files().empty()) << args[0];
  }
}

TEST_F(RenderCli, OptionsTakeTheirValuesAfterAnEqualsSign) {
  ASSERT_EQ(Run({"attractor", "0.5,0.5", "--size=90", "--points=100000", "--style=plain",
                 "--threads=2", "--output=" + Target(), "--quiet"}),
            0)
      << Stderr();
  EXPECT_EQ(Stderr(), "");  // quiet: no closing line
  EXPECT_EQ(ReadPng(Target()).Width(), 90);
}

// A target that cannot be written is refused before any work: the run would otherwise take
// hours. Each is left as it was, and nothing is left beside it.
TEST_F(RenderCli, TargetThatIsNoRegularFileIsRefusedAtOnce) {
  const fs::path folder(Folder);
  fs::create_directory(folder / "dir");
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0644), 0);
  fs::create_symlink("fifo", folder / "link-to-fifo");
  const bool device = mknod((folder / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  struct TCase {
    std::string Name;
    std::string Says;
  };
  std::vector<TCase> cases = {{"dir", "Is a directory"},
                              {"fifo", "it is a FIFO, not a regular file"},
                              {"link-to-fifo", "it leads to '"},
                              {"no-such-folder/out.png", "No such file or directory"}};
  if (device) cases.push_back({"null", "it is a character device, not a regular file"});
  const auto before = Files();
  for (const TCase& c : cases) {
    const std::string target = (folder / c.Name).string();
    // Days of work, were it begun.
    const pid_t pid = Start(
        {"attractor", "0.5,0.5", "--points", "10000000000000", "--threads", "1", "-o", target});
    const std::optional<int> status = WaitAtMost(pid, 20);
    ASSERT_TRUE(status) << c.Name;
    ASSERT_TRUE(WIFEXITED(*status)) << c.Name;
    EXPECT_EQ(WEXITSTATUS(*status), 1) << c.Name;
    const std::string message = Stderr();
    EXPECT_EQ(message, "quindel-render: cannot write '" + target +
                           "': " + message.substr(message.find("': ") + 3))
        << c.Name;
    EXPECT_NE(message.find(c.Says), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_EQ(Files(), before) << c.Name;
  }
  EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
  EXPECT_TRUE(fs::is_symlink(folder / "link-to-fifo"));
  EXPECT_TRUE(fs::is_empty(folder / "dir"));
  if (device) {
    EXPECT_TRUE(fs::is_character_file(folder / "null"));
  }
}

// A symbolic link is written through: the file it names gets the picture, the link stays.
TEST_F(RenderCli, SymbolicLinkIsWrittenThrough) {
  const fs::path folder(Folder);
  fs::create_directory(folder / "pictures");
  { std::ofstream(folder / "pictures" / "old.png") << "old"; }
  fs::create_symlink("pictures/old.png", folder / "to-old.png");
  fs::create_symlink("../new.png", folder / "pictures" / "to-new.png");  // names no file yet
  for (const auto& [link, file] : std::vector<std::pair<fs::path, fs::path>>{
           {folder / "to-old.png", folder / "pictures" / "old.png"},
           {folder / "pictures" / "to-new.png", folder / "new.png"}}) {
    ASSERT_EQ(Run({"locus", "--size", "8", "--depth", "3", "--quiet", "-o", link.string()}), 0)
        << Stderr();
    EXPECT_TRUE(fs::is_symlink(link)) << link;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file;
    EXPECT_EQ(ReadPng(file.string()).Width(), 8) << file;
  }
  // Nothing else beside them.
  std::vector<std::string> inPictures;
  for (const auto& entry : fs::directory_iterator(folder / "pictures"))
    inPictures.push_back(entry.path().filename());
  std::sort(inPictures.begin(), inPictures.end());
  EXPECT_EQ(inPictures, (std::vector<std::string>{"old.png", "to-new.png"}));
  auto files = Files();
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"new.png", "pictures", "to-old.png"}));
}

// A name as long as the folder takes: the temporary file's own name must fit too.
TEST_F(RenderCli, LongestNameTheFolderTakes) {
  const long longest = pathconf(Folder.c_str(), _PC_NAME_MAX);
  ASSERT_GT(longest, 8);
  const std::string name = std::string(size_t(longest) - 4, 'a') + ".png";
  ASSERT_EQ(Run({"locus", "--size", "8", "--depth", "3", "-o", (fs::path(Folder) / name).string()}),
            0)
      << Stderr();
  EXPECT_EQ(Files(), std::vector<std::string>{name});
}

// -o - writes the PNG to standard output; never to a terminal.
TEST_F(RenderCli, DashWritesToStandardOutput) {
  const std::string out = (fs::path(Folder) / "stdout.png").string();
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t pid = Start({"locus", "--size", "30x20", "--depth", "3", "-o", "-"}, -1, pipeFds[1]);
  close(pipeFds[1]);
  std::string png;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) png.append(buffer, size_t(n));
  close(pipeFds[0]);
  const int status = Wait(pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << Stderr();
  { std::ofstream(out, std::ios::binary) << png; }
  const TRgbImage image = ReadPng(out);
  EXPECT_EQ(image.Width(), 30);
  EXPECT_EQ(image.Height(), 20);
  EXPECT_EQ(Stderr().rfind("quindel-render: wrote standard output: 30x20, " +
                               std::to_string(png.size()) + " bytes, ",
                           0),
            0u)
      << Stderr();
  fs::remove(out);
  EXPECT_TRUE(Files().empty());  // no file named "-"

  int controller = -1, terminal = -1;
  ASSERT_EQ(openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
  const int refused = Wait(Start({"locus", "--size", "8", "-o", "-"}, -1, terminal));
  close(terminal);
  close(controller);
  ASSERT_TRUE(WIFEXITED(refused));
  EXPECT_EQ(WEXITSTATUS(refused), 1);
  EXPECT_NE(Stderr().find("cannot write standard output: it is a terminal"), std::string::npos)
      << Stderr();
}

// Pixels are square: the unit disc, whose annulus 1/sqrt(2) <= |b| < 1 the locus draws black,
// is as wide as it is high in a picture twice as wide as the default view.
TEST_F(RenderCli, PixelsStaySquare) {
  for (const bool userView : {false, true}) {
    std::vector<std::string> args = {"locus", "--size", "200x100", "--depth", "3", "-o", Target()};
    if (userView) args.insert(args.end(), {"--view", "-1,1,-1,1"});
    ASSERT_EQ(Run(args), 0) << Stderr();
    const TRgbImage image = ReadPng(Target());
    ASSERT_EQ(image.Width(), 200);
    int left = 200, right = -1, top = 100, bottom = -1;
    for (int row = 0; row < 100; ++row) {
      for (int column = 0; column < 200; ++column) {
        if (image.At(column, row) != TRgb{0, 0, 0}) continue;
        left = std::min(left, column);
        right = std::max(right, column);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
      }
    }
    // The disc of radius 50 pixels about the centre (100, 50).
    EXPECT_EQ(left, 50);
    EXPECT_EQ(right, 149);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 99);
    // A note when the view given is not the one drawn.
    const std::string message = Stderr();
    EXPECT_EQ(message.find("quindel-render: the view -1,1,-1,1 is widened to -2,2,-1,1"),
              userView ? 0 : std::string::npos)
        << message;
  }
}

// 4096 thread stacks do not fit in a gigabyte: the picture is drawn on the threads that
// started, as it would be on all of them (the threads share the points out as they go).
TEST_F(RenderCli, ThreadsThatCannotStartLeaveThePictureToThoseThatDid) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "no address-space limit under the address sanitizer";
#endif
  for (const char* style : {"halves", "density"}) {
    SCOPED_TRACE(style);
    ASSERT_EQ(RunWith({"prlimit", "--as=1000000000", "--"},
                      {"attractor", "0.5,0.5", "--size", "100", "--points", "200000", "--threads",
                       "4096", "--style", style, "-o", Target()}),
              0)
        << Stderr();
    const std::string closing = Stderr();
    EXPECT_TRUE(closing.starts_with("quindel-render: wrote '")) << closing;
    EXPECT_EQ(std::count(closing.begin(), closing.end(), '\n'), 1) << closing;
    const TRgbImage image = ReadPng(Target());
    ASSERT_EQ(image.Width(), 100);
    int lit = 0;
    for (int row = 0; row < image.Height(); ++row)
      for (int column = 0; column < image.Width(); ++column)
        lit += image.At(column, row) != TRgb{255, 255, 255};
    EXPECT_GT(lit, 1500);
  }
}

// Failures found by fault injection: each ends with exit code 1, a one-line message, and
// nothing beside the target. An address-space limit cannot be had under the address sanitizer,
// which reserves far more address space at its start.
struct TLimitCase {
  const char* Name;
  std::vector<std::string> Launcher;
  std::vector<std::string> Args;
  const char* Says;
  bool UnderSanitizer;
};

TEST_F(RenderCli, FailuresUnderLimitsEndWithOneAndLeaveNothing) {
  const std::vector<TLimitCase> cases = {
      // Each of two threads asks for a 256 MB picture of its own; one of them fails.
      {"memory in the workers",
       {"prlimit", "--as=500000000", "--"},
       {"attractor", "0.5,0.5", "--size", "16000x16000", "--points", "1000", "--threads", "2"},
       "not enough memory for a 16000x16000 picture of '",
       false},
      // The file may not grow beyond 100 bytes.
      {"file size",
       {"prlimit", "--fsize=100", "--"},
       {"locus", "--size", "80", "--depth", "3"},
       "File too large",
       true},
  };
  for (const TLimitCase& c : cases) {
#if defined(__SANITIZE_ADDRESS__)
    if (!c.UnderSanitizer) continue;
#endif
    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"-o", Target()});
    EXPECT_EQ(RunWith(c.Launcher, args), 1) << c.Name;
    const std::string message = Stderr();
    EXPECT_TRUE(message.starts_with("quindel-render: ")) << c.Name << ": " << message;
    EXPECT_NE(message.find(c.Says), std::string::npos) << c.Name << ": " << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << c.Name << ": " << message;
    EXPECT_TRUE(Files().empty()) << c.Name;
  }
}

}  // namespace

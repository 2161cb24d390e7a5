// The PNG files: pictures written on several threads, read back by two decoders that are not
// ours (libpng, and pngcheck, which checks every chunk's CRC and the zlib stream), give the
// same pixels; a failed write says why, and the program then leaves no file.

#include "render/png_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "render_test_support.h"

namespace {

namespace fs = std::filesystem;

class PngFiles : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quindel-png-test.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Folder = pattern;
  }
  void TearDown() override { fs::remove_all(Folder); }

  std::string Path(const std::string& name) const { return (fs::path(Folder) / name).string(); }

  std::string Folder;
};

// pngcheck's verdict on the file: 0 when it finds no error.
int PngCheck(const std::string& path) {
  const std::string command = "pngcheck -q '" + path + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HavePngCheck() {
  return std::system("command -v pngcheck >/dev/null 2>&1") == 0;
}

// Runs of one colour with scattered dots, as the attractor's pictures are, and rows of noise,
// which the compressor cannot shorten.
TRgbImage TestPicture(int width, int height, unsigned seed) {
  TRgbImage image(width, height, {255, 255, 255});
  std::mt19937 random(seed);
  for (int row = 0; row < height; ++row) {
    const bool noise = row % 7 == 3;
    for (int column = 0; column < width; ++column) {
      if (noise) {
        image.Set(column, row, {uint8_t(random()), uint8_t(random()), uint8_t(random())});
      } else if (random() % 13 == 0) {
        image.Set(column, row, (row + column) % 2 ? TRgb{255, 0, 0} : TRgb{0, 255, 0});
      }
    }
  }
  return image;
}

bool SamePixels(const TRgbImage& a, const TRgbImage& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int row = 0; row < a.Height(); ++row)
    if (std::memcmp(a.Row(row), b.Row(row), size_t(a.Width()) * 3) != 0) return false;
  return true;
}

TEST_F(PngFiles, DecodersReadBackTheSamePixels) {
  ASSERT_TRUE(HavePngCheck()) << "pngcheck is missing: scripts/install-deps.sh installs it";
  struct TCase {
    int Width, Height, Threads;
  };
  // One pixel; one row; fewer rows than threads; many parts on many threads.
  for (const TCase c : {TCase{1, 1, 1}, TCase{517, 1, 4}, TCase{3, 2, 8}, TCase{640, 480, 1},
                        TCase{1201, 777, 6}}) {
    const TRgbImage picture = TestPicture(c.Width, c.Height, unsigned(c.Width));
    const std::string path = Path("picture.png");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::string error;
    EXPECT_EQ(WritePng(file, picture, "a test picture", error, c.Threads), TPngResult::Written)
        << error;
    std::fclose(file);
    EXPECT_EQ(PngCheck(path), 0) << c.Width << "x" << c.Height;
    EXPECT_TRUE(SamePixels(ReadPng(path), picture)) << c.Width << "x" << c.Height;
  }
}

TEST_F(PngFiles, FullDiskGivesTheReason) {
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  std::string error;
  EXPECT_EQ(WritePng(full, TestPicture(300, 200, 1), "", error, 2), TPngResult::Failed);
  EXPECT_EQ(error, std::strerror(ENOSPC));
  std::fclose(full);
}

TEST_F(PngFiles, ProgramThatCannotWriteSaysWhyAndLeavesNoFile) {
  // A file size limit of 64 KiB makes the write fail part way, as a full disk would; the
  // signal that the limit raises is ignored, so the write returns its error.
  const std::string target = Path("out.png");
  const std::string errors = Path("stderr.txt");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const rlimit limit{64 << 10, 64 << 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_IGN);
    std::freopen(errors.c_str(), "w", stderr);
    execl(QUINDEL_RENDER_BINARY, QUINDEL_RENDER_BINARY, "attractor", "0.5,0.5", "--style",
          "density", "--size", "800", "--points", "2000000", "-o", target.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(errors);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "quindel-render: cannot write '" + target + "': " + std::strerror(EFBIG) + "\n");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(Folder))
    if (entry.path() != errors) left.push_back(entry.path().filename());
  EXPECT_TRUE(left.empty()) << left.front();
}

}  // namespace

/*
 * Turns command-line arguments into test results in two ways: by parsing them and calling the
 * renderers in this process, or by spawning the built binary and collecting its exit code and
 * standard error. The other helpers bound waits, load PNG files and map pixels to plane
 * coordinates. A test failure recorded here is non-fatal, so the caller still gets a value and
 * runs on.
 */
#include "render_test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

#include "render/exact_attractor.h"
#include "render/locus_renderer.h"

TRenderOptions OptionsFor(const std::vector<std::string>& args) {
  std::vector<std::string_view> views(args.begin(), args.end());
  views.push_back("-o");
  views.push_back("unused.png");
  const TParsedOptions parsed = ParseRenderOptions(views, 2);
  EXPECT_TRUE(parsed.Ok) << parsed.Error;
  return parsed.Options;
}

TRgbImage RenderFor(const std::vector<std::string>& args) {
  const TRenderOptions options = OptionsFor(args);
  TProgressBar quiet(stderr, false);
  return options.Kind == TPictureKind::Attractor
             ? RenderAttractorPicture(options, 20240601, quiet).Image
             : RenderLocus(options, quiet);
}

extern char** environ;

std::optional<int> WaitAtMost(pid_t pid, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  // With WNOHANG, waitpid gives 0 while the child still runs, so this polls until the child is
  // reaped.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      // The killed child must still be reaped, or it would stay a zombie.
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "still running after " << seconds << " s";
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status;
}

TBinaryRun RunBinary(const std::vector<std::string>& args, const std::string& folder,
                     double seconds) {
  std::vector<std::string> copies{QUINDEL_RENDER_BINARY};
  copies.insert(copies.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of copies, which must not grow or change from here until
  // the spawn.
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string errPath = folder + "/stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  TBinaryRun run;
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << argv[0];
    return run;
  }
  // Code stays -1 after a timeout; exit code 2 gives 2, death by signal 11 gives 139.
  if (const std::optional<int> status = WaitAtMost(pid, seconds))
    run.Code = WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status);
  std::ifstream in(errPath);
  std::stringstream text;
  text << in.rdbuf();
  run.Stderr = text.str();
  return run;
}

TRgbImage ReadPng(const std::string& path) {
  png_image png = {};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return {};
  png.format = PNG_FORMAT_RGB;
  TRgbImage image(int(png.width), int(png.height), {0, 0, 0});
  // A row stride of 0 means rows packed without padding, three bytes a pixel.
  if (!png_image_finish_read(&png, nullptr, image.Row(0), 0, nullptr)) return {};
  return image;
}

double ColumnCentre(const TPlaneView& view, int width, int column) {
  // For x from -2 to 2 and width 4, column 0 gives -1.5.
  return view.XMin + (column + 0.5) * (view.XMax - view.XMin) / width;
}

double RowCentre(const TPlaneView& view, int height, int row) {
  // Rows count downwards from YMax: for y from -2 to 2 and height 4, row 0 gives 1.5.
  return view.YMax - (row + 0.5) * (view.YMax - view.YMin) / height;
}

TRenderJobState WaitForEnd(const TRenderJob& job) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (job.State() == TRenderJobState::Running && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // Still Running if the time ran out; no failure is recorded here, so the caller must check the
  // state.
  return job.State();
}

#pragma once

// Pictures drawn the way the program draws them, from the arguments a user would type, and
// read back from PNG files.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "model/render_job.h"
#include "render/render_options.h"
#include "render/rgb_image.h"

// The options for `args` (after the program's name); the test fails if they are refused.
TRenderOptions OptionsFor(const std::vector<std::string>& args);

// The picture the program would write for `args`, drawn on two threads (the chaos game's
// digits from a fixed seed).
TRgbImage RenderFor(const std::vector<std::string>& args);

// The picture in a PNG file; an empty picture if it cannot be read.
TRgbImage ReadPng(const std::string& path);

// The status of a process that ends within `seconds`; one that does not is killed and the
// test fails.
std::optional<int> WaitAtMost(pid_t pid, double seconds);

// What a run of the real binary gave: its exit code (128 + the signal that ended it) and its
// standard error.
struct TBinaryRun {
  int Code = -1;
  std::string Stderr;
};

// Runs quindel-render with `args` (after its name) in `folder`, standard error to a file there;
// a run that takes longer than `seconds` is killed and the test fails.
TBinaryRun RunBinary(const std::vector<std::string>& args, const std::string& folder,
                     double seconds = 60.0);

// The centre of a pixel in the plane of `view`.
double ColumnCentre(const TPlaneView& view, int width, int column);
double RowCentre(const TPlaneView& view, int height, int row);

// Waits for a render job to end, within 60 s (it cannot take long in these tests); its state.
TRenderJobState WaitForEnd(const TRenderJob& job);

#pragma once

// Where the program's image lies in a picture of its window, found by its blue frame lines.

#include <optional>

#include "xharness/rect.h"
#include "xharness/screen_image.h"

// The image's size and the column of its middle frame line (the parameter pane's width + 1).
struct ImageFrame {
  int Width = 0;
  int Height = 0;
  int MiddleColumn = 0;
};

// The top-left pixel of the image: the first blue pixel from which the top frame line runs the
// image's width and the left and middle frame lines its height. The guide circles are drawn
// after the frame lines and cover a few of their pixels where they touch them, so a line counts
// when three quarters of its pixels are blue.
std::optional<xharness::Point> FindImageOrigin(const xharness::ScreenImage& window,
                                               const ImageFrame& frame);

#pragma once

// The engine's exact picture of an attractor as the program's Julia pane shows it on the screen,
// for the end-to-end tests and the screen benchmark. In plain numbers: the benchmark includes
// Xlib, whose macro None the engine's headers cannot live with.

#include <vector>

#include "xharness/screen_image.h"

// The view a pane shows, as the engine's TPlaneView has it.
struct ExactView {
  double XMin = 0, XMax = 0, YMax = 0, YMin = 0;
};

// The screen's colours of the exact picture in halves of b = bRe + bIm i for the view and a pane
// of width x height pixels, row by row: white where the attractor is not, green where only its
// first half (b A) is, red where only its second (b A + 1) is, yellow where both are.
std::vector<xharness::Rgb> ExactHalvesPixels(double bRe, double bIm, const ExactView& view,
                                             int width, int height);

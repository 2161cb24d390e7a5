#pragma once

// Pictures drawn the way the program draws them, from the arguments a user would type, and
// read back from PNG files.

#include <string>
#include <vector>

#include "render/render_options.h"
#include "render/rgb_image.h"

// The options for `args` (after the program's name); the test fails if they are refused.
TRenderOptions OptionsFor(const std::vector<std::string>& args);

// The picture the program would write for `args`, drawn on two threads.
TRgbImage RenderFor(const std::vector<std::string>& args);

// The picture in a PNG file; an empty picture if it cannot be read.
TRgbImage ReadPng(const std::string& path);

// The centre of a pixel in the plane of `view`.
double ColumnCentre(const TPlaneView& view, int width, int column);
double RowCentre(const TPlaneView& view, int height, int row);

#pragma once

// The quindel-render command line that draws the explorer's Julia picture:
//   quindel-render attractor RE,IM --view XMIN,XMAX,YMIN,YMAX [--size W|WxH] [--points N]
//                  --style halves|plain|density -o FILE
// Its numbers are the shortest decimals that read back as exactly the explorer's doubles.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/plane_view.h"
#include "render/render_options.h"

// What the command draws.
struct TRenderLineRequest {
  double BRe = 0;
  double BIm = 0;
  // The Julia view; a reversed one is written as CommandView gives it.
  TPlaneView View{};
  // The picture's size in pixels. A Width of 0 leaves the size to quindel-render (1000
  // pixels wide, the height from the view's aspect); a Height of 0 leaves only the height.
  int Width = 0;
  int Height = 0;
  // Points per pixel, written as --points, the count for the whole picture, when both sides
  // are given; 0 leaves quindel-render's own default (100 per pixel). The caller keeps the
  // count within quindel-render's range (10^13).
  uint64_t PointsPerPixel = 0;
  TAttractorStyle Style = TAttractorStyle::Halves;
  // The output file's name, quoted for the shell as it is written.
  std::string Output;
};

// b as the command line writes it: "RE,IM".
std::string BText(double bRe, double bIm);
// A view as the command line writes it: "XMIN,XMAX,YMIN,YMAX".
std::string ViewText(const TPlaneView& view);

// The view to give quindel-render for the Julia view `view` of b. quindel-render takes only a
// view with XMIN < XMAX and YMIN < YMAX; a reversed view (a region turned by a half turn) is
// (both axes, as a zoom makes it) is given as the upright view of its mirror image through the
// attractor's centre 1 / (2 (1 - b)), about which the attractor is symmetric: the same picture in
// the plain and density styles, and in the halves style with green and red exchanged (the half turn
// swaps b A and b A + 1).
TPlaneView CommandView(double bRe, double bIm, const TPlaneView& view);

// The command's arguments after the program's name, each word as quindel-render receives it.
std::vector<std::string> RenderCommandArguments(const TRenderLineRequest& request);

// The whole command line, one line with no newline at its end: "quindel-render" and the
// arguments, each quoted for the shell.
std::string RenderCommandLine(const TRenderLineRequest& request);

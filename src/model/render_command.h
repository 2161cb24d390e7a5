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
#include "model/picture_request.h"

// b as the command line writes it: "RE,IM".
std::string BText(double bRe, double bIm);

// The view to give quindel-render for the Julia view `view` of b. quindel-render takes only a
// view with XMIN < XMAX and YMIN < YMAX; a reversed view (a region turned by a half turn) is
// (both axes, as a zoom makes it) is given as the upright view of its mirror image through the
// attractor's centre 1 / (2 (1 - b)), about which the attractor is symmetric: the same picture in
// the plain and density styles, and in the halves style with green and red exchanged (the half turn
// swaps b A and b A + 1).
TPlaneView CommandView(double bRe, double bIm, const TPlaneView& view);

// The command's arguments after the program's name for the picture written to the file
// `output`, each word as quindel-render receives it. The caller keeps the count of points
// within quindel-render's range (10^13).
std::vector<std::string> RenderCommandArguments(const TPictureRequest& picture,
                                                const std::string& output);

// The whole command line, one line with no newline at its end: "quindel-render" and the
// arguments, each quoted for the shell.
std::string RenderCommandLine(const TPictureRequest& picture, const std::string& output);

#pragma once

// The quindel-render command line that draws the explorer's Julia picture:
//   quindel-render attractor RE,IM --view XMIN,XMAX,YMIN,YMAX [--size W|WxH] [--points N]
//                  --method exact|chaos --style halves|plain|density -o FILE
// (--points for the chaos method only)
// Its numbers are the shortest decimals that read back as exactly the explorer's doubles, or
// within the request's tolerances where they came from pixels. The view is written as the pane
// shows it, reversed or not, and quindel-render draws it so.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/plane_view.h"
#include "model/picture_request.h"

// b as the command line writes it, each part within `tolerance` (NumberText): "RE,IM".
std::string BText(double bRe, double bIm, double tolerance = 0);

// The command's arguments after the program's name for the picture written to the file
// `output`, each word as quindel-render receives it. The caller keeps the count of points
// within quindel-render's range (10^13).
std::vector<std::string> RenderCommandArguments(const TPictureRequest& picture,
                                                const std::string& output);

// The whole command line, one line with no newline at its end: "quindel-render" and the
// arguments, each quoted for the shell.
std::string RenderCommandLine(const TPictureRequest& picture, const std::string& output);

#pragma once

// The Description text that quindel-render writes into its PNG files: what the picture shows.

#include <string>

#include "render/render_options.h"

// "attractor of b = RE,IM, view XMIN,XMAX,YMIN,YMAX, N points, method chaos, style S" (the
// chaos game), "attractor of b = RE,IM, view XMIN,XMAX,YMIN,YMAX, method exact, style S", or
// "connectedness locus, view XMIN,XMAX,YMIN,YMAX, depth N".
std::string RenderDescription(const TRenderOptions& options);

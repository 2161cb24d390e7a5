#include "model/locus_map_depth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int BaseDepth = 8;
constexpr double StepsPerHalving = 2;
constexpr int MaxDepth = 64;

}  // namespace

double LocusMapPixel(const TPlaneView& view, TPaneSize pane) {
  return std::min(std::fabs(view.XMax - view.XMin) / pane.Width,
                  std::fabs(view.YMax - view.YMin) / pane.Height);
}

int LocusMapDepth(double pixel) {
  if (!(pixel > 0) || !std::isfinite(pixel)) return MaxDepth;
  if (pixel >= 1) return BaseDepth;
  // Compared before the conversion, so that a tiny pixel cannot overflow the int.
  const double extra = std::ceil(StepsPerHalving * std::log2(1 / pixel));
  return extra >= MaxDepth - BaseDepth ? MaxDepth : BaseDepth + int(extra);
}

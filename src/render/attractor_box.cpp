#include "render/attractor_box.h"

#include <cmath>

#include "engine/power_sums.h"

namespace {

constexpr double Margin = 0.05;
// A rest of the sums below this is left out, so that the attractor of a real b keeps a box
// of no height.
constexpr double Negligible = 1e-18;

}  // namespace

TPlaneView AttractorBox(double bRe, double bIm) {
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  double tail = VisitPowers(bRe, bIm, 0, Negligible, [&](double re, double im) {
    xMin += std::fmin(0.0, re);
    xMax += std::fmax(0.0, re);
    yMin += std::fmin(0.0, im);
    yMax += std::fmax(0.0, im);
  });
  if (tail < Negligible) tail = 0;
  return {xMin - tail, xMax + tail, yMax + tail, yMin - tail};
}

TPlaneView DefaultAttractorView(double bRe, double bIm) {
  const TPlaneView box = AttractorBox(bRe, bIm);
  const double width = box.XMax - box.XMin;
  const double height = box.YMax - box.YMin;
  const double dx = Margin * (width > 0 ? width : height);
  const double dy = Margin * (height > 0 ? height : width);
  return {box.XMin - dx, box.XMax + dx, box.YMax + dy, box.YMin - dy};
}

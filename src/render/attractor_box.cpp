#include "render/attractor_box.h"

#include <cmath>

namespace {

// Enough powers for the sums to settle in double precision for any |b| not too close to 1;
// closer to 1 the bound of the powers left out is added, so that the box still holds A(b).
constexpr long MaxPowers = 1L << 26;
constexpr double Margin = 0.05;

}  // namespace

TPlaneView AttractorBox(double bRe, double bIm) {
  const double modulus = std::hypot(bRe, bIm);
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  double pRe = 1, pIm = 0;  // b^k
  double power = 1;         // |b|^k
  for (long k = 0; k < MaxPowers; ++k) {
    xMin += std::fmin(0.0, pRe);
    xMax += std::fmax(0.0, pRe);
    yMin += std::fmin(0.0, pIm);
    yMax += std::fmax(0.0, pIm);
    const double re = pRe * bRe - pIm * bIm;
    pIm = pRe * bIm + pIm * bRe;
    pRe = re;
    power *= modulus;
    // The powers still to come add at most |b|^k / (1 - |b|) to any of the four sums.
    if (power < 1e-18 * (1.0 - modulus)) return {xMin, xMax, yMax, yMin};
  }
  const double tail = power / (1.0 - modulus);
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

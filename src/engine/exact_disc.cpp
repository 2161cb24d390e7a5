#include "engine/exact_disc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/power_sums.h"

namespace {

// The sums are exact to this part of the radius.
constexpr double Negligible = 1e-17;
// The fan's directions over a half turn (h(-u) = h(u)): the most, and the fewest when the
// sums are long; the fan has at most FanWork terms to add in all.
constexpr int MostDirections = 256;
constexpr int FewestDirections = 16;
constexpr double FanWork = 1 << 24;
// The most powers the sums keep, and the most the hull's take.
constexpr double MostTerms = 1 << 22;
constexpr double MostHullTerms = 1 << 16;

}  // namespace

TExactDisc AttractorDisc(TPlanePoint b) {
  const double oneRe = 1.0 - b.Re, oneIm = -b.Im;
  const double den = 2.0 * (oneRe * oneRe + oneIm * oneIm);
  const TPlanePoint centre{oneRe / den, -oneIm / den};

  // A b so near the unit circle that the sums would need more than MostTerms powers (b =
  // 0.99999999 needs four thousand million, more memory than a machine has): the disc of
  // radius sum |b|^j / 2 = 1 / (2 (1 - |b|)), which holds A - c as well, only less tightly.
  const double modulus = std::hypot(b.Re, b.Im);
  if (modulus > 0 && std::log(Negligible) / std::log(modulus) > MostTerms)
    return TExactDisc{centre, 0.5 / (1.0 - modulus) * (1.0 + 1e-12)};

  std::vector<double> re, im;
  const double tail = VisitPowers(b.Re, b.Im, 0, Negligible, [&](double r, double i) {
    re.push_back(r);
    im.push_back(i);
  });
  const double terms = double(re.size());
  const int directions =
      std::clamp(int(FanWork / std::max(terms, 1.0)), FewestDirections, MostDirections);
  const double step = std::numbers::pi / directions;
  double most = 0;
  for (int k = 0; k < directions; ++k) {
    const double ux = std::cos(k * step), uy = std::sin(k * step);
    double h = 0;
    for (size_t j = 0; j < re.size(); ++j) h += std::fabs(ux * re[j] + uy * im[j]);
    most = std::max(most, h);
  }
  // The powers left out add at most `tail` to any sum; the rounding of a sum of many terms,
  // at most an ulp or two of each, is covered by a relative margin.
  const double rounding = 1e-12 + 4.0 * terms * std::numeric_limits<double>::epsilon();
  const double radius = 0.5 * (most + tail) / std::cos(0.5 * step) * (1.0 + rounding);
  return TExactDisc{centre, radius};
}

std::vector<TPlanePoint> AttractorHull(TPlanePoint b, int directions) {
  const double modulus = std::hypot(b.Re, b.Im);
  if (modulus > 0 && std::log(Negligible) / std::log(modulus) > MostHullTerms) return {};
  const TPlanePoint centre = AttractorDisc(b).Centre;
  std::vector<double> re, im;
  const double tail = VisitPowers(b.Re, b.Im, 0, Negligible, [&](double r, double i) {
    re.push_back(r);
    im.push_back(i);
  });
  // h(u) = sum |Re(conj(u) b^j)| / 2 for A - c, and h(-u) = h(u): half a turn is summed.
  const int half = std::max(4, directions / 2);
  const double step = std::numbers::pi / half;
  const double rounding = 1e-12 + 4.0 * double(re.size()) * std::numeric_limits<double>::epsilon();
  std::vector<double> h(size_t(2 * half));
  for (int k = 0; k < half; ++k) {
    const double ux = std::cos(k * step), uy = std::sin(k * step);
    double sum = 0;
    for (size_t j = 0; j < re.size(); ++j) sum += std::fabs(ux * re[j] + uy * im[j]);
    h[size_t(k)] = h[size_t(k + half)] = 0.5 * (sum + tail) * (1.0 + rounding);
  }
  // The corner between the lines of directions k and k + 1: x cos t + y sin t = h for both.
  std::vector<TPlanePoint> corners(h.size());
  const double det = std::sin(step);
  for (size_t k = 0; k < h.size(); ++k) {
    const size_t l = (k + 1) % h.size();
    const double tk = double(k) * step, tl = double(k + 1) * step;
    const double x = (h[k] * std::sin(tl) - h[l] * std::sin(tk)) / det;
    const double y = (h[l] * std::cos(tk) - h[k] * std::cos(tl)) / det;
    corners[k] = TPlanePoint{centre.Re + x, centre.Im + y};
  }
  return corners;
}

TPlanePoint AttractorPoint(TPlanePoint b, uint32_t digits) {
  double re = 0, im = 0;
  int j = 0;
  VisitPowers(b.Re, b.Im, 0, Negligible, [&](double r, double i) {
    if ((digits >> (j++ % 32)) & 1) {
      re += r;
      im += i;
    }
  });
  return {re, im};
}

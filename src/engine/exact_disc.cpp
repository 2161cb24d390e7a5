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
// The most powers the sums keep, and the most the hull's take; the hull's directions over a
// whole turn.
constexpr double MostTerms = 1 << 22;
constexpr double MostHullTerms = 1 << 16;
constexpr int HullDirections = 128;

}  // namespace

TExactBounds AttractorBounds(TPlanePoint b) {
  const double oneRe = 1.0 - b.Re, oneIm = -b.Im;
  const double den = 2.0 * (oneRe * oneRe + oneIm * oneIm);
  const TPlanePoint centre{oneRe / den, -oneIm / den};

  // A b so near the unit circle that the sums would need more than MostTerms powers (b =
  // 0.99999999 needs four thousand million, more memory than a machine has): the disc of
  // radius sum |b|^j / 2 = 1 / (2 (1 - |b|)), which holds A - c as well, only less tightly.
  const double modulus = std::hypot(b.Re, b.Im);
  if (modulus > 0 && std::log(Negligible) / std::log(modulus) > MostTerms)
    return TExactBounds{TExactDisc{centre, 0.5 / (1.0 - modulus) * (1.0 + 1e-12)}, {}};

  std::vector<double> re, im;
  const double tail = VisitPowers(b.Re, b.Im, 0, Negligible, [&](double r, double i) {
    re.push_back(r);
    im.push_back(i);
  });
  const double terms = double(re.size());
  // The powers left out add at most `tail` to any sum; the rounding of a sum of many terms,
  // at most an ulp or two of each, is covered by a relative margin.
  const double rounding = 1e-12 + 4.0 * terms * std::numeric_limits<double>::epsilon();
  // h(u) = sum |Re(conj(u) b^j)| / 2 for A - c, over a fan of directions on half a turn
  // (h(-u) = h(u)).
  const bool hull = terms <= MostHullTerms;
  const int directions =
      hull ? HullDirections / 2
           : std::clamp(int(FanWork / std::max(terms, 1.0)), FewestDirections, MostDirections);
  const double step = std::numbers::pi / directions;
  std::vector<double> h(static_cast<size_t>(directions));
  for (int k = 0; k < directions; ++k) {
    const double ux = std::cos(k * step), uy = std::sin(k * step);
    double sum = 0;
    for (size_t j = 0; j < re.size(); ++j) sum += std::fabs(ux * re[j] + uy * im[j]);
    h[size_t(k)] = 0.5 * (sum + tail) * (1.0 + rounding);
  }
  if (!hull) {
    // A convex set whose support is at most H in directions spaced by an angle a lies within
    // H / cos(a / 2) of c.
    const double most = *std::max_element(h.begin(), h.end());
    return TExactBounds{TExactDisc{centre, most / std::cos(0.5 * step)}, {}};
  }
  // The polygon of the support lines over the whole turn: the corner between the lines of
  // directions k and k + 1 solves x cos t + y sin t = h for both. The disc about c through its
  // farthest corner holds it.
  const size_t count = size_t(2 * directions);
  const auto support = [&](size_t k) { return h[k % size_t(directions)]; };
  std::vector<TPlanePoint> corners(count);
  const double det = std::sin(step);
  double farthest = 0;
  for (size_t k = 0; k < count; ++k) {
    const double tk = double(k) * step, tl = double(k + 1) * step;
    const double hk = support(k), hl = support(k + 1);
    const double x = (hk * std::sin(tl) - hl * std::sin(tk)) / det;
    const double y = (hl * std::cos(tk) - hk * std::cos(tl)) / det;
    corners[k] = TPlanePoint{centre.Re + x, centre.Im + y};
    farthest = std::max(farthest, std::hypot(x, y));
  }
  return TExactBounds{TExactDisc{centre, farthest * (1.0 + 1e-12)}, std::move(corners)};
}

TExactDisc AttractorDisc(TPlanePoint b) {
  return AttractorBounds(b).Disc;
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

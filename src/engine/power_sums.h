#pragma once

// The powers of b, |b| < 1, one after another until what is left of any sum over them is
// negligible. Sums over the powers (the attractor's bounding box, the support function of the
// locus test's hull) are then exact to that much; closer to |b| = 1 than the powers visited
// can settle, they widen by the bound of what was left out, the sum over the powers not
// visited of |b^k|: |b|^K / (1 - |b|).

#include <cmath>

// At most this many powers are visited.
inline constexpr long MaxVisitedPowers = 1L << 26;

// Visits b^k for k = first, first + 1, ... as visit(re, im) until the powers still to come
// add less than `negligible` to any sum, or MaxVisitedPowers powers have been visited.
// Returns the bound of what is left out: below `negligible` in the first case.
template <class TVisit>
double VisitPowers(double bRe, double bIm, int first, double negligible, TVisit visit) {
  const double modulus = std::hypot(bRe, bIm);
  double pRe = 1, pIm = 0;  // b^k
  double power = 1;         // |b|^k
  const auto next = [&] {
    const double re = pRe * bRe - pIm * bIm;
    pIm = pRe * bIm + pIm * bRe;
    pRe = re;
    power *= modulus;
  };
  for (int k = 0; k < first; ++k) next();
  for (long k = 0; k < MaxVisitedPowers; ++k) {
    visit(pRe, pIm);
    next();
    // The powers still to come add at most |b|^k / (1 - |b|) to any sum.
    if (power < negligible * (1.0 - modulus)) break;
  }
  return power / (1.0 - modulus);
}

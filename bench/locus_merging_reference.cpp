#include "locus_merging_reference.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Merging goes by the cells of a grid of the tolerance's spacing; the grid's coordinates must
// fit 32 bits for remainders as large as the hull (|z| <= |b| / (1 - |b|) < 2.5).
constexpr double FinestTolerance = 1e-8;

uint64_t Key(int64_t x, int64_t y) {
  return (uint64_t(uint32_t(int32_t(x))) << 32) | uint64_t(uint32_t(int32_t(y)));
}

}  // namespace

TMergingLocusTest::TMergingLocusTest(int depth, double tolerance)
    : MaxDepth(depth), Tolerance(std::max(tolerance, FinestTolerance)) {
  // Half a turn of directions: the hull is symmetric about 0, so |Re(conj(u) z)| <= h(u).
  for (int m = 0; m < Directions; ++m) {
    DirRe[m] = std::cos(std::numbers::pi * m / Directions);
    DirIm[m] = std::sin(std::numbers::pi * m / Directions);
  }
}

void TMergingLocusTest::ComputeSupport(double bRe, double bIm) {
  const double modulus = std::hypot(bRe, bIm);
  Support.fill(0.0);
  double pRe = bRe, pIm = bIm, power = modulus;  // b^j, |b|^j
  while (power > 1e-17) {
    for (int m = 0; m < Directions; ++m) Support[m] += std::fabs(DirRe[m] * pRe + DirIm[m] * pIm);
    const double re = pRe * bRe - pIm * bIm;
    pIm = pRe * bIm + pIm * bRe;
    pRe = re;
    power *= modulus;
  }
  // What is left of the sums.
  const double tail = power / (1.0 - modulus);
  for (double& h : Support) h += tail;
}

bool TMergingLocusTest::InHull(double re, double im, double slack) const {
  bool inside = true;
  for (int m = 0; m < Directions; ++m)
    inside &= std::fabs(DirRe[m] * re + DirIm[m] * im) <= Support[m] + slack;
  return inside;
}

int TMergingLocusTest::SurvivedSteps(double bRe, double bIm) {
  const double r2 = bRe * bRe + bIm * bIm;
  if (r2 > 1.0) return 0;
  if (r2 >= 0.5) return MaxDepth;
  const double modulus = std::sqrt(r2);
  ComputeSupport(bRe, bIm);
  if (!InHull(1.0, 0.0, Tolerance)) return 0;
  // 1/b, by which every remainder is divided.
  const double iRe = bRe / r2, iIm = -bIm / r2;
  const double coarsest = Coarsest * modulus / (1.0 - modulus);
  double tolerance = Tolerance;
  Level.assign(1, {0, 1.0, 0.0});
  for (int step = 1; step <= MaxDepth; ++step) {
    tolerance = std::min(coarsest, tolerance / modulus);
    const double scale = 1.0 / tolerance;
    Next.clear();
    for (const TRemainder& z : Level) {
      const double qRe = z.Re * iRe - z.Im * iIm;
      const double qIm = z.Re * iIm + z.Im * iRe;
      for (const double c : {-1.0, 0.0, 1.0}) {
        const double re = qRe + c;
        if (InHull(re, qIm, tolerance))
          Next.push_back({Key(std::lround(re * scale), std::lround(qIm * scale)), re, qIm});
      }
    }
    if (Next.empty()) return step - 1;
    // Remainders in the same cell of the tolerance's grid are merged into one of them: the
    // one kept is a remainder itself, so that a lone remainder (as on the edge of the hull
    // for b = 1/2) is followed exactly.
    std::sort(Next.begin(), Next.end(),
              [](const TRemainder& a, const TRemainder& b) { return a.Cell < b.Cell; });
    Next.erase(
        std::unique(Next.begin(), Next.end(),
                    [](const TRemainder& a, const TRemainder& b) { return a.Cell == b.Cell; }),
        Next.end());
    std::swap(Level, Next);
  }
  return MaxDepth;
}

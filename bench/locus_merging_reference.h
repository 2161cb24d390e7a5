#pragma once

// The locus test as quindel-render ran it before the exact search, kept as the benchmark's
// reference: a breadth-first search that follows every remainder to the full depth and merges
// those closer than a tolerance.
//
// Membership of b in the connectedness locus M, the b for which A(b) is connected: those with
// 1 + c1 b + c2 b^2 + ... = 0 for some digits ck in {-1, 0, 1}.
//
// The remainders z0 = 1, z(k+1) = zk / b + c are followed for every choice of c; the remainder
// of a solution stays in the set S = { sum over j >= 1 of cj b^j }. Those outside S's convex
// hull, known by its support function h(u) = sum over j >= 1 of |Re(conj(u) b^j)|, are dropped,
// and those closer than the tolerance are merged. b is a member to depth N while some
// remainder survives N steps. Known results settle the rest: every b with |b| >= 1/sqrt(2) is
// a member, every b with |b| < 1/2 is not (neither is b = 0, where 1 + 0 = 1), and for
// |b| > 1 there is no attractor.

#include <array>
#include <cstdint>
#include <vector>

class TMergingLocusTest {
 public:
  // `tolerance` is the merging distance of the first remainders; it grows by 1/|b| a step,
  // as the remainders of neighbouring b spread apart, up to a fixed share of the hull.
  TMergingLocusTest(int depth, double tolerance);

  // The number of steps some remainder of b survives, at most the depth: the depth for a
  // member, less for a point excluded at that depth (0 when the remainder 1 is already
  // outside the hull, and for |b| > 1).
  int SurvivedSteps(double bRe, double bIm);

  int Depth() const { return MaxDepth; }

 private:
  static constexpr int Directions = 16;
  // The coarsest merging, as a share of the hull's radius |b| / (1 - |b|).
  static constexpr double Coarsest = 1.0 / 32;

  void ComputeSupport(double bRe, double bIm);
  bool InHull(double re, double im, double slack) const;

  const int MaxDepth;
  const double Tolerance;
  std::array<double, Directions> DirRe{}, DirIm{}, Support{};
  struct TRemainder {
    uint64_t Cell;  // the cell of the merging grid it lies in
    double Re, Im;
  };
  std::vector<TRemainder> Level, Next;
};

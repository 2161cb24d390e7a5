#pragma once

// Membership of b in the connectedness locus M, the b for which A(b) is connected: those with
// 1 + c1 b + c2 b^2 + ... = 0 for some digits ck in {-1, 0, 1}.
//
// The remainders z0 = 1, z(k+1) = zk / b + c(k+1) of a solution stay in the set
// S = { sum over j >= 1 of cj b^j }. A sequence of digits is followed while its remainders lie
// in S's convex hull, known by its support function h(u) = sum over j >= 1 of |Re(conj(u) b^j)|
// in 16 directions, widened by a slack: b stands for a pixel, and the remainders of the b
// within it spread apart by 1/|b| a step. b is a member to depth N while some sequence of
// digits keeps its remainders in the hull for N steps.
//
// The search goes depth first, the digit that leaves the remainder nearest 0 first, and stops
// at the first sequence of the full depth; it follows every sequence (none is merged with
// another), so that the depth it finds is the deepest of them all. Known results settle the
// rest at once: every b with 1/sqrt(2) <= |b| <= 1 is a member (b = -1 and b = 1 too, where
// 1 + b = 0 or 1 - b = 0), every b with |b| > 1 is not, and neither is a b whose first
// remainder 1 lies outside the hull (all |b| < 1/2, where S lies within |z| < 1).

#include <array>
#include <atomic>
#include <cstdint>

// What LocusDepth returns when it does not know the depth: the search followed `budget`
// remainders without finding a sequence of the full depth or running out of them, or the
// cancel flag was raised.
inline constexpr int LocusUndecided = -1;
inline constexpr int LocusCancelled = -2;

// The remainders a search may follow for one b before it gives up as undecided (about a
// quarter of a second). Members find their sequence after little more than `depth` remainders
// and the others run out of them soon: at depth 40, every b of the default picture settles
// within 4096. This bounds the b on the edge of M at great depths, whose sequences die out
// slowly or are found late.
inline constexpr uint64_t LocusDefaultBudget = uint64_t(1) << 22;

// The depth (at least 1) to which b is a member of M, searched with the slack of a pixel of
// side `pixel` (0 for the finest): `depth` for a member, the steps the deepest sequence
// survives for a point excluded (0 when the remainder 1 is already outside the hull, and for
// |b| > 1), LocusUndecided when the search has followed `budget` remainders, LocusCancelled
// when `*cancel` became true (looked at every 1024 remainders; nullptr: never). A pure
// function of its arguments, safe to call from any number of threads at once.
int LocusDepth(double bRe, double bIm, int depth, double pixel,
               const std::atomic<bool>* cancel = nullptr, uint64_t budget = LocusDefaultBudget);

// The rules the remainders of one b, |b| < 1, follow in LocusDepth: the step, the hull and its
// slack, computed exactly as the search computes them, for any search to follow the same ones.
class TLocusRules {
 public:
  TLocusRules(double bRe, double bIm, double pixel);

  // z / b.
  void Divide(double& re, double& im) const {
    const double r = re * InvRe - im * InvIm;
    im = re * InvIm + im * InvRe;
    re = r;
  }

  // The slack of the hull after `step` steps: a share of the pixel at first, growing by 1/|b|
  // a step as the remainders of the pixel's b spread apart, up to a fixed share of the hull.
  double Slack(int step) const { return step < Steps ? SlackOf[size_t(step)] : Coarsest; }

  // Whether z lies in the hull widened by `slack`.
  bool InHull(double re, double im, double slack) const;

  // For each digit c of {-1, 0, 1}, whether z + c lies in the hull widened by `slack`: bit
  // c + 1 of the result.
  unsigned DigitsInHull(double re, double im, double slack) const;

 private:
  static constexpr int Directions = 16;
  // The slack grows from at least 1e-8 by at least sqrt(2) a step to at most 0.08, within
  // 46 steps.
  static constexpr int Steps = 64;

  double InvRe, InvIm;  // 1/b
  double Coarsest;
  std::array<double, Steps> SlackOf;
  std::array<double, Directions> Support{};
};

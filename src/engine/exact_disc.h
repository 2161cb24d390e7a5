#pragma once

// The disc about the attractor's centre that holds the whole attractor A(b), |b| < 1.
//
// A = { sum d_j b^j : d_j = 0 or 1 } is symmetric about c = 1 / (2 (1 - b)) (the digits
// d_j -> 1 - d_j send a point z to 2c - z), and A - c = { sum (d_j - 1/2) b^j }. Its support
// in a direction u (|u| = 1) is h(u) = sum |Re(conj(u) b^j)| / 2, and the largest h over all
// directions is the radius of the least disc about c that holds A's hull. The radius here is
// that, taken over a fan of directions and widened to hold the whole hull: the distance to the
// farthest corner of the polygon of support lines in 128 directions, or, where the sums are too
// long for that, H / cos(a / 2) for the largest support H over directions spaced by a, within
// which a convex set lies. It is never less than the true radius and at most a few parts in
// 10^4 above it.

#include <cstdint>
#include <vector>

#include "engine/plane_view.h"

struct TExactDisc {
  TPlanePoint Centre;
  double Radius = 0;
};

// The disc of A(b) alone; b must lie inside the unit disc.
TExactDisc AttractorDisc(TPlanePoint b);

// The disc and, but for a b so near the unit circle that the sums would be too long, a convex
// polygon that holds A(b), its corners counter-clockwise: the support lines of A's hull in 128
// directions spaced evenly over a whole turn, each moved out by what the sums leave out and
// their rounding, so that the polygon holds the hull; the disc is then the one about c through
// the polygon's farthest corner.
struct TExactBounds {
  TExactDisc Disc;
  std::vector<TPlanePoint> Hull;
};
TExactBounds AttractorBounds(TPlanePoint b);

// The point sum d_j b^j of A(b) whose digit d_j is bit j mod 32 of `digits`, summed until the
// rest is below the last bit of the sum: a point on the set, to look at it closely.
TPlanePoint AttractorPoint(TPlanePoint b, uint32_t digits);

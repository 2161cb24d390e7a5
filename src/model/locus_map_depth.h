#pragma once

// The depth to which the map of the b-plane tests each pixel, so that the map stays as sharp
// as its pixels at any zoom.
//
// A b outside the locus at a distance d from it is excluded after about log(1/d) / log(1/|b|)
// steps, as its remainders spread apart by 1/|b| a step; where the locus has its boundary,
// 1/2 <= |b| < 1/sqrt(2), that is one to two steps per halving of d. A pixel of size p needs
// the exclusion of the b about a pixel away from the locus, hence
//
//     depth = 8 + ceil(2 * log2(1 / p)),  at least 8 (pixels of a unit or more), at most 64
//
// (the default pane, 400 pixels over -1 .. 1, has p = 1/200 and depth 24). The cap keeps the
// cost of a pixel bounded for the deepest zooms, where the map then shows a little more than
// the locus.

#include "engine/plane_view.h"

// The side of one pixel of the pane in the plane: the finer of its two axes, whatever their
// direction; not finite for a view that is not.
double LocusMapPixel(const TPlaneView& view, TPaneSize pane);

// The depth for pixels of side `pixel`; the cap for a pixel that is not a positive finite
// number.
int LocusMapDepth(double pixel);

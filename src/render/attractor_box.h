#pragma once

// The exact bounding box of the attractor A(b) = { d0 + d1 b + d2 b^2 + ... : dk = 0 or 1 },
// |b| < 1: each sum takes its least real part when dk = 1 exactly for the powers with a
// negative real part, so x runs from the sum of min(0, Re b^k) to the sum of max(0, Re b^k),
// and y likewise with the imaginary parts.

#include "engine/plane_view.h"

TPlaneView AttractorBox(double bRe, double bIm);

// The picture's default view: the box widened by 5 % of its width and of its height on each
// side. A side of no extent (b real: the attractor lies on the real axis) is widened by 5 % of
// the other side instead, so that the view keeps an area.
TPlaneView DefaultAttractorView(double bRe, double bIm);

#pragma once

// Which b the iteration z <- b*z + d is drawn for.

// Whether b lies inside the unit disc, where the iteration contracts and its attractor is
// bounded. A b that is not a number is outside.
inline bool InsideUnitDisc(double bRe, double bIm) {
  return bRe * bRe + bIm * bIm < 1.0;
}

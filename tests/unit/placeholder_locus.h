#pragma once

// A stand-in for the map's per-pixel test, for tests that need a cheap and known answer: a
// member when 1/sqrt(2) <= |b| < 1, the ring that is known to lie in the locus; everything
// else outside.

#include <atomic>

#include "model/locus_map.h"

inline TLocusVerdict PlaceholderLocusTest(double bRe, double bIm, int, double,
                                          const std::atomic<bool>&) {
  const double r2 = bRe * bRe + bIm * bIm;
  return r2 >= 0.5 && r2 < 1 ? TLocusVerdict::Member : TLocusVerdict::Outside;
}

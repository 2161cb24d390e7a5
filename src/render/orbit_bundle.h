#pragma once

// A bundle of BundleOrbits independent orbits, which one thread of quindel-render steps
// together (bundle_kernel.h), each from z = 0 with digits of its own (digit_block_generator.h),
// so that the processor works on sixteen chains of dependent steps at once instead of waiting
// on one. Every orbit point lies on the attractor, as in the interactive program; only the
// order in which the points come differs.

#include <cstdint>

#include "render/digit_block_generator.h"

struct TOrbitBundle {
  alignas(32) double Re[BundleOrbits] = {};
  alignas(32) double Im[BundleOrbits] = {};
};

// The points a block plots: two a step in the halves style, one in the others.
constexpr uint64_t BlockPoints(bool halves) {
  return uint64_t(BundleOrbits) * BlockSteps * (halves ? 2 : 1);
}

#pragma once

// quindel-render's kernel: a thread steps a bundle of BundleOrbits independent orbits
// together, each from z = 0 with digits of its own (digit_block_generator.h), so that the
// processor works on sixteen chains of dependent steps at once instead of waiting on one.
// Every orbit point lies on the attractor, as in the interactive program; only the order in
// which the points come differs.
//
// A step of an orbit is z <- b z + d, computed as OrbitStep computes it (engine/orbit.h). In
// the halves style it plots w = b z with ZeroDigitMark and w + 1 with OneDigitMark
// (cell_stores.h), then steps to w + d; in the plain and density styles it steps and plots
// the new z with ZeroDigitMark. The points are
// mapped to cells by the engine's TPlaneToPixel: the cell of the point (x, y) in row r and column
// c of the picture lies at origin + (r Width + c) CellBytes; a point outside the picture goes
// to the store's scratch cell instead, which lies after the picture's cells (its index is
// less than 2^31). At the end of every block of BlockSteps steps an orbit
// that has left the escape bound starts again from 0.

#include <cstdint>

#include "engine/orbit_plot.h"
#include "engine/plane_view.h"
#include "render/digit_block_generator.h"

struct TOrbitBundle {
  alignas(32) double Re[BundleOrbits] = {};
  alignas(32) double Im[BundleOrbits] = {};
};

// The points a block plots: two a step in the halves style, one in the others.
constexpr uint64_t BlockPoints(bool halves) {
  return uint64_t(BundleOrbits) * BlockSteps * (halves ? 2 : 1);
}

// The kernels, which plot exactly the same: the portable one, and the one that keeps the
// bundle in the vector unit on processors with AVX2 (chosen at run time; the program runs on
// any x86-64). The tests run each one this processor has.
enum class TBundleKernel { Portable, Avx2 };
bool BundleKernelAvailable(TBundleKernel kernel);
TBundleKernel FastestBundleKernel();

// Plots `points` points of the bundle for b into the cells at `origin` through `store` (one
// of cell_stores.h), in blocks: the points of a block come step by step, and within a step
// orbit by orbit (green before red). A count that is not a multiple of a block's points plots
// the first points of one more block and leaves the bundle unusable: it ends the bundle's run.
template <class TStore>
void PlotBundle(TBundleKernel kernel, TOrbitBundle& bundle, TPlanePoint b,
                TDigitBlockGenerator& digits, const TPlaneToPixel& map, uint8_t* origin,
                const TStore& store, uint64_t points, bool halves);

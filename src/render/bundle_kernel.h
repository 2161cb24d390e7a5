#pragma once

// quindel-render's kernel: a thread steps a bundle of orbits (orbit_bundle.h) together.
//
// A step of an orbit is z <- b z + d, computed as OrbitStep computes it (engine/orbit.h). In
// the halves style it plots w = b z with ZeroDigitMark and w + 1 with OneDigitMark
// (cell_stores.h), then steps to w + d; in the plain and density styles it steps and plots
// the new z with ZeroDigitMark. The points are mapped to cells by the engine's TPlaneToPixel: the
// cell of the point (x, y) in row r and column c of the picture lies at
// origin + (r Width + c) CellBytes; a point outside the picture goes to the store's scratch
// cell instead, which lies after the picture's cells (its index is less than 2^31). At the end
// of every block of BlockSteps steps an orbit that has left the escape bound starts again
// from 0.

#include <cstdint>

#include "engine/plane_to_pixel.h"
#include "engine/plane_view.h"
#include "render/digit_block_generator.h"
#include "render/orbit_bundle.h"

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

#pragma once

// The bundle kernel in the vector unit, for processors with AVX2: the sixteen orbits live in
// four vectors of real parts and four of imaginary parts, and each step maps their sixteen
// points to cells together. It plots exactly what the portable kernel plots, in the same
// order. It is compiled for x86-64 only; elsewhere it is never available.

#include <cstdint>

#include "engine/plane_to_pixel.h"
#include "engine/plane_view.h"
#include "render/digit_block_generator.h"
#include "render/orbit_bundle.h"

bool Avx2BundleKernelAvailable();

// `blocks` whole blocks, as PlotBundle (bundle_kernel.h) describes.
template <class TStore>
void PlotBundleBlocksAvx2(TOrbitBundle& bundle, TPlanePoint b, TDigitBlockGenerator& digits,
                          const TPlaneToPixel& map, uint8_t* origin, const TStore& store,
                          uint64_t blocks, bool halves);

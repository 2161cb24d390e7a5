/*
 * Plots a given number of points from a bundle of orbits into picture cells, sharing the work
 * between two kernels that give the same picture. PlotBundle hands the whole blocks to the vector
 * kernel, if that one is chosen, and the remainder to PlotPortable. The bundle and the digit
 * generator carry the state from one to the other: the vector kernel writes both back, so the
 * portable one goes on from the next block. Within a block PortableBlock steps the orbits, and
 * TCells turns each point into the address its store writes to.
 */
#include "render/bundle_kernel.h"

#include <cstddef>

#include "engine/orbit.h"
#include "render/bundle_kernel_avx2.h"
#include "render/cell_store_list.h"

namespace {

// The cells of a picture, as the kernels address them.
struct TCells {
  uint8_t* Origin;
  size_t RowBytes;
  size_t CellBytes;
  uint8_t* Scratch;

  // Always gives an address that can be written, so that the stores need no test of their own for
  // points outside the picture.
  uint8_t* Of(const TPlaneToPixel& map, double x, double y) const {
    ptrdiff_t column, row;
    if (!map.Row(y, row) || !map.Column(x, column)) return Scratch;
    return Origin + size_t(row) * RowBytes + size_t(column) * CellBytes;
  }
};

// One block of the portable kernel, orbit by orbit within each step: its first `take`
// points, all of them unless this is the bundle's last block.
template <class TStore, bool Halves>
void PortableBlock(TOrbitBundle& z, TPlanePoint b, uint64_t block, const TPlaneToPixel& map,
                   const TCells& cells, const TStore& store, uint64_t take) {
  uint64_t plotted = 0;
  for (int step = 0; step < BlockSteps; ++step) {
    for (int j = 0; j < BundleOrbits; ++j) {
      const double x = z.Re[j], y = z.Im[j];
      const double wRe = x * b.Re - y * b.Im;
      const double wIm = x * b.Im + y * b.Re;
      z.Re[j] = wRe + DigitValue[TDigitBlockGenerator::BlockDigit(block, step, j)];
      z.Im[j] = wIm;
      if constexpr (Halves) {
        store.Plot(cells.Of(map, wRe, wIm), ZeroDigitMark);
        // The count can run out between an orbit's two marks, so it is tested after each; the
        // orbits not yet reached are then a step behind, which is why a cut block ends the run.
        if (++plotted == take) return;
        store.Plot(cells.Of(map, wRe + 1.0, wIm), OneDigitMark);
      } else {
        store.Plot(cells.Of(map, z.Re[j], wIm), ZeroDigitMark);
      }
      if (++plotted == take) return;
    }
  }
}

template <class TStore, bool Halves>
void PlotPortable(TOrbitBundle& bundle, TPlanePoint b, TDigitBlockGenerator& digits,
                  const TPlaneToPixel& paneMap, uint8_t* origin, const TStore& store,
                  uint64_t points) {
  // Locals, which the stores cannot alias.
  const TPlaneToPixel map = paneMap;
  const TCells cells{origin, size_t(map.Width) * TStore::CellBytes, TStore::CellBytes,
                     origin + size_t(store.Scratch) * TStore::CellBytes};
  TOrbitBundle z = bundle;
  constexpr uint64_t Whole = BlockPoints(Halves);
  // In the plain style a block has 16 * 4 = 64 points, so 150 points are taken as 64, 64 and 22,
  // the last ending at orbit 5 of the second step.
  for (uint64_t left = points; left > 0;) {
    const uint64_t take = left < Whole ? left : Whole;
    PortableBlock<TStore, Halves>(z, b, digits.Next(), map, cells, store, take);
    left -= take;
    // Tested only between blocks, as in the vector kernel: resetting an orbit earlier would make
    // the two plot different points.
    for (int j = 0; j < BundleOrbits; ++j)
      if (Escaped(z.Re[j], z.Im[j])) ResetOrbit(z.Re[j], z.Im[j]);
  }
  bundle = z;
}

}  // namespace

bool BundleKernelAvailable(TBundleKernel kernel) {
  return kernel == TBundleKernel::Portable || Avx2BundleKernelAvailable();
}

TBundleKernel FastestBundleKernel() {
  return BundleKernelAvailable(TBundleKernel::Avx2) ? TBundleKernel::Avx2 : TBundleKernel::Portable;
}

// Whether the processor has the chosen kernel is not tested here, so the caller must ask
// BundleKernelAvailable first.
template <class TStore>
void PlotBundle(TBundleKernel kernel, TOrbitBundle& bundle, TPlanePoint b,
                TDigitBlockGenerator& digits, const TPlaneToPixel& map, uint8_t* origin,
                const TStore& store, uint64_t points, bool halves) {
  // The vector kernel takes the whole blocks; the portable one does the rest.
  const uint64_t blocks = kernel == TBundleKernel::Avx2 ? points / BlockPoints(halves) : 0;
  if (blocks > 0) PlotBundleBlocksAvx2(bundle, b, digits, map, origin, store, blocks, halves);
  const uint64_t rest = points - blocks * BlockPoints(halves);
  if (halves)
    PlotPortable<TStore, true>(bundle, b, digits, map, origin, store, rest);
  else
    PlotPortable<TStore, false>(bundle, b, digits, map, origin, store, rest);
}

// The template's body is seen only in this file, so a store missing from the list would fail to
// link.
#define QUINDEL_INSTANTIATE(TStore)                                                       \
  template void PlotBundle<TStore>(TBundleKernel, TOrbitBundle&, TPlanePoint,             \
                                   TDigitBlockGenerator&, const TPlaneToPixel&, uint8_t*, \
                                   const TStore&, uint64_t, bool);
QUINDEL_FOR_EACH_CELL_STORE(QUINDEL_INSTANTIATE)

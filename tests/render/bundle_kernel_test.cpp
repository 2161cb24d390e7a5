// The bundle kernels against a straightforward plot of one orbit after another, for the same
// digits: the same points in the same cells, whatever the order they come in; and the
// kernels against each other, store for store.

#include "render/bundle_kernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/orbit.h"
#include "engine/orbit_plot.h"
#include "render/cell_stores.h"

namespace {

struct TKernelCase {
  const char* Name;
  TPlanePoint B;
  TPlaneView View;
  int Width, Height;
  uint64_t Blocks = 400;
};

// The twindragon over its box and over a zoomed corner (most points outside the picture);
// A(0.6) on a strip; a b so close to 1 that the orbits, whose points lie up to 50000 from 0,
// leave the escape bound after some 20000 steps and start again.
const TKernelCase KernelCases[] = {
    {"Twindragon", {0.5, 0.5}, {-0.7, 1.7, 1.4, -0.4}, 61, 47},
    {"ZoomedCorner", {0.5, 0.5}, {0.2, 0.5, 0.9, 0.6}, 40, 40},
    {"SegmentStrip", {0.6, 0.0}, {-0.5, 3.0, 0.05, -0.05}, 70, 3},
    {"Escaping", {0.99998, 0.0}, {-1.0, 10500.0, 1.0, -1.0}, 90, 4, 12000},
};

constexpr uint64_t Seed = 20240601;

TPlaneToPixel MapOf(const TKernelCase& c) {
  const TPaneSize size{double(c.Width), double(c.Height)};
  return TPlaneToPixel(c.View, ScaleX(c.View, size), ScaleY(c.View, size), size);
}

// What the plot of one orbit after another gives: each cell's count of points and the marks
// of all of them.
struct TReference {
  std::vector<uint64_t> Counts;
  std::vector<uint8_t> Marks;
  uint64_t Outside = 0;
};

TReference PlotOneOrbitAtATime(const TKernelCase& c, bool halves) {
  const TPlaneToPixel map = MapOf(c);
  TReference r{std::vector<uint64_t>(size_t(c.Width * c.Height)),
               std::vector<uint8_t>(size_t(c.Width * c.Height))};
  const auto plot = [&](double x, double y, unsigned mark) {
    ptrdiff_t column, row;
    if (map.Row(y, row) && map.Column(x, column)) {
      ++r.Counts[size_t(row * c.Width + column)];
      r.Marks[size_t(row * c.Width + column)] |= mark;
    } else {
      ++r.Outside;
    }
  };
  uint64_t escapes = 0;
  std::vector<uint64_t> digits;
  TDigitBlockGenerator generator(Seed);
  for (uint64_t i = 0; i < c.Blocks; ++i) digits.push_back(generator.Next());
  for (int orbit = 0; orbit < BundleOrbits; ++orbit) {
    double re = 0, im = 0;
    for (const uint64_t block : digits) {
      for (int step = 0; step < BlockSteps; ++step) {
        const double wRe = re * c.B.Re - im * c.B.Im;
        const double wIm = re * c.B.Im + im * c.B.Re;
        re = wRe + DigitValue[TDigitBlockGenerator::BlockDigit(block, step, orbit)];
        im = wIm;
        if (halves) {
          plot(wRe, wIm, ZeroDigitMark);
          plot(wRe + 1.0, wIm, OneDigitMark);
        } else {
          plot(re, im, ZeroDigitMark);
        }
      }
      if (Escaped(re, im)) {
        ResetOrbit(re, im);
        ++escapes;
      }
    }
  }
  // The escaping case escapes, and no other.
  EXPECT_EQ(escapes > 0, c.B.Re > 0.999) << c.Name;
  return r;
}

// The kernel's counts and marks for the same digits, with the scratch cell at the end.
template <class TStore, class TCell>
std::vector<TCell> PlotWithKernel(TBundleKernel kernel, const TKernelCase& c, bool halves,
                                  uint64_t points) {
  const size_t cells = size_t(c.Width * c.Height);
  std::vector<TCell> buffer(cells + 1);
  TOrbitBundle bundle;
  TDigitBlockGenerator digits(Seed);
  const TStore store{uint32_t(cells)};
  // In two runs, so that the bundle's state carries over from one to the next.
  const uint64_t first = points / 3 / BlockPoints(halves) * BlockPoints(halves);
  uint8_t* const origin = reinterpret_cast<uint8_t*>(buffer.data());
  PlotBundle(kernel, bundle, c.B, digits, MapOf(c), origin, store, first, halves);
  PlotBundle(kernel, bundle, c.B, digits, MapOf(c), origin, store, points - first, halves);
  return buffer;
}

class BundleKernel : public testing::TestWithParam<std::tuple<TBundleKernel, TKernelCase, bool>> {
 protected:
  void SetUp() override {
    if (!BundleKernelAvailable(std::get<0>(GetParam())))
      GTEST_SKIP() << "this processor has no AVX2";
  }
};

TEST_P(BundleKernel, PlotsTheCellsOfOneOrbitAtATime) {
  const auto& [kernel, c, halves] = GetParam();
  const TReference reference = PlotOneOrbitAtATime(c, halves);
  const uint64_t points = c.Blocks * BlockPoints(halves);
  const size_t cells = size_t(c.Width * c.Height);
  const auto counts = PlotWithKernel<TSoleCounts<uint64_t>, uint64_t>(kernel, c, halves, points);
  for (size_t i = 0; i < cells; ++i) ASSERT_EQ(counts[i], reference.Counts[i]) << "cell " << i;
  EXPECT_EQ(counts[cells], reference.Outside);
  // Every mark of the cell's points stays, in the thread's own buffer and in the shared one.
  const auto own = PlotWithKernel<TOwnMarks, uint8_t>(kernel, c, halves, points);
  const auto shared = PlotWithKernel<TSharedMarks, uint8_t>(kernel, c, halves, points);
  for (size_t i = 0; i < cells; ++i) {
    ASSERT_EQ(own[i], reference.Marks[i]) << "cell " << i;
    ASSERT_EQ(shared[i], reference.Marks[i]) << "cell " << i;
  }
}

TEST_P(BundleKernel, PlotsExactlyThePointsAskedFor) {
  // Counts that end inside a block: only the last piece of a bundle's run may.
  const auto& [kernel, c, halves] = GetParam();
  for (const uint64_t points : {uint64_t(1), uint64_t(63), uint64_t(129), uint64_t(100'001)}) {
    const auto counts = PlotWithKernel<TSoleCounts<uint64_t>, uint64_t>(kernel, c, halves, points);
    uint64_t sum = 0;
    for (const uint64_t n : counts) sum += n;
    EXPECT_EQ(sum, points);
  }
}

INSTANTIATE_TEST_SUITE_P(
    KernelsAndPictures, BundleKernel,
    testing::Combine(testing::Values(TBundleKernel::Portable, TBundleKernel::Avx2),
                     testing::ValuesIn(KernelCases), testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param) == TBundleKernel::Avx2 ? "Avx2" : "Portable") +
             std::get<1>(info.param).Name + (std::get<2>(info.param) ? "Halves" : "OnePoint");
    });

TEST(BundleKernels, VectorKernelStoresAsThePortableOne) {
  if (!BundleKernelAvailable(TBundleKernel::Avx2)) GTEST_SKIP() << "this processor has no AVX2";
  for (const TKernelCase& c : KernelCases) {
    for (const bool halves : {false, true}) {
      const uint64_t points = c.Blocks * BlockPoints(halves) + 77;
      EXPECT_EQ((PlotWithKernel<TOwnMarks, uint8_t>(TBundleKernel::Avx2, c, halves, points)),
                (PlotWithKernel<TOwnMarks, uint8_t>(TBundleKernel::Portable, c, halves, points)))
          << c.Name << (halves ? " halves" : "");
    }
  }
}

TEST(BundleKernels, SpilledCountsCarryIntoTheSharedCounts) {
  // b = 0: every point is 0 or 1, so two cells take all the points and wrap their 16-bit
  // counts many times.
  const TKernelCase c{"TwoPoints", {0.0, 0.0}, {-0.5, 1.5, 0.5, -0.5}, 2, 1};
  const uint64_t points = 1'000'000;
  for (const TBundleKernel kernel : {TBundleKernel::Portable, TBundleKernel::Avx2}) {
    if (!BundleKernelAvailable(kernel)) continue;
    std::vector<uint16_t> own(3);
    std::vector<uint32_t> shared(2);
    TOrbitBundle bundle;
    TDigitBlockGenerator digits(Seed);
    const TSpilledCounts<uint32_t> store{2, own.data(), shared.data()};
    PlotBundle(kernel, bundle, c.B, digits, MapOf(c), reinterpret_cast<uint8_t*>(own.data()), store,
               points, false);
    const uint64_t zeros = shared[0] + own[0], ones = shared[1] + own[1];
    EXPECT_EQ(zeros + ones, points);
    EXPECT_GT(zeros, points / 3);
    EXPECT_GT(ones, points / 3);
    EXPECT_EQ(own[2], 0);  // nothing outside
  }
}

}  // namespace

// One engine, two callers: the explorer's map of the b-plane and `quindel-render locus` agree
// pixel for pixel, at the map's own depth. The map's pixel (x, y) stands for the b at its
// top-left corner, quindel-render's for the b at its centre: the picture's view is the map's
// moved by half a pixel, and pixel sides that are powers of two make both compute the same b
// to the last bit.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/locus_test.h"
#include "model/locus_map.h"
#include "render/locus_renderer.h"
#include "render/progress_bar.h"
#include "render/render_options.h"

namespace {

struct TAgreementCase {
  const char* Name;
  TPlaneView View;  // of the map; its sides are powers of two
  int Side;         // pixels, a power of two
};

class LocusMapAgreement : public testing::TestWithParam<TAgreementCase> {};

TEST_P(LocusMapAgreement, MembersAndUndecidedPixelsAreTheRenderersOwn) {
  const TAgreementCase& c = GetParam();
  TLocusMap map(ExactLocusTest, 4);
  ASSERT_TRUE(map.Start(c.View, c.Side, c.Side));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!map.Complete()) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the map never completes";
    map.Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  const double halfX = (c.View.XMax - c.View.XMin) / c.Side / 2;
  const double halfY = (c.View.YMax - c.View.YMin) / c.Side / 2;
  TRenderOptions options;
  options.Kind = TPictureKind::Locus;
  options.View = {c.View.XMin - halfX, c.View.XMax - halfX, c.View.YMax + halfY,
                  c.View.YMin + halfY};
  options.Width = options.Height = c.Side;
  options.Depth = map.Depth();
  options.Threads = 4;
  options.Quiet = true;
  TProgressBar bar(stderr, false);
  const TRgbImage picture = RenderLocus(options, bar);

  int members = 0, mismatches = 0;
  for (int y = 0; y < c.Side; ++y)
    for (int x = 0; x < c.Side; ++x) {
      const TRgb p = picture.At(x, y);
      const bool black = p == TRgb{0, 0, 0};
      const bool grey = p == LocusUndecidedColour;
      members += black;
      const TLocusVerdict v = map.Verdict(x, y);
      const bool agree =
          (v == TLocusVerdict::Member) == black && (v == TLocusVerdict::Undecided) == grey;
      if (!agree && ++mismatches <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y << ": map " << int(v) << ", picture " << int(p.R)
                      << "," << int(p.G) << "," << int(p.B);
    }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(members, 0);
  EXPECT_LT(members, c.Side * c.Side);
}

INSTANTIATE_TEST_SUITE_P(Views, LocusMapAgreement,
                         testing::Values(TAgreementCase{"Whole", {-1, 1, 1, -1}, 256},
                                         TAgreementCase{"Edge", {0.5, 0.625, 0.375, 0.25}, 128}),
                         [](const testing::TestParamInfo<TAgreementCase>& info) {
                           return info.param.Name;
                         });

}  // namespace

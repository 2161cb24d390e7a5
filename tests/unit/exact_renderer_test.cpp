// The exact picture against what is known of the attractors: the twindragon's area and its two
// tiles, the Cantor set of b = 0.3, the segments of real b, the halves as b A and b A + 1, the
// hull; against a long chaos game drawn by the engine's own kernel; a deep view against the same
// pixels cut out of a larger picture; the density's total and symmetry; the stop token.

#include "engine/exact_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <string>
#include <vector>

#include "engine/digit_generator.h"
#include "engine/orbit_plot.h"
#include "engine/plane_to_pixel.h"
#include "engine/worker_pool.h"
#include "render/attractor_box.h"
#include "render/bundle_kernel.h"
#include "render/cell_stores.h"

namespace {

struct TDrawn {
  TExactPicture Picture;
  TExactResult Result;
};

TDrawn Draw(TPlanePoint b, const TPlaneView& view, int width, int height, TExactStyle style,
            const TExactOptions& options = {}) {
  const TExactRenderer renderer(b, view, width, height, style, options);
  TDrawn drawn{renderer.NewPicture(), {}};
  drawn.Result = renderer.Render(drawn.Picture);
  return drawn;
}

size_t Lit(const TExactPicture& picture, uint8_t marks = BothHalvesMarks) {
  size_t lit = 0;
  for (const uint8_t m : picture.Marks) lit += (m & marks) != 0;
  return lit;
}

// A square view of side `side` centred on (x, y).
TPlaneView Square(double x, double y, double side) {
  return TPlaneView{x - side / 2, x + side / 2, y + side / 2, y - side / 2};
}

// The view of the whole attractor: its disc, with a margin.
TPlaneView WholeView(TPlanePoint b) {
  const TExactDisc disc = AttractorDisc(b);
  return Square(disc.Centre.Re, disc.Centre.Im, 2.2 * disc.Radius);
}

// The twindragon, b = (1 + i) / 2: A = (1 - i) T for the tile T of base 1 - i, whose area is 1,
// so A's area is |1 - i|^2 = 2. The lit pixels' area comes down to it from above as the pixels
// shrink, and its halves are the two tiles of area 1 each, which meet only on their edges.
TEST(ExactRenderer, TwindragonAreaComesDownToTwoFromAbove) {
  const TPlanePoint b{0.5, 0.5};
  const TPlaneView view = WholeView(b);
  double before = 1e9;
  for (const int size : {64, 128, 256, 512}) {
    const TDrawn drawn = Draw(b, view, size, size, TExactStyle::Plain);
    const double pixel = (view.XMax - view.XMin) / size;
    const double area = double(Lit(drawn.Picture)) * pixel * pixel;
    EXPECT_GT(area, 2.0) << size;
    EXPECT_LT(area, before) << size;
    before = area;
    EXPECT_LE(drawn.Result.ErrorBound, 1.0) << size;
  }
  EXPECT_LT(before, 2.4);
}

TEST(ExactRenderer, TwindragonHalvesAreTilesThatMeetOnTheirEdges) {
  const TPlanePoint b{0.5, 0.5};
  const TPlaneView view = WholeView(b);
  constexpr int Size = 512;
  const TDrawn drawn = Draw(b, view, Size, Size, TExactStyle::Halves);
  const double pixel = (view.XMax - view.XMin) / Size;
  const double first = double(Lit(drawn.Picture, FirstHalfMark)) * pixel * pixel;
  const double second = double(Lit(drawn.Picture, SecondHalfMark)) * pixel * pixel;
  EXPECT_GT(first, 1.0);
  EXPECT_LT(first, 1.25);
  EXPECT_GT(second, 1.0);
  EXPECT_LT(second, 1.25);
  size_t both = 0;
  for (const uint8_t m : drawn.Picture.Marks) both += m == BothHalvesMarks;
  EXPECT_GT(both, 0u);
  EXPECT_LT(double(both), 0.1 * double(Lit(drawn.Picture)));
}

// b = 0.3: A is the Cantor set in [0, 1/0.7]: b A in [0, 3/7], b A + 1 in [1, 10/7], and
// within them b^2 A in [0, 0.9/7] and b^2 A + b in [0.3, 3/7]. A view of 1.6 x 0.4 at 160 x 40
// pixels of 0.01, the real axis across the middle of row 20.
TEST(ExactRenderer, CantorSetOfPointThreeLeavesItsGapsDark) {
  const TPlaneView view{-0.1, 1.5, 0.195, -0.205};
  constexpr int Width = 160, Height = 40;
  const TDrawn drawn = Draw({0.3, 0}, view, Width, Height, TExactStyle::Plain);
  const auto column = [&](double x) { return int(std::floor((x - view.XMin) * 100)); };
  for (int row = 0; row < Height; ++row)
    for (int c = 0; c < Width; ++c)
      if (row != 19) {
        EXPECT_EQ(drawn.Picture.MarksAt(c, row), 0) << c << "," << row;
      }
  for (const double x : {0.0, 0.9 / 7, 0.3, 3.0 / 7, 1.0, 10.0 / 7})
    EXPECT_NE(drawn.Picture.MarksAt(column(x), 19), 0) << x;
  // The gaps, a pixel in from each end.
  const std::pair<double, double> gaps[] = {
      {3.0 / 7, 1.0}, {0.9 / 7, 0.3}, {-0.1, 0.0}, {10.0 / 7, 1.5}};
  for (const auto& [from, to] : gaps)
    for (int c = std::max(0, column(from) + 2); c <= std::min(Width - 1, column(to) - 2); ++c)
      EXPECT_EQ(drawn.Picture.MarksAt(c, 19), 0) << c;
}

// b = 0: A is the two points 0 and 1, each in the middle of a pixel; in the halves style 0 is
// the first half and 1 the second. A pane smaller than a piece, and one of a single pixel.
TEST(ExactRenderer, ZeroBDrawsTwoPoints) {
  const TPlaneView view{-1.05, 1.95, 1.05, -0.95};
  const TDrawn drawn = Draw({0, 0}, view, 30, 20, TExactStyle::Halves);
  EXPECT_EQ(Lit(drawn.Picture), 2u);
  EXPECT_EQ(drawn.Picture.MarksAt(10, 10), FirstHalfMark);
  EXPECT_EQ(drawn.Picture.MarksAt(20, 10), SecondHalfMark);
  const TDrawn one = Draw({0, 0}, view, 1, 1, TExactStyle::Density);
  EXPECT_NEAR(one.Picture.MeasureAt(0, 0), 1.0, 1e-12);
}

// Real b in [1/2, 1): A is the whole segment [0, 1 / (1 - b)]: every pixel on it is lit, and
// none farther than a pixel from it.
TEST(ExactRenderer, RealBFromOneHalfUpDrawsTheSegment) {
  for (const double b : {0.5, 0.7, 0.9, 0.97}) {
    const double end = 1 / (1 - b);
    const double pixel = (end + 2) / 200;
    const TPlaneView view{-1, end + 1, 10.5 * pixel, -9.5 * pixel};
    const TDrawn drawn = Draw({b, 0}, view, 200, 20, TExactStyle::Plain);
    for (int row = 0; row < 20; ++row)
      for (int c = 0; c < 200; ++c) {
        const double x0 = view.XMin + c * pixel, x1 = x0 + pixel;
        const bool meets = row == 10 && x1 > 0 && x0 <= end;
        const bool far = row < 9 || row > 11 || x1 < -pixel || x0 > end + pixel;
        if (meets) {
          EXPECT_NE(drawn.Picture.MarksAt(c, row), 0) << b << ": " << c;
        }
        if (far) {
          EXPECT_EQ(drawn.Picture.MarksAt(c, row), 0) << b << ": " << c << "," << row;
        }
      }
  }
}

// A real b's set lies on the real axis exactly, and so do the chaos game's points: where the
// axis falls on a pixel edge, the picture is the one row of the pane's map has for y = 0, not
// the two rows about the edge.
TEST(ExactRenderer, RealBOnAPixelEdgeIsOneRow) {
  for (const double b : {0.6, 0.95, -0.8}) {
    const TPlaneView view{-6, 21, 1.3, -1.4};
    constexpr int Width = 270, Height = 27;
    const TPaneSize size{Width, Height};
    const TPlaneToPixel map(view, ScaleX(view, size), ScaleY(view, size), size);
    ptrdiff_t axis = -1;
    ASSERT_TRUE(map.Row(0.0, axis));
    for (const TExactStyle style : {TExactStyle::Plain, TExactStyle::Halves}) {
      const TDrawn drawn = Draw({b, 0}, view, Width, Height, style);
      size_t onAxis = 0, off = 0;
      for (int row = 0; row < Height; ++row)
        for (int c = 0; c < Width; ++c)
          (row == axis ? onAxis : off) += drawn.Picture.MarksAt(c, row) != 0;
      EXPECT_EQ(off, 0u) << b;
      EXPECT_GT(onAxis, 0u) << b;
    }
  }
}

// The halves: their union is the plain picture (but for the few pixels the plain leaves light
// beyond the halves' hulls, within A's), and b A + 1 is b A moved by 1, here 64 columns.
TEST(ExactRenderer, HalvesAreTheSetMovedOneApart) {
  for (const TPlanePoint b : {TPlanePoint{0.5, 0.5}, TPlanePoint{0.4, 0.55}, TPlanePoint{-0.3, 0.6},
                              TPlanePoint{0.55, -0.2}}) {
    const TExactDisc disc = AttractorDisc(b);
    const TPlaneView view = Square(disc.Centre.Re + 0.0123, disc.Centre.Im - 0.0071, 4.0);
    const TDrawn halves = Draw(b, view, 256, 256, TExactStyle::Halves);
    const TDrawn plain = Draw(b, view, 256, 256, TExactStyle::Plain);
    size_t halvesOnly = 0, plainOnly = 0, shifted = 0;
    for (int row = 0; row < 256; ++row)
      for (int c = 0; c < 256; ++c) {
        const uint8_t m = halves.Picture.MarksAt(c, row);
        halvesOnly += m != 0 && plain.Picture.MarksAt(c, row) == 0;
        plainOnly += m == 0 && plain.Picture.MarksAt(c, row) != 0;
        if (c + 64 < 256)
          shifted += ((m & FirstHalfMark) != 0) !=
                     ((halves.Picture.MarksAt(c + 64, row) & SecondHalfMark) != 0);
      }
    EXPECT_EQ(halvesOnly, 0u) << b.Re << "," << b.Im;
    EXPECT_LE(plainOnly, Lit(plain.Picture) / 1000) << b.Re << "," << b.Im;
    EXPECT_EQ(shifted, 0u) << b.Re << "," << b.Im;
  }
}

// The polygon about A's hull holds every point of A (each on the inner side of every edge, the
// corners going round counter-clockwise), and A's disc holds the polygon.
TEST(ExactRenderer, HullPolygonHoldsTheSet) {
  for (const TPlanePoint b :
       {TPlanePoint{0.5, 0.5}, TPlanePoint{0.6, 0.6}, TPlanePoint{0, 0.8}, TPlanePoint{-0.45, 0.62},
        TPlanePoint{0.3, -0.2}, TPlanePoint{0.6, 0.75}}) {
    const TExactBounds bounds = AttractorBounds(b);
    const std::vector<TPlanePoint>& hull = bounds.Hull;
    ASSERT_EQ(hull.size(), 128u);
    const TExactDisc& disc = bounds.Disc;
    for (const TPlanePoint c : hull)
      EXPECT_LE(std::hypot(c.Re - disc.Centre.Re, c.Im - disc.Centre.Im), disc.Radius);
    for (uint32_t digits = 1; digits < 4000000000u; digits += 40000037u) {
      const TPlanePoint p = AttractorPoint(b, digits);
      for (size_t k = 0; k < hull.size(); ++k) {
        const TPlanePoint q = hull[k], r = hull[(k + 1) % hull.size()];
        // Counter-clockwise corners: every point on the left of every edge.
        EXPECT_GE((r.Re - q.Re) * (p.Im - q.Im) - (r.Im - q.Im) * (p.Re - q.Re), -1e-12)
            << b.Re << "," << b.Im;
      }
    }
  }
}

// Nothing is lit outside the attractor's bounding box, widened by the error bound.
TEST(ExactRenderer, NothingLitOutsideTheHull) {
  for (const TPlanePoint b : {TPlanePoint{0.5, 0.5}, TPlanePoint{0.6, 0.6}, TPlanePoint{0, 0.8},
                              TPlanePoint{-0.7, 0.2}, TPlanePoint{0.2, -0.45}}) {
    const TPlaneView view = WholeView(b);
    constexpr int Size = 200;
    const TDrawn drawn = Draw(b, view, Size, Size, TExactStyle::Plain);
    const TPlaneView box = AttractorBox(b.Re, b.Im);
    const double pixel = (view.XMax - view.XMin) / Size;
    const double margin = drawn.Result.ErrorBound * pixel;
    size_t outside = 0;
    for (int row = 0; row < Size; ++row)
      for (int c = 0; c < Size; ++c) {
        if (!drawn.Picture.MarksAt(c, row)) continue;
        const double x0 = view.XMin + c * pixel, y0 = view.YMax - (row + 1) * pixel;
        outside += x0 > box.XMax + margin || x0 + pixel < box.XMin - margin ||
                   y0 > box.YMax + margin || y0 + pixel < box.YMin - margin;
      }
    EXPECT_EQ(outside, 0u) << b.Re << "," << b.Im;
    EXPECT_GT(Lit(drawn.Picture), 0u);
  }
}

// Every pixel the chaos game (the engine's own kernel, from z = 0, which lies on A) reaches is
// an exact pixel, of the coarse first picture too, and the exact pixels it has not reached get
// fewer as it runs. The views include a reversed one, which the pane shows turned by a half turn.
TEST(ExactRenderer, EveryChaosPixelIsExactAndTheChaosGameFillsIn) {
  struct TCase {
    TPlanePoint B;
    TPlaneView View;
  };
  const TCase cases[] = {
      {{0.5, 0.5}, WholeView({0.5, 0.5})},
      {{0.6, 0.6}, WholeView({0.6, 0.6})},
      {{0, 0.8}, WholeView({0, 0.8})},
      {{-0.45, 0.62}, WholeView({-0.45, 0.62})},
      {{0.4, 0.3},
       [] {
         const TPlaneView v = WholeView({0.4, 0.3});
         return TPlaneView{v.XMax, v.XMin, v.YMin, v.YMax};
       }()},
  };
  constexpr int Width = 160, Height = 120;
  for (const TCase& c : cases) {
    const TDrawn exact = Draw(c.B, c.View, Width, Height, TExactStyle::Plain);
    const TDrawn coarse =
        Draw(c.B, c.View, Width, Height, TExactStyle::Plain, CoarseExactOptions());
    const TPaneSize size{Width, Height};
    const TPlaneToPixel map(c.View, ScaleX(c.View, size), ScaleY(c.View, size), size);
    std::vector<uint8_t> pane(size_t(Width) * Height, 255);
    const TPanePixels pixels{pane.data(), Width};
    TOrbit z;
    TDigitGenerator digits;
    digits.Seed(12345);
    size_t missedBefore = size_t(Width) * Height, missedFirst = 0;
    for (const int steps : {20000, 200000, 2000000}) {
      PlotOrbit(z, c.B, digits, map, pixels, steps, false);
      size_t extra = 0, missed = 0, coarseExtra = 0;
      for (size_t i = 0; i < pane.size(); ++i) {
        const bool chaos = pane[i] == PlainIndex, lit = exact.Picture.Marks[i] != 0;
        extra += chaos && !lit;
        coarseExtra += chaos && coarse.Picture.Marks[i] == 0;
        missed += lit && !chaos;
      }
      EXPECT_EQ(extra, 0u) << c.B.Re << "," << c.B.Im << " " << steps;
      EXPECT_EQ(coarseExtra, 0u) << c.B.Re << "," << c.B.Im << " " << steps;
      EXPECT_LE(missed, missedBefore) << c.B.Re << "," << c.B.Im << " " << steps;
      if (steps == 20000) missedFirst = missed;
      missedBefore = missed;
    }
    EXPECT_TRUE(missedBefore < missedFirst || missedBefore <= Lit(exact.Picture) / 100)
        << c.B.Re << "," << c.B.Im;
  }
}

// Where a set has area, its pieces are seeded with points of A and a node is dropped once its
// part of A can add no mark: the walk then goes little further than the set's edges, and its
// leaves are merged less, so that they widen the edges less: its lit pixels are nearly those of
// the full walk, and its bound is below a pixel where the full walk's is several (both are
// complete: see the chaos game's test above).
TEST(ExactRenderer, SeedsAndCoveredNodesSpareTheWalkInsideAFatSet) {
  TExactOptions full;
  full.DropCoveredNodes = false;
  full.SeedPoints = 0;
  constexpr int Size = 256;
  struct TCase {
    TPlanePoint B;
    double NodeShare;  // the most nodes, as a share of the full walk's, in the plain style
    double Bound;      // the largest bound, in the plain style
  };
  const TCase cases[] = {{{0.5, 0.5}, 0.05, 1.0},
                         {{0, 0.8}, 0.01, 1.0},
                         {{0.7, 0.3}, 0.05, 1.0},
                         {{0.95, 0}, 0.25, 1.0},
                         {{0.6, 0.6}, 0.05, 1.0}};
  for (const TCase& c : cases) {
    for (const TExactStyle style : {TExactStyle::Plain, TExactStyle::Halves}) {
      const TDrawn spared = Draw(c.B, WholeView(c.B), Size, Size, style);
      const TDrawn walked = Draw(c.B, WholeView(c.B), Size, Size, style, full);
      size_t beyond = 0;
      for (size_t i = 0; i < spared.Picture.Marks.size(); ++i)
        beyond += (spared.Picture.Marks[i] & ~walked.Picture.Marks[i]) != 0;
      EXPECT_LE(beyond, Lit(walked.Picture) / 100) << c.B.Re << "," << c.B.Im;
      EXPECT_LT(spared.Result.Nodes, walked.Result.Nodes) << c.B.Re << "," << c.B.Im;
      if (style == TExactStyle::Plain) {
        EXPECT_LE(double(spared.Result.Nodes), c.NodeShare * double(walked.Result.Nodes))
            << c.B.Re << "," << c.B.Im;
        EXPECT_LE(spared.Result.ErrorBound, c.Bound) << c.B.Re << "," << c.B.Im;
      }
    }
  }
}

// A view 10^-3 or 10^-6 of the set's width, about a point of the set, drawn as the same pixels
// of a view four times as wide: the same pixels are lit, but for a few on the edges of the
// pieces' rounding.
TEST(ExactRenderer, DeepViewIsTheSameAsACutOfALargerPicture) {
  for (const TPlanePoint b : {TPlanePoint{0.5, 0.5}, TPlanePoint{0.35, 0.65},
                              TPlanePoint{-0.4, 0.5}, TPlanePoint{0.45, 0.1}}) {
    for (const double depth : {1e-3, 1e-6}) {
      const TExactDisc disc = AttractorDisc(b);
      const TPlanePoint p = AttractorPoint(b, 0xB5A3C2E1u);
      constexpr int Size = 48, Times = 4;
      const double side = 2 * disc.Radius * depth;
      const TPlaneView deep = Square(p.Re, p.Im, side);
      const TPlaneView wide{
          deep.XMin - side * (Times / 2 - 0.5), deep.XMax + side * (Times / 2 - 0.5),
          deep.YMax + side * (Times / 2 - 0.5), deep.YMin - side * (Times / 2 - 0.5)};
      const TDrawn small = Draw(b, deep, Size, Size, TExactStyle::Plain);
      const TDrawn large = Draw(b, wide, Size * Times, Size * Times, TExactStyle::Plain);
      const int offset = Size * (Times / 2) - Size / 2;
      size_t differ = 0;
      for (int row = 0; row < Size; ++row)
        for (int c = 0; c < Size; ++c)
          differ += (small.Picture.MarksAt(c, row) != 0) !=
                    (large.Picture.MarksAt(c + offset, row + offset) != 0);
      const std::string name =
          std::to_string(b.Re) + "," + std::to_string(b.Im) + " at " + std::to_string(depth);
      EXPECT_GT(Lit(small.Picture), 0u) << name;
      EXPECT_LE(double(differ), 0.01 * double(Lit(small.Picture)) + 2) << name;
      EXPECT_TRUE(small.Result.Complete) << name;
    }
  }
}

// A b a hair inside the unit circle: the disc is the loose one, 1 / (2 (1 - |b|)) about the
// centre, had at once (the tight one would add up four thousand million powers of b).
TEST(ExactRenderer, DiscOfABNextToTheUnitCircleIsTheLooseOne) {
  for (const TPlanePoint b : {TPlanePoint{0.99999999, 0}, TPlanePoint{0, -0.999999999}}) {
    const TExactDisc disc = AttractorDisc(b);
    const double modulus = std::hypot(b.Re, b.Im);
    EXPECT_NEAR(disc.Radius * 2 * (1 - modulus), 1.0, 1e-9) << b.Re << "," << b.Im;
    const double den = 2 * ((1 - b.Re) * (1 - b.Re) + b.Im * b.Im);
    EXPECT_DOUBLE_EQ(disc.Centre.Re, (1 - b.Re) / den);
    EXPECT_DOUBLE_EQ(disc.Centre.Im, b.Im / den);
  }
}

// A view inside the set's disc that no point of the set reaches: the walk drops every node
// before the pane is cut into pieces, and then no piece may light anything (a piece that took
// up the depth before as its start drew the whole pane, both halves, where the set is not).
TEST(ExactRenderer, AViewInTheDiscButOffTheSetIsBlankInPieces) {
  struct TCase {
    TPlanePoint B;
    TPlaneView View;
  };
  for (const TCase& c : {TCase{{0.3, 0}, Square(0.7, 0.5, 0.01)},
                         TCase{{0.5, 0.595}, Square(-1.1246, 0.4849, 0.008)},
                         TCase{{0.5, 0.595}, Square(-1.1246, 0.4849, 0.0012)}}) {
    for (const TExactStyle style : {TExactStyle::Plain, TExactStyle::Halves}) {
      const TDrawn drawn = Draw(c.B, c.View, 200, 160, style);
      EXPECT_EQ(Lit(drawn.Picture), 0u) << c.B.Re << "," << c.B.Im << " at " << c.View.XMin;
      EXPECT_TRUE(drawn.Result.Complete);
    }
  }
}

// The density adds up to 1 over a view that holds the set, and has the set's symmetry
// z -> 1 / (1 - b) - z: over a view centred on 1 / (2 (1 - b)), the pixel (c, r) holds what
// the pixel (W - 1 - c, H - 1 - r) holds.
TEST(ExactRenderer, DensityAddsUpToOneAndIsSymmetric) {
  for (const TPlanePoint b : {TPlanePoint{0.5, 0.5}, TPlanePoint{0.6, 0.6}, TPlanePoint{0.3, 0},
                              TPlanePoint{-0.5, 0.45}, TPlanePoint{0, 0.8}}) {
    const TExactDisc disc = AttractorDisc(b);
    const TPlaneView view = Square(disc.Centre.Re, disc.Centre.Im, 2.2 * disc.Radius + 0.00123);
    constexpr int Width = 120, Height = 91;
    const TPlaneView wide{view.XMin, view.XMax,
                          disc.Centre.Im + (view.YMax - disc.Centre.Im) * 0.75,
                          disc.Centre.Im + (view.YMin - disc.Centre.Im) * 0.75};
    const TDrawn drawn = Draw(b, wide, Width, Height, TExactStyle::Density);
    EXPECT_TRUE(drawn.Result.Complete);
    double total = 0, asymmetry = 0;
    for (int row = 0; row < Height; ++row)
      for (int c = 0; c < Width; ++c) {
        const double m = drawn.Picture.MeasureAt(c, row);
        total += m;
        asymmetry += std::fabs(m - drawn.Picture.MeasureAt(Width - 1 - c, Height - 1 - row));
      }
    EXPECT_NEAR(total, 1.0, 1e-9) << b.Re << "," << b.Im;
    EXPECT_LT(asymmetry, 0.02) << b.Re << "," << b.Im;
  }
}

// The density against a long chaos game (quindel-render's kernel, counting): the normalised
// histograms are within a few percent in L1, the chaos game's own noise included; a real b, whose
// set lies on a row's edge, among them.
TEST(ExactRenderer, DensityIsWhereTheChaosGameLands) {
  for (const TPlanePoint b : {TPlanePoint{0.5, 0.5}, TPlanePoint{0.35, 0.65}, TPlanePoint{0.9, 0},
                              TPlanePoint{-0.2, 0.7}}) {
    constexpr int Side = 64;
    const TPlaneView box = AttractorBox(b.Re, b.Im);
    const TPlaneView view =
        FitView({Side, Side}, box.XMin - 0.1, box.YMax + 0.1, box.XMax + 0.1, box.YMin - 0.1);
    const TDrawn exact = Draw(b, view, Side, Side, TExactStyle::Density);
    constexpr size_t Cells = size_t(Side) * Side;
    std::vector<uint32_t> counts(Cells + 1, 0);
    const TPaneSize size{Side, Side};
    TOrbitBundle bundle;
    TDigitBlockGenerator digits(77);
    PlotBundle(FastestBundleKernel(), bundle, b, digits,
               TPlaneToPixel(view, ScaleX(view, size), ScaleY(view, size), size),
               reinterpret_cast<uint8_t*>(counts.data()), TSoleCounts<uint32_t>{uint32_t(Cells)},
               uint64_t(1) << 25, false);
    double landed = 0, distance = 0;
    for (size_t i = 0; i < Cells; ++i) landed += counts[i];
    for (size_t i = 0; i < Cells; ++i)
      distance += std::fabs(exact.Picture.Measure[i] - counts[i] / landed);
    EXPECT_LT(distance, 0.03) << b.Re << "," << b.Im;
  }
}

// A stopped token stops the drawing: at once when it is stopped before, and soon when it is
// stopped from another thread while a large picture is drawn.
TEST(ExactRenderer, StopTokenStopsIt) {
  const TPlanePoint b{0.6, 0.75};
  const TPlaneView view = WholeView(b);
  const TExactRenderer renderer(b, view, 2048, 2048, TExactStyle::Plain);
  {
    const TStopToken stopped;
    stopped.RequestStop();
    TExactPicture picture = renderer.NewPicture();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(renderer.Render(picture, stopped).Complete);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  }
  const TStopToken source;
  TExactPicture picture = renderer.NewPicture();
  auto drawing = std::async(std::launch::async, [&] { return renderer.Render(picture, source); });
  EXPECT_EQ(drawing.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  source.RequestStop();
  ASSERT_EQ(drawing.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_FALSE(drawing.get().Complete);
}

// The pool's pieces, on several threads, draw the same picture as one thread does.
TEST(ExactRenderer, PoolDrawsWhatOneThreadDraws) {
  TWorkerPool pool(4);
  for (const TExactStyle style : {TExactStyle::Plain, TExactStyle::Halves, TExactStyle::Density}) {
    const TPlanePoint b{0.35, 0.65};
    const TExactRenderer first(b, WholeView(b), 300, 200, style);
    const TExactRenderer second(b, WholeView(b), 300, 200, style);
    TExactPicture alone = first.NewPicture(), shared = second.NewPicture();
    const TExactResult one = first.Render(alone);
    const TExactResult four = second.Render(pool, 4, shared);
    EXPECT_TRUE(four.Complete);
    EXPECT_EQ(one.Nodes, four.Nodes);
    EXPECT_EQ(one.ErrorBound, four.ErrorBound);
    EXPECT_EQ(alone.Marks, shared.Marks);
    EXPECT_EQ(alone.Measure, shared.Measure);
  }
}

// The pieces tile the pane: every pixel is drawn by one piece, and the density by one alone.
TEST(ExactRenderer, PiecesTileThePane) {
  for (const TExactStyle style : {TExactStyle::Plain, TExactStyle::Density}) {
    const TExactRenderer renderer({0.3, 0.4}, Square(0, 0, 4), 300, 130, style);
    std::vector<int> drawn(300 * 130, 0);
    for (int piece = 0; piece < renderer.Pieces(); ++piece) {
      const TExactRenderer::TPieceRect r = renderer.PieceRect(piece);
      for (int row = r.Row0; row < r.Row1; ++row)
        for (int c = r.Column0; c < r.Column1; ++c) ++drawn[size_t(row) * 300 + size_t(c)];
    }
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 1), 300 * 130);
    EXPECT_EQ(renderer.Pieces() == 1, style == TExactStyle::Density);
  }
}

}  // namespace

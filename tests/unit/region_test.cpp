// Regions as lists of disjoint rectangles: unions, intersections and lookups against a grid of
// booleans.

#include "platform/region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <vector>

// Readable rectangles in failure messages (found by argument-dependent lookup).
[[maybe_unused]] static void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

// Cases use edges from 0 to 24 and pixels from 0 to 23. A rectangle reaching further would be
// clipped in the grid but not in the region, and ExpectSame would no longer compare like with
// like.
constexpr int GridSize = 24;

// The reference: one bool per pixel of a small grid, which holds every rectangle used.
class TGrid {
 public:
  void Add(const TRect& r) { Set(r, true); }
  // Clears each pixel outside r and never sets one, so it can only shrink the picture.
  void Intersect(const TRect& r) {
    for (int y = 0; y < GridSize; ++y) {
      for (int x = 0; x < GridSize; ++x) Cells[y][x] = Cells[y][x] && r.Contains(TPoint{x, y});
    }
  }
  bool At(int x, int y) const { return Cells[y][x]; }

 private:
  // Right and bottom edges are excluded: TRect(2, 2, 10, 10) sets 8 x 8 = 64 pixels, and a
  // rectangle with left equal to right sets none. The clamps keep the indices inside Cells.
  void Set(const TRect& r, bool v) {
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, GridSize); ++y) {
      for (int x = std::max(r.left, 0); x < std::min(r.right, GridSize); ++x) Cells[y][x] = v;
    }
  }
  bool Cells[GridSize][GridSize] = {};
};

// The region holds exactly the grid's pixels, in disjoint non-empty rectangles.
void ExpectSame(const TRegion& region, const TGrid& grid) {
  const std::vector<TRect>& rects = region.GetRects();
  for (size_t i = 0; i < rects.size(); ++i) {
    EXPECT_FALSE(rects[i].IsEmpty());
    for (size_t j = i + 1; j < rects.size(); ++j) {
      EXPECT_TRUE(rects[i].Intersect(rects[j]).IsEmpty()) << i << " overlaps " << j;
    }
  }
  // Grows by one 1 x 1 rectangle per set pixel into the tightest box. With no pixel set it stays
  // TRect(), which is then what Bounds() has to return.
  TRect bounds;
  for (int y = 0; y < GridSize; ++y) {
    for (int x = 0; x < GridSize; ++x) {
      int count = 0;
      // Counting instead of stopping at the first hit makes a pixel held twice fail as 2 against
      // 1.
      for (const TRect& r : rects) count += r.Contains(TPoint{x, y});
      ASSERT_EQ(count, grid.At(x, y) ? 1 : 0) << x << "," << y;
      ASSERT_EQ(region.Contains(TPoint{x, y}), grid.At(x, y));
      if (grid.At(x, y)) bounds = bounds.Union(TRect(x, y, x + 1, y + 1));
    }
  }
  EXPECT_EQ(region.Bounds(), bounds);
  EXPECT_EQ(region.IsEmpty(), bounds.IsEmpty());
}

TEST(RegionTest, AddedRectanglesStayDisjoint) {
  const std::vector<std::vector<TRect>> cases = {
      {TRect(2, 2, 10, 10), TRect(5, 5, 15, 15)},                       // overlapping corner
      {TRect(2, 2, 20, 20), TRect(5, 5, 8, 8)},                         // inside
      {TRect(5, 5, 8, 8), TRect(2, 2, 20, 20)},                         // covering
      {TRect(0, 5, 24, 8), TRect(10, 0, 13, 24)},                       // a cross
      {TRect(0, 0, 4, 4), TRect(4, 0, 8, 4), TRect(0, 0, 8, 4)},        // touching, then both
      {TRect(3, 3, 3, 9), TRect(1, 1, 2, 2), TRect(1, 1, 2, 2)},        // empty, duplicate
      {TRect(0, 0, 10, 10), TRect(12, 0, 20, 10), TRect(5, 2, 15, 8)},  // bridging two
  };
  for (const auto& rects : cases) {
    TRegion region;
    TGrid grid;
    // Order matters, and the check comes after the last Add. In the bridging case the first two
    // rectangles hold 100 and 80 pixels, and the third brings only columns 10 and 11 over 6 rows,
    // 12 more.
    for (const TRect& r : rects) {
      region.Add(r);
      grid.Add(r);
    }
    ExpectSame(region, grid);
  }
}

TEST(RegionTest, RandomUnionsAndIntersectionsMatchTheGrid) {
  std::mt19937 random(12345);
  // Both ends are included, so 24 can come up as a right or bottom edge.
  std::uniform_int_distribution<int> coord(0, GridSize);
  const auto someRect = [&] {
    const int x0 = coord(random), x1 = coord(random), y0 = coord(random), y1 = coord(random);
    // Sorting the draws keeps the edges in order; two equal draws give an empty rectangle, which
    // is tested as well.
    return TRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
  };
  for (int round = 0; round < 200; ++round) {
    TRegion region;
    TGrid grid;
    for (int i = 0; i < 6; ++i) {
      const TRect r = someRect();
      // Rounds 3, 7, 11 and so on end with an intersection, applied to the union of five
      // rectangles.
      if (round % 4 == 3 && i == 5) {
        region.Intersect(r);
        grid.Intersect(r);
      } else {
        region.Add(r);
        grid.Add(r);
      }
    }
    ExpectSame(region, grid);
    // A failed ASSERT leaves only ExpectSame, so the loop has to stop itself.
    if (HasFailure()) return;
  }
}

TEST(RegionTest, ConstructionClearAndEmptyRectangles) {
  EXPECT_TRUE(TRegion().IsEmpty());
  EXPECT_TRUE(TRegion(TRect(4, 4, 4, 10)).IsEmpty());
  TRegion r(TRect(1, 2, 3, 4));
  EXPECT_EQ(r.GetRects(), std::vector<TRect>{TRect(1, 2, 3, 4)});
  r.Intersect(TRect(5, 5, 9, 9));
  EXPECT_TRUE(r.IsEmpty());
  EXPECT_EQ(r.Bounds(), TRect());
  // Refills the region emptied by the intersection, so that Clear has something to remove.
  r.Add(TRect(0, 0, 2, 2));
  r.Clear();
  EXPECT_TRUE(r.IsEmpty());
}

}  // namespace

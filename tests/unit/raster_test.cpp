// Pixels of the drawing layer: fills, lines, dotted XOR outlines, ellipses, colours, the
// 8-bit image's layout and its copy to a 32-bit surface.

#include "platform/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/color.h"
#include "platform/dc.h"
#include "platform/di_bitmap.h"
#include "platform/memory_dc.h"
#include "platform/surface.h"

// Readable rectangles in failure messages (found by argument-dependent lookup).
[[maybe_unused]] static void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

using TFormat = TPixelTarget::TFormat;
using TPixelSet = std::set<std::pair<int, int>>;

// Rgb32 pixels are 32-bit words 0xAARRGGBB. The top byte is 0xFF in both constants, so that
// comparisons of whole words also check that drawing leaves pixels opaque.
constexpr uint32_t White32 = 0xFFFFFFFFu;
constexpr uint32_t Black32 = 0xFF000000u;

// A DC on any pixel target, as the window DCs are.
class TTargetDC : public TDC {
 public:
  // The DC draws straight into the target's memory, so the canvas or surface behind the target
  // must outlive it.
  TTargetDC(const TPixelTarget& target, const TRegion& clip) { SetTarget(target, clip); }
};

// A block of pixels in either format, with its target.
class TCanvas {
 public:
  TCanvas(TFormat format, int width, int height) : Format(format), W(width), H(height) {
    // Indexed8 rows are padded to a multiple of four bytes: a width of 37 gives a stride of 40, so
    // three bytes of each row belong to no pixel.
    Stride = format == TFormat::Rgb32 ? width * 4 : TDiBitmap::StrideFor(width);
    // The padding and the four spare bytes after the last row are part of Data(), so comparing the
    // whole buffer also covers bytes that no pixel uses.
    Bytes.assign(size_t(Stride) * size_t(height) + 4, 0);
  }
  // The target points into Bytes without owning it. Bytes keeps its size after the constructor, so
  // a target stays valid as long as the canvas lives, even across later calls of Fill.
  TPixelTarget Target() {
    TPixelTarget t;
    t.Format = Format;
    t.Bits = Bytes.data();
    t.Width = W;
    t.Height = H;
    t.Stride = Stride;
    t.BottomUp = Format == TFormat::Indexed8;
    t.Colors = &SystemPalette();
    return t;
  }
  TRegion Whole() const { return TRegion(TRect(0, 0, W, H)); }
  uint32_t At(int x, int y) const {
    // Indexed8 is stored bottom-up: with a height of 23, y = 0 is row 22 in memory. This must
    // agree with BottomUp in Target(), or drawing and reading would be mirrored against each
    // other.
    const int row = Format == TFormat::Indexed8 ? H - 1 - y : y;
    const uint8_t* p = Bytes.data() + size_t(row) * size_t(Stride);
    if (Format == TFormat::Indexed8) return p[x];
    uint32_t v;
    // Copying the bytes reads the word without treating the byte buffer as an array of uint32_t.
    std::memcpy(&v, p + size_t(x) * 4, 4);
    return v;
  }
  // Uses the FillRect under test, so every test that prepares a background this way depends on
  // what FillTest checks.
  void Fill(uint32_t pixel) { FillRect(Target(), Whole(), TRect(0, 0, W, H), pixel); }
  // Pseudo-random pixels (opaque on Rgb32), the same for a given seed.
  void Scramble(unsigned seed) {
    // The C++ standard fixes the sequence of mt19937, so a seed gives the same picture on every
    // platform.
    std::mt19937 random(seed);
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        const uint32_t v = Format == TFormat::Rgb32 ? (random() | Black32) : (random() & 0xFF);
        PutPixel(Target(), Whole(), x, y, v, TMix::CopyPen);
      }
    }
  }
  // The pixels that differ from background.
  TPixelSet Differing(uint32_t background) const {
    // The set is ordered by x and then by y. GuideCircleTest relies on this when it collects the
    // top row from left to right.
    TPixelSet s;
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        if (At(x, y) != background) s.insert({x, y});
      }
    }
    return s;
  }
  int Width() const { return W; }
  int Height() const { return H; }
  const std::vector<uint8_t>& Data() const { return Bytes; }

 private:
  TFormat Format;
  int W;
  int H;
  int Stride;
  std::vector<uint8_t> Bytes;
};

// The rectangles may lie apart, which makes a clip with gaps.
TRegion RegionOf(std::initializer_list<TRect> rects) {
  TRegion r;
  for (const TRect& rect : rects) r.Add(rect);
  return r;
}

// Floods from the first pixel through all eight neighbours and checks that the flood reached the
// whole set. An empty set counts as connected, so callers that need an outline assert beforehand
// that there is one.
bool EightConnected(const TPixelSet& pixels) {
  if (pixels.empty()) return true;
  TPixelSet seen{*pixels.begin()};
  std::queue<std::pair<int, int>> todo;
  todo.push(*pixels.begin());
  while (!todo.empty()) {
    const auto [x, y] = todo.front();
    todo.pop();
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const std::pair<int, int> n{x + dx, y + dy};
        // The insertion succeeds just once for a pixel, so each is queued at most once and the
        // loop ends.
        if (pixels.count(n) && seen.insert(n).second) todo.push(n);
      }
    }
  }
  return seen.size() == pixels.size();
}

// ---------------------------------------------------------------------------------------------
// Fills

struct TFillCase {
  // The name becomes part of the test's name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  std::string Name;
  std::vector<TRect> Clip;
  TRect Rect;
};

class FillTest : public ::testing::TestWithParam<std::tuple<TFormat, TFillCase>> {};

// The expected pixels come from asking, for each pixel of the canvas, whether both the rectangle
// and the clip contain it. FillRect must set exactly these and return their bounding box, which is
// empty when nothing was set.
TEST_P(FillTest, SetsExactlyTheRectangleInsideClipAndTarget) {
  const auto& [format, c] = GetParam();
  // A width that is no multiple of four gives the Indexed8 rows padding, so a mix-up of width and
  // stride shows.
  TCanvas canvas(format, 37, 23);
  const uint32_t background = format == TFormat::Rgb32 ? White32 : 255;
  const uint32_t pixel = format == TFormat::Rgb32 ? 0xFF123456u : 7;
  canvas.Fill(background);
  TRegion clip;
  for (const TRect& r : c.Clip) clip.Add(r);

  const TRect written = FillRect(canvas.Target(), clip, c.Rect, pixel);

  TPixelSet expected;
  TRect box;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      if (c.Rect.Contains(TPoint{x, y}) && clip.Contains(TPoint{x, y})) {
        expected.insert({x, y});
        // Right and bottom edges are exclusive, so a single pixel is the rectangle from (x, y) to
        // (x + 1, y + 1).
        box = box.Union(TRect(x, y, x + 1, y + 1));
      }
    }
  }
  EXPECT_EQ(canvas.Differing(background), expected);
  for (const auto& [x, y] : expected) EXPECT_EQ(canvas.At(x, y), pixel);
  EXPECT_EQ(written, box);
}

// In TwoClipRects the fill covers columns 5-9 of rows 2-9 and columns 15-24 of rows 5-14. The
// returned box is (5, 2, 25, 15) although columns 10-14 stay untouched. In ClipBeyondTarget the
// clip does not help, so the target's own size has to cut the rectangle to (30, 20, 37, 23).
const TFillCase FillCases[] = {
    {"WholeClip", {TRect(0, 0, 37, 23)}, TRect(3, 4, 20, 9)},
    {"TwoClipRects", {TRect(0, 0, 10, 10), TRect(15, 5, 30, 20)}, TRect(5, 2, 25, 15)},
    {"PartlyOutsideTarget", {TRect(0, 0, 37, 23)}, TRect(-5, -7, 4, 100)},
    {"ClipBeyondTarget", {TRect(-10, -10, 100, 100)}, TRect(30, 20, 50, 40)},
    {"DisjointFromClip", {TRect(0, 0, 5, 5)}, TRect(10, 10, 20, 20)},
    {"EmptyClip", {}, TRect(0, 0, 37, 23)},
    {"EmptyRect", {TRect(0, 0, 37, 23)}, TRect(5, 5, 5, 9)},
};

INSTANTIATE_TEST_SUITE_P(Raster, FillTest,
                         ::testing::Combine(::testing::Values(TFormat::Indexed8, TFormat::Rgb32),
                                            ::testing::ValuesIn(FillCases)),
                         [](const auto& info) {
                           // The format goes in front because each case runs once per format, and
                           // names within a suite may not repeat: Indexed8WholeClip,
                           // Rgb32WholeClip.
                           return std::string(std::get<0>(info.param) == TFormat::Rgb32
                                                  ? "Rgb32"
                                                  : "Indexed8") +
                                  std::get<1>(info.param).Name;
                         });

// ---------------------------------------------------------------------------------------------
// Lines

struct TLineCase {
  std::string Name;
  TPoint From;
  TPoint To;
  // The pixels expected on a 12 x 12 canvas. Their order is free, since they are compared as a
  // set.
  std::vector<std::pair<int, int>> Pixels;
};

class LineTest : public ::testing::TestWithParam<TLineCase> {};

TEST_P(LineTest, DrawsThePixelsUpToButNotIncludingTheEnd) {
  const TLineCase& c = GetParam();
  TCanvas canvas(TFormat::Indexed8, 12, 12);
  canvas.Fill(255);
  TLineStyle style;
  // The pen must differ from the background 255, or Differing would miss the drawn pixels.
  style.Pixel = 252;
  // The last argument is the phase at which the dot pattern starts; the phase after the line comes
  // back in the result.
  DrawLine(canvas.Target(), canvas.Whole(), c.From, c.To, style, 0);
  EXPECT_EQ(canvas.Differing(255), TPixelSet(c.Pixels.begin(), c.Pixels.end()));
}

// Along the longer axis there is one pixel per step, and the other coordinate is rounded to the
// nearest. For Shallow, y = x / 3: x = 1 gives 0.33 and row 0, x = 2 gives 0.67 and row 1, x = 5
// gives 1.67 and row 2. Steep is the same line with x and y exchanged. StartsOutside and
// EndsOutside lose what lies beyond columns 0 and 11 and keep the rest in place.
INSTANTIATE_TEST_SUITE_P(
    Raster, LineTest,
    ::testing::Values(
        TLineCase{"Horizontal", {1, 2}, {6, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        TLineCase{"HorizontalLeftward", {6, 2}, {3, 2}, {{6, 2}, {5, 2}, {4, 2}}},
        TLineCase{"VerticalUpward", {3, 5}, {3, 1}, {{3, 5}, {3, 4}, {3, 3}, {3, 2}}},
        TLineCase{"Diagonal", {0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        TLineCase{"AntiDiagonal", {4, 0}, {0, 4}, {{4, 0}, {3, 1}, {2, 2}, {1, 3}}},
        TLineCase{"Shallow", {0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        TLineCase{"Steep", {0, 0}, {2, 6}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}}},
        TLineCase{"OnePixel", {7, 7}, {8, 7}, {{7, 7}}},
        TLineCase{"ZeroLength", {7, 7}, {7, 7}, {}},
        TLineCase{"StartsOutside", {-3, 1}, {2, 1}, {{0, 1}, {1, 1}}},
        TLineCase{"EndsOutside", {9, 10}, {14, 10}, {{9, 10}, {10, 10}, {11, 10}}}),
    [](const auto& info) { return info.param.Name; });

// Clipping a line keeps the pixels of the unclipped line, and costs nothing beyond the target:
// lines billions of pixels long draw just their visible part.
TEST(LineClipTest, ClippedLineIsTheWholeLineMaskedByTheClip) {
  // The rectangles lie apart, so a line can leave the clip and enter it again. The line along row
  // 7 keeps columns 0-7 and 12-39, and its box (0, 7, 40, 8) spans the gap.
  const TRegion clip = RegionOf({TRect(0, 0, 8, 30), TRect(12, 5, 40, 9), TRect(20, 20, 33, 40)});
  const std::pair<TPoint, TPoint> lines[] = {
      {{-5, -3}, {45, 37}}, {{44, 2}, {-3, 39}}, {{17, -4}, {19, 44}},
      {{-2, 7}, {50, 7}},   {{39, 39}, {0, 0}},  {{3, 38}, {36, 1}},
  };
  for (const auto& [from, to] : lines) {
    // This canvas is still cut at its own 40 x 40 edges, but the clip lies within them, so no
    // expected pixel is lost.
    TCanvas whole(TFormat::Indexed8, 40, 40);
    TCanvas clipped(TFormat::Indexed8, 40, 40);
    TLineStyle style;
    style.Pixel = 9;
    DrawLine(whole.Target(), whole.Whole(), from, to, style, 0);
    // Clipping must not restart the line at the clip's edge: a start rounded to a whole pixel
    // would shift the later steps of a sloping line.
    const TLineResult r = DrawLine(clipped.Target(), clip, from, to, style, 0);
    TPixelSet expected;
    TRect box;
    for (const auto& [x, y] : whole.Differing(0)) {
      if (clip.Contains(TPoint{x, y})) {
        expected.insert({x, y});
        box = box.Union(TRect(x, y, x + 1, y + 1));
      }
    }
    EXPECT_EQ(clipped.Differing(0), expected) << from.x << "," << from.y;
    EXPECT_EQ(r.Written, box);
  }
}

TEST(LineClipTest, HugeLinesDrawOnlyTheirVisiblePart) {
  TCanvas canvas(TFormat::Indexed8, 20, 20);
  TLineStyle style;
  style.Pixel = 1;
  // Slope 1/2 through the origin: row round(x / 2), halves rounded up.
  const TLineResult r = DrawLine(canvas.Target(), canvas.Whole(), {-2000000000, -1000000000},
                                 {2000000000, 1000000000}, style, 0);
  TPixelSet expected;
  // Rounding halves up makes x = 1 (0.5) row 1 and x = 19 (9.5) row 10, hence the bottom edge 11
  // below.
  for (int x = 0; x < 20; ++x) expected.insert({x, (x + 1) / 2});
  EXPECT_EQ(canvas.Differing(0), expected);
  EXPECT_EQ(r.Written, TRect(0, 0, 20, 11));
  // The pattern advances by the full length.
  EXPECT_EQ(r.Phase, int(4000000000LL % DotPeriod));

  TCanvas column(TFormat::Indexed8, 20, 20);
  // Runs upward over 4,294,967,295 rows; the difference of the two ends does not fit an int
  // either.
  DrawLine(column.Target(), column.Whole(), {5, INT_MAX}, {5, INT_MIN}, style, 0);
  TPixelSet expectedColumn;
  for (int y = 0; y < 20; ++y) expectedColumn.insert({5, y});
  EXPECT_EQ(column.Differing(0), expectedColumn);
}

// ---------------------------------------------------------------------------------------------
// Dotted XOR lines: a closed path drawn twice in XOR leaves every pixel as it was, in both
// pixel formats and when the path runs outside the target.

void DrawDottedXorRectangle(TDC& dc, int x0, int y0, int x1, int y1) {
  // In XOR the black dots leave a pixel as it is and the white gaps invert it, so the gaps are the
  // visible part of the outline.
  dc.SelectObject(TPen(TColor::PaletteIndex(SystemIndex::Black), 1, TPenStyle::Dot));
  dc.SetROP2(TMix::XorPen);
  dc.MoveToEx(x0, y0);
  dc.LineTo(x1, y0);
  dc.LineTo(x1, y1);
  dc.LineTo(x0, y1);
  // Ends where it began. A line leaves out its last pixel and the next one starts there, so each
  // corner of a true rectangle is drawn once; drawn twice in XOR, it could cancel itself.
  dc.LineTo(x0, y0);
}

struct TRectangleCase {
  // Two opposite corners in either order. The sides at X1 and Y1 are drawn too, so the box covers
  // X1 + 1 and Y1 + 1 as exclusive edges when X0 < X1 and Y0 < Y1.
  int X0, Y0, X1, Y1;
};

class DottedXorRectangleTest
    : public ::testing::TestWithParam<std::tuple<TFormat, TRectangleCase>> {};

TEST_P(DottedXorRectangleTest, DrawingTwiceRestoresEveryPixel) {
  const auto& [format, c] = GetParam();
  TCanvas canvas(format, 50, 40);
  // Varied pixels make the comparison strict: on a plain background, a pixel restored from the
  // wrong place could go unnoticed.
  canvas.Scramble(7);
  const std::vector<uint8_t> before = canvas.Data();
  TTargetDC dc(canvas.Target(), canvas.Whole());

  DrawDottedXorRectangle(dc, c.X0, c.Y0, c.X1, c.Y1);
  // Without an area the path runs back over its own pixels, where gaps may cancel, or has no
  // pixels at all, as from (9, 9) to (9, 9). A visible change is therefore asked only of true
  // rectangles.
  if (c.X0 != c.X1 && c.Y0 != c.Y1) {
    EXPECT_NE(canvas.Data(), before);
  }
  // Restoring works only if this drawing starts the pattern at the same phase as the first.
  // Otherwise its gaps would fall on other pixels and both sets would stay inverted.
  DrawDottedXorRectangle(dc, c.X0, c.Y0, c.X1, c.Y1);
  EXPECT_EQ(canvas.Data(), before);
  if (format == TFormat::Rgb32) {
    for (int y = 0; y < canvas.Height(); ++y) {
      for (int x = 0; x < canvas.Width(); ++x) {
        ASSERT_EQ(canvas.At(x, y) >> 24, 0xFFu);
      }
    }
  }
}

// The cases take in both drawing directions, a flat rectangle each way, a single point, and one of
// which only the top side, row 20, crosses the 50 x 40 canvas.
INSTANTIATE_TEST_SUITE_P(
    Raster, DottedXorRectangleTest,
    ::testing::Combine(::testing::Values(TFormat::Indexed8, TFormat::Rgb32),
                       ::testing::Values(TRectangleCase{3, 4, 40, 30}, TRectangleCase{40, 30, 3, 4},
                                         TRectangleCase{10, 5, 17, 35}, TRectangleCase{8, 8, 8, 30},
                                         TRectangleCase{8, 8, 30, 8}, TRectangleCase{9, 9, 9, 9},
                                         TRectangleCase{-10, 20, 70, 60})));

// A dotted black pen changes nothing where it draws, and its white gaps invert: the outline
// shows as inverted dashes, the pattern running on round the corners.
TEST(DottedXorTest, BlackDotsOnWhiteShowInvertedGaps) {
  for (TFormat format : {TFormat::Indexed8, TFormat::Rgb32}) {
    TCanvas canvas(format, 30, 30);
    const uint32_t white = format == TFormat::Rgb32 ? White32 : 255;
    // White XOR white clears the colour bits. On Rgb32 the top byte has to stay 0xFF, which gives
    // opaque black; on Indexed8 the index 255 becomes 0.
    const uint32_t inverted = format == TFormat::Rgb32 ? Black32 : 0;
    canvas.Fill(white);
    TTargetDC dc(canvas.Target(), canvas.Whole());
    DrawDottedXorRectangle(dc, 2, 2, 9, 12);

    // The path's pixels in drawing order: right along row 2, down column 9, left along row 12,
    // up column 2.
    std::vector<std::pair<int, int>> path;
    // Each loop leaves out its side's end, as LineTo does, so the sides add up to 7 + 10 + 7 + 10
    // = 34 pixels with no corner repeated.
    for (int x = 2; x < 9; ++x) path.push_back({x, 2});
    for (int y = 2; y < 12; ++y) path.push_back({9, y});
    for (int x = 9; x > 2; --x) path.push_back({x, 12});
    for (int y = 12; y > 2; --y) path.push_back({2, y});
    TPixelSet gaps;
    for (size_t i = 0; i < path.size(); ++i) {
      const auto [x, y] = path[i];
      // The pattern is three dots, then three gaps. The right side starts at i = 7, the second dot
      // of a group, so (9, 2) and (9, 3) stay white and the gaps begin at (9, 4). A pattern
      // restarted at the corner would put them one row lower.
      EXPECT_EQ(canvas.At(x, y), i % 6 < 3 ? white : inverted) << x << "," << y;
      if (i % 6 >= 3) gaps.insert(path[i]);
    }
    EXPECT_EQ(canvas.Differing(white), gaps);
    EXPECT_EQ(dc.GetDamage(), TRect(2, 2, 10, 13));
  }
}

// ---------------------------------------------------------------------------------------------
// Ellipses

TPixelSet EllipsePixels(const TRect& box, int width, int height) {
  TCanvas canvas(TFormat::Indexed8, width, height);
  TLineStyle style;
  style.Pixel = 1;
  // The box has exclusive right and bottom edges: the outline reaches at most column right - 1 and
  // row bottom - 1.
  DrawEllipse(canvas.Target(), canvas.Whole(), box, style);
  return canvas.Differing(0);
}

class EllipseTest : public ::testing::TestWithParam<TRect> {};

TEST_P(EllipseTest, OutlineIsSymmetricConnectedAndTouchesTheBox) {
  const TRect box = GetParam();
  // The canvas is larger than all the boxes in the table, so nothing is clipped and the symmetry
  // can be checked in full.
  const TPixelSet pixels = EllipsePixels(box, 420, 420);
  ASSERT_FALSE(pixels.empty());
  bool left = false, right = false, top = false, bottom = false;
  for (const auto& [x, y] : pixels) {
    ASSERT_TRUE(box.Contains(TPoint{x, y})) << x << "," << y;
    // The mirror of x in the box is left + right - 1 - x: for (5, 3, 25, 9), column 5 pairs with
    // column 24.
    EXPECT_TRUE(pixels.count({box.left + box.right - 1 - x, y})) << x << "," << y;
    EXPECT_TRUE(pixels.count({x, box.top + box.bottom - 1 - y})) << x << "," << y;
    left |= x == box.left;
    right |= x == box.right - 1;
    top |= y == box.top;
    bottom |= y == box.bottom - 1;
  }
  EXPECT_TRUE(left && right && top && bottom);
  EXPECT_TRUE(EightConnected(pixels));
}

TEST_P(EllipseTest, EveryPixelIsWrittenOnce) {
  // XOR marks a pixel written twice as untouched; copy marks it as drawn.
  const TRect box = GetParam();
  TCanvas copied(TFormat::Rgb32, 420, 420);
  TCanvas xored(TFormat::Rgb32, 420, 420);
  // On black, one XOR with white gives the same word as a copy of white, top byte included, so the
  // two canvases can be compared byte by byte.
  copied.Fill(Black32);
  xored.Fill(Black32);
  TLineStyle style;
  style.Pixel = White32;
  DrawEllipse(copied.Target(), copied.Whole(), box, style);
  style.Mix = TMix::XorPen;
  DrawEllipse(xored.Target(), xored.Whole(), box, style);
  EXPECT_EQ(xored.Data(), copied.Data());
  DrawEllipse(xored.Target(), xored.Whole(), box, style);
  EXPECT_TRUE(xored.Differing(Black32).empty());
}

// Even and odd sizes differ in whether the centre falls on a pixel or between two. The boxes one
// or two pixels wide or high are where the mirrored halves of the outline meet, and where a pixel
// is most easily written twice.
INSTANTIATE_TEST_SUITE_P(Raster, EllipseTest,
                         ::testing::Values(TRect(0, 0, 400, 400), TRect(58, 58, 341, 341),
                                           TRect(0, 0, 1, 1), TRect(3, 3, 5, 5),
                                           TRect(10, 10, 13, 13), TRect(0, 0, 3, 7),
                                           TRect(5, 3, 25, 9), TRect(7, 0, 8, 10),
                                           TRect(0, 7, 10, 8), TRect(0, 0, 2, 100),
                                           TRect(0, 0, 401, 40), TRect(100, 0, 101, 400),
                                           TRect(0, 100, 419, 102), TRect(1, 2, 300, 417)));

// The two guide circles of the default image: thin (no 2 x 2 block), within a pixel of the
// circle through the extreme pixels' centres, and with these extreme runs.
struct TCircleCase {
  // Must be square with left equal to top, because the test uses one centre and one run for both
  // axes.
  TRect Box;
  int RunFirst, RunLast;  // the top row's run of columns; the left column's run of rows
};

class GuideCircleTest : public ::testing::TestWithParam<TCircleCase> {};

TEST_P(GuideCircleTest, ThinRoundAndWithTheseExtremeRuns) {
  const TCircleCase c = GetParam();
  const TPixelSet pixels = EllipsePixels(c.Box, 420, 420);
  // The centres of the extreme pixels are left and right - 1. For (58, 58, 341, 341) this gives
  // the centre 199 and the radius 141; for (0, 0, 400, 400) both are 199.5.
  const double centre = (c.Box.left + c.Box.right - 1) / 2.0;
  const double radius = (c.Box.Width() - 1) / 2.0;
  for (const auto& [x, y] : pixels) {
    EXPECT_LE(std::abs(std::hypot(x - centre, y - centre) - radius), 1.0) << x << "," << y;
    // Looks for a 2 x 2 block with this pixel as its top-left corner; going through all the pixels
    // covers every such block.
    EXPECT_FALSE(pixels.count({x + 1, y}) && pixels.count({x, y + 1}) &&
                 pixels.count({x + 1, y + 1}))
        << x << "," << y;
  }
  std::vector<int> topRow, leftColumn;
  for (const auto& [x, y] : pixels) {
    if (y == c.Box.top) topRow.push_back(x);
    if (x == c.Box.left) leftColumn.push_back(y);
  }
  std::vector<int> run;
  for (int i = c.RunFirst; i <= c.RunLast; ++i) run.push_back(i);
  EXPECT_EQ(topRow, run);
  std::sort(leftColumn.begin(), leftColumn.end());
  EXPECT_EQ(leftColumn, run);
}

// Each run is symmetric about the centre: 185 + 214 = 399 = 2 * 199.5 and 187 + 211 = 398 = 2 *
// 199.
INSTANTIATE_TEST_SUITE_P(Raster, GuideCircleTest,
                         ::testing::Values(TCircleCase{TRect(0, 0, 400, 400), 185, 214},
                                           TCircleCase{TRect(58, 58, 341, 341), 187, 211}));

// Clipping an outline keeps the pixels of the unclipped outline.
TEST(EllipseClipTest, ClippedEllipseIsTheWholeEllipseMaskedByTheClip) {
  const TRegion clip =
      RegionOf({TRect(0, 0, 60, 25), TRect(70, 10, 120, 30), TRect(5, 40, 90, 95)});
  // One box inside the canvas, one that reaches past its left and top edges, and one a single
  // pixel wide. Of the last, column 30, the clip keeps rows 40-94.
  for (const TRect& box : {TRect(2, 3, 110, 90), TRect(-40, -20, 80, 60), TRect(30, 30, 31, 100)}) {
    TCanvas whole(TFormat::Indexed8, 120, 100);
    TCanvas clipped(TFormat::Indexed8, 120, 100);
    TLineStyle style;
    style.Pixel = 3;
    DrawEllipse(whole.Target(), whole.Whole(), box, style);
    const TRect written = DrawEllipse(clipped.Target(), clip, box, style);
    TPixelSet expected;
    TRect bounds;
    for (const auto& [x, y] : whole.Differing(0)) {
      if (clip.Contains(TPoint{x, y})) {
        expected.insert({x, y});
        bounds = bounds.Union(TRect(x, y, x + 1, y + 1));
      }
    }
    EXPECT_EQ(clipped.Differing(0), expected);
    EXPECT_EQ(written, bounds);
  }
}

// Boxes of deep zooms, up to the whole int range: only what lies in the target costs time.
TEST(HugeEllipseTest, WritesOnlyTheVisiblePixels) {
  TCanvas canvas(TFormat::Indexed8, 500, 400);
  TLineStyle style;
  style.Pixel = 1;
  // Taken once for all the drawings below; Fill changes the pixels but does not move them.
  const TPixelTarget target = canvas.Target();
  const TRegion whole = canvas.Whole();

  // A flat top through row 0, far wider than the target.
  EXPECT_EQ(DrawEllipse(target, whole, TRect(-2000000000, 0, 2000000000, 2000000000), style),
            TRect(0, 0, 500, 1));
  // A steep side along column 0.
  canvas.Fill(0);
  // Over the target's rows the side bends by about a * y^2 / (2 * b^2), here 1e9 * 400^2 / (2 *
  // (2e9)^2) or 0.00002 of a pixel, so it stays in column 0. The flat top above is the same case
  // turned on its side.
  EXPECT_EQ(DrawEllipse(target, whole, TRect(0, -2000000000, 2000000000, 2000000000), style),
            TRect(0, 0, 1, 400));
  // The whole int range: the curve passes far from the target.
  canvas.Fill(0);
  // The box is 2^32 - 1 pixels wide, more than an int can hold, and nothing written is reported as
  // an empty rectangle.
  EXPECT_EQ(DrawEllipse(target, whole, TRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), style), TRect());
  EXPECT_TRUE(canvas.Differing(0).empty());

  // A diagonal stretch of a circle of radius about 1e9 through the target: a connected path
  // from the target's left edge to its top edge, within a pixel of the true circle.
  const int64_t c = -700000000;
  // The origin is about 989,949,494 from the centre, some 142 less than r. The circle therefore
  // crosses the target close to the line x + y = 200, from about (0, 200) to (200, 0).
  const int64_t r = 989949636;
  const TRect box(int(c - r), int(c - r), int(c + r), int(c + r));
  canvas.Fill(0);
  DrawEllipse(target, whole, box, style);
  const TPixelSet pixels = canvas.Differing(0);
  ASSERT_FALSE(pixels.empty());
  EXPECT_TRUE(EightConnected(pixels));
  const double centre = (double(box.left) + double(box.right) - 1) / 2;
  const double radius = (double(box.right) - double(box.left) - 1) / 2;
  for (const auto& [x, y] : pixels) {
    // A double still resolves far less than a thousandth of a pixel at distances of 1e9, so the
    // limit of one pixel tests the drawing and not the arithmetic of this check.
    EXPECT_LE(std::abs(std::hypot(x - centre, y - centre) - radius), 1.0) << x << "," << y;
  }
}

// Boxes beyond the int range (the guide circles of the deepest zooms): where such an ellipse
// crosses the target, it is its tangent there, one pixel wide.
struct TTangentCase {
  // In 64 bits, because these edges lie far outside the range of int.
  TRect64 box;
  TRect written;  // the line the outline draws in the 500 x 400 target
};

class HugeBoxEllipseTest : public ::testing::TestWithParam<TTangentCase> {};

TEST_P(HugeBoxEllipseTest, CrossesTheTargetAsItsTangent) {
  const TTangentCase& c = GetParam();
  TCanvas canvas(TFormat::Indexed8, 500, 400);
  TLineStyle style;
  style.Pixel = 1;
  EXPECT_EQ(DrawEllipse(canvas.Target(), canvas.Whole(), c.box, style), c.written);
  TPixelSet line;
  // For an empty rectangle the loops add nothing, so the canvas must have stayed untouched.
  for (int y = c.written.top; y < c.written.bottom; ++y)
    for (int x = c.written.left; x < c.written.right; ++x) line.insert({x, y});
  EXPECT_EQ(canvas.Differing(0), line);
}

// With a radius of 2^50 the curve leaves its tangent by 250^2 / 2^51, about 3e-11 of a pixel, at
// the target's far edge. The expected result is therefore a straight line.
constexpr int64_t Big = int64_t(1) << 50;
constexpr int64_t Largest = MaxEllipseCoordinate;

// An exclusive edge puts the bottom end at 300 into row 299 and the right end at 460 into column
// 459. One step beyond Largest is enough for a box to be refused with an empty result, and the
// INT64 cases have widths that no int64_t could hold.
INSTANTIATE_TEST_SUITE_P(
    Raster, HugeBoxEllipseTest,
    ::testing::Values(
        // The top, bottom, left and right ends of a circle 2^51 pixels across.
        TTangentCase{TRect64(250 - Big, 100, 250 + Big, 100 + 2 * Big), TRect(0, 100, 500, 101)},
        TTangentCase{TRect64(250 - Big, 300 - 2 * Big, 250 + Big, 300), TRect(0, 299, 500, 300)},
        TTangentCase{TRect64(40, 200 - Big, 40 + 2 * Big, 200 + Big), TRect(40, 0, 41, 400)},
        TTangentCase{TRect64(460 - 2 * Big, 200 - Big, 460, 200 + Big), TRect(459, 0, 460, 400)},
        // As far out as a box may reach.
        TTangentCase{TRect64(-Largest, 10, Largest, Largest), TRect(0, 10, 500, 11)},
        TTangentCase{TRect64(7, -Largest, Largest, Largest), TRect(7, 0, 8, 400)},
        // A circle that passes far from the target, and boxes beyond the reach: nothing.
        TTangentCase{TRect64(-Largest, -Largest, Largest, Largest), TRect()},
        TTangentCase{TRect64(-Largest - 1, 10, Largest, Largest), TRect()},
        TTangentCase{TRect64(INT64_MIN, 10, INT64_MAX, INT64_MAX), TRect()},
        TTangentCase{TRect64(7, INT64_MIN, INT64_MAX, INT64_MAX), TRect()}));

// ---------------------------------------------------------------------------------------------
// Colours

TEST(SystemPaletteTest, StaticColoursAreTheirOwnNearestEntries) {
  struct TCase {
    uint8_t R, G, B, Index;
  };
  // The last two colours are not in the palette and go to their neighbours: (250, 2, 3) to red at
  // 249 and (1, 1, 1) to black at 0.
  const TCase cases[] = {
      {0, 0, 255, 252},     {0, 255, 0, 250},     {255, 0, 0, 249},     {255, 255, 255, 255},
      {0, 0, 0, 0},         {128, 0, 0, 1},       {192, 192, 192, 7},   {166, 202, 240, 9},
      {255, 251, 240, 246}, {160, 160, 164, 247}, {128, 128, 128, 248}, {255, 255, 0, 251},
      {255, 0, 255, 253},   {0, 255, 255, 254},   {250, 2, 3, 249},     {1, 1, 1, 0},
  };
  const TPaletteEntries& p = SystemPalette();
  for (const TCase& c : cases) {
    // The casts make a failure print numbers; a uint8_t would be printed as a character.
    EXPECT_EQ(int(NearestIndex(p, c.R, c.G, c.B)), int(c.Index))
        << int(c.R) << "," << int(c.G) << "," << int(c.B);
  }
  // Every static colour, at 0-9 and 246-255, is found at its own index.
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255}) {
    // This can fail when another entry holds the same colour and wins the tie, so it also guards
    // the static colours against duplicates.
    EXPECT_EQ(int(NearestIndex(p, p[i].Red, p[i].Green, p[i].Blue)), i);
  }
}

TEST(SystemPaletteTest, PensMapToTheNearestEntryOnBothFormats) {
  struct TCase {
    TColor Color;
    uint32_t Indexed, Rgb;
  };
  // An Indexed8 target stores the nearest index, while Rgb32 keeps the pen's exact colour: (250,
  // 2, 3) becomes 249 on one and 0xFFFA0203 on the other. A PaletteIndex pen goes the opposite way
  // and is looked up for Rgb32, where 249 gives red.
  const TCase cases[] = {
      {TColor(0, 0, 255), 252, 0xFF0000FFu}, {TColor(0, 255, 0), 250, 0xFF00FF00u},
      {TColor(0, 0, 0), 0, Black32},         {TColor::PaletteIndex(249), 249, 0xFFFF0000u},
      {TColor::PaletteIndex(0), 0, Black32}, {TColor(250, 2, 3), 249, 0xFFFA0203u},
  };
  for (const TCase& c : cases) {
    for (TFormat format : {TFormat::Indexed8, TFormat::Rgb32}) {
      TCanvas canvas(format, 4, 1);
      TTargetDC dc(canvas.Target(), canvas.Whole());
      dc.SelectObject(TPen(c.Color));
      dc.MoveToEx(0, 0);
      // Draws the single pixel (0, 0), as the end is left out.
      dc.LineTo(1, 0);
      const uint32_t expected = format == TFormat::Rgb32 ? c.Rgb : c.Indexed;
      EXPECT_EQ(canvas.At(0, 0), expected) << std::hex << c.Color.GetValue();
    }
  }
}

TEST(PatBltTest, WhitenessAndTheDefaultBrushGiveWhite) {
  for (TRasterOp rop : {TRasterOp::PatCopy, TRasterOp::Whiteness}) {
    TCanvas indexed(TFormat::Indexed8, 10, 10);
    TCanvas rgb(TFormat::Rgb32, 10, 10);
    // A new canvas holds zero words, which are not opaque; this gives the Rgb32 pixels a proper
    // black to differ from.
    rgb.Fill(Black32);
    // The clip ends at column 5, so of the columns 2-7 asked for, 2-4 are written, and the damage
    // covers the written part rather than the request.
    TTargetDC di(indexed.Target(), RegionOf({TRect(0, 0, 5, 10)}));
    TTargetDC dr(rgb.Target(), RegionOf({TRect(0, 0, 5, 10)}));
    EXPECT_TRUE(di.PatBlt(2, 3, 6, 4, rop));
    EXPECT_TRUE(dr.PatBlt(8, 7, -6, -4, rop));  // the same rectangle, given from its far corner
    TPixelSet expected;
    for (int y = 3; y < 7; ++y) {
      for (int x = 2; x < 5; ++x) expected.insert({x, y});
    }
    EXPECT_EQ(indexed.Differing(0), expected);
    for (const auto& [x, y] : expected) EXPECT_EQ(indexed.At(x, y), 255u);
    EXPECT_EQ(rgb.Differing(Black32), expected);
    for (const auto& [x, y] : expected) EXPECT_EQ(rgb.At(x, y), White32);
    EXPECT_EQ(di.GetDamage(), TRect(2, 3, 5, 7));
    EXPECT_EQ(dr.GetDamage(), TRect(2, 3, 5, 7));
  }
}

// ---------------------------------------------------------------------------------------------
// The 8-bit image

TEST(DiBitmapTest, StrideIsTheRowRoundedUpToFourBytes) {
  const std::pair<int, int> cases[] = {{1, 4},     {3, 4},     {4, 4},         {5, 8},
                                       {903, 904}, {904, 904}, {20001, 20004}, {0, 0}};
  // Rounding up adds 3 and drops the remainder by four: 5 gives 8, 904 stays 904, 20001 gives
  // 20004.
  for (const auto& [width, stride] : cases) EXPECT_EQ(TDiBitmap::StrideFor(width), stride) << width;
}

TEST(DiBitmapTest, DefaultImageHeaderAndColourTable) {
  TDiBitmap bitmap(903, 402, 256, TColorUse::RgbColors);
  ASSERT_TRUE(bitmap.IsOk());
  const TBitmapInfoHeader& h = bitmap.GetInfo().Header;
  EXPECT_EQ(h.Size, 40u);
  EXPECT_EQ(h.Width, 903);
  // A positive height in this header means rows stored bottom-up.
  EXPECT_EQ(h.Height, 402);
  EXPECT_EQ(h.Planes, 1);
  EXPECT_EQ(h.BitCount, 8);
  EXPECT_EQ(h.Compression, 0u);
  // Counts whole strides, so the padding byte of each 903-pixel row is included.
  EXPECT_EQ(h.SizeImage, 402u * 904u);
  EXPECT_EQ(h.ClrUsed, 256u);
  EXPECT_EQ(h.ClrImportant, 0u);
  EXPECT_EQ(bitmap.Stride(), 904);
  const TPaletteEntries& p = SystemPalette();
  for (int i = 0; i < 256; ++i) {
    // A colour table entry runs blue, green, red and a zero byte, the reverse of the palette
    // entry's order.
    const TRgbQuad expected{p[i].Blue, p[i].Green, p[i].Red, 0};
    EXPECT_EQ(bitmap.GetInfo().Colors[i], expected) << i;
  }
  const uint8_t* bits = bitmap.GetBits();
  EXPECT_TRUE(std::all_of(bits, bits + h.SizeImage, [](uint8_t b) { return b == 0; }));
}

TEST(DiBitmapTest, ImpossibleSizesGiveNoImage) {
  // Besides empty and negative sizes: 100000 x 100000 needs 10^10 bytes, more than 32 bits can
  // count, and INT_MAX x 1 already overflows an int when its row is rounded up to four bytes.
  // Failure shows in IsOk and a null GetBits.
  const std::pair<int, int> cases[] = {
      {0, 10}, {10, 0}, {-5, 10}, {10, -1}, {INT_MAX, INT_MAX}, {100000, 100000}, {INT_MAX, 1}};
  for (const auto& [w, h] : cases) {
    TDiBitmap bitmap(w, h, 256, TColorUse::RgbColors);
    EXPECT_FALSE(bitmap.IsOk()) << w << "x" << h;
    EXPECT_EQ(bitmap.GetBits(), nullptr);
  }
}

TEST(DiBitmapTest, RowsAreStoredBottomUp) {
  TDiBitmap bitmap(5, 3, 256, TColorUse::RgbColors);
  TMemoryDC dc(bitmap);
  dc.SelectObject(TPen(TColor(255, 0, 0)));
  const std::pair<int, int> points[] = {{0, 0}, {4, 0}, {2, 1}, {0, 2}, {4, 2}};
  for (const auto& [x, y] : points) {
    dc.MoveToEx(x, y);
    // A line one pixel long sets just its starting point. At x = 4 the end lies outside the image,
    // which does no harm since it is not drawn.
    dc.LineTo(x + 1, y);
  }
  const uint8_t* bits = bitmap.GetBits();
  // Stride 8: the top row y = 0 is the last in memory.
  const std::vector<uint8_t> expected = {
      249, 0, 0,   0, 249, 0, 0, 0,  // y = 2
      0,   0, 249, 0, 0,   0, 0, 0,  // y = 1
      249, 0, 0,   0, 249, 0, 0, 0,  // y = 0
  };
  // Compares 3 rows of 8 bytes, so the three padding bytes of each row must still be zero.
  EXPECT_EQ(std::vector<uint8_t>(bits, bits + 24), expected);
  EXPECT_EQ(dc.GetDamage(), TRect(0, 0, 5, 3));
}

// The copy of the image to a window surface: each index through the colour table, the
// bottom-up rows turned top-down, only inside the clip.
TEST(SetDIBitsTest, MapsIndicesAndRespectsTheClip) {
  TDiBitmap image(6, 4, 256, TColorUse::RgbColors);
  ASSERT_TRUE(image.IsOk());
  const uint8_t indices[4][6] = {
      {0, 249, 250, 255, 0, 249},
      {255, 255, 0, 0, 250, 250},
      {249, 0, 255, 250, 249, 0},
      {250, 249, 0, 255, 255, 0},
  };
  for (int y = 0; y < 4; ++y) {
    // The table lists rows from the top, the image stores them from the bottom, so row y goes to
    // memory row 3 - y.
    for (int x = 0; x < 6; ++x) image.GetBits()[(3 - y) * image.Stride() + x] = indices[y][x];
  }
  const auto rgb = [](uint8_t index) -> uint32_t {
    switch (index) {
      case 0:
        return 0xFF000000u;
      case 249:
        return 0xFFFF0000u;
      case 250:
        return 0xFF00FF00u;
      default:
        return 0xFFFFFFFFu;
    }
  };
  // A grey that none of the image's colours maps to, so a pixel that was not copied cannot pass
  // for a copied one.
  constexpr uint32_t Untouched = 0xFF808080u;
  struct TCase {
    std::vector<TRect> Clip;
    int SurfaceWidth, SurfaceHeight;
  };
  // In the second case the clip's right rectangle reaches column 8 but the image ends at column 5,
  // so just columns 4 and 5 of row 2 are copied from it.
  const TCase cases[] = {
      {{TRect(0, 0, 10, 10)}, 10, 10},
      {{TRect(1, 0, 3, 4), TRect(4, 2, 9, 3)}, 10, 10},
      {{TRect(0, 0, 10, 10)}, 4, 3},  // a surface smaller than the image
      {{}, 10, 10},
  };
  for (const TCase& c : cases) {
    TSurface surface;
    surface.Resize(c.SurfaceWidth, c.SurfaceHeight);
    TRegion clip;
    for (const TRect& r : c.Clip) clip.Add(r);
    TTargetDC dc(surface.Target(), clip);
    FillRect(surface.Target(), TRegion(TRect(0, 0, 10, 10)), TRect(0, 0, 10, 10), Untouched);
    // The result is the number of rows handed over, 4, even where the clip is empty or the surface
    // has only 3 rows.
    EXPECT_EQ(dc.SetDIBitsToDevice(TRect(0, 0, 6, 4), TPoint{0, 0}, 0, 4, image.GetBits(),
                                   image.GetInfo(), TColorUse::RgbColors),
              4);
    TRect box;
    for (int y = 0; y < surface.Height(); ++y) {
      for (int x = 0; x < surface.Width(); ++x) {
        const bool copied = x < 6 && y < 4 && clip.Contains(TPoint{x, y});
        EXPECT_EQ(surface.Pixel(x, y), copied ? rgb(indices[y][x]) : Untouched) << x << "," << y;
        if (copied) box = box.Union(TRect(x, y, x + 1, y + 1));
      }
    }
    EXPECT_EQ(dc.GetDamage(), box);
  }
}

TEST(SetDIBitsTest, DefaultImageFrameShowsBlueOnTheSurface) {
  TDiBitmap image(903, 402, 256, TColorUse::RgbColors);
  TMemoryDC dc(image);
  dc.PatBlt(0, 0, 903, 402, TRasterOp::PatCopy);
  dc.SelectObject(TPen(TColor(0, 0, 255)));
  dc.MoveToEx(401, 0);
  // The end row 402 is left out, so the line fills rows 0-401, the full height. Checking both its
  // ends on the surface shows that no row is lost when the image is turned over.
  dc.LineTo(401, 402);
  TSurface surface;
  surface.Resize(1000, 500);
  TTargetDC screen(surface.Target(), TRegion(TRect(0, 0, 1000, 500)));
  screen.SetDIBitsToDevice(TRect(0, 0, 903, 402), TPoint{0, 0}, 0, 402, image.GetBits(),
                           image.GetInfo(), TColorUse::RgbColors);
  // Blue takes the whole way here: the pen is stored as index 252, and the copy turns it back into
  // a colour through the image's table.
  EXPECT_EQ(surface.Pixel(401, 0), 0xFF0000FFu);
  EXPECT_EQ(surface.Pixel(401, 401), 0xFF0000FFu);
  EXPECT_EQ(surface.Pixel(400, 200), White32);
  EXPECT_EQ(surface.Pixel(950, 450), White32);  // outside the image: the surface's own white
  // The clip covers the whole surface, but only the image's own rectangle counts as damaged.
  EXPECT_EQ(screen.GetDamage(), TRect(0, 0, 903, 402));
}

// ---------------------------------------------------------------------------------------------
// The window surface

TEST(SurfaceTest, ResizeKeepsOldPixelsAndWhitensNewOnes) {
  TSurface s;
  s.Resize(4, 3);
  const TPixelTarget t = s.Target();
  EXPECT_EQ(t.Format, TFormat::Rgb32);
  EXPECT_EQ(t.Stride, 16);
  EXPECT_FALSE(t.BottomUp);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(s.Pixel(x, y), White32);
      // Each pixel gets its own value, 0 to 11, so a pixel that moved in a resize can be told from
      // one that stayed.
      PutPixel(t, TRegion(TRect(0, 0, 4, 3)), x, y, 0xFF000000u | uint32_t(y * 4 + x),
               TMix::CopyPen);
    }
  }
  // Wider and lower at once: the stride grows from 16 to 24 bytes, so the kept rows have to move
  // in memory while their pixels stay at the same x and y.
  s.Resize(6, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(s.Pixel(x, y), x < 4 ? 0xFF000000u | uint32_t(y * 4 + x) : White32);
    }
  }
  s.Resize(2, 4);
  // Pixel (1, 1) was marked 1 * 4 + 1 = 5 and has survived both resizes. Row 3 is new and
  // therefore white.
  EXPECT_EQ(s.Pixel(1, 1), 0xFF000005u);
  EXPECT_EQ(s.Pixel(1, 3), White32);
  // The target is asked for again because t describes the first size; two pixels of four bytes
  // give the new stride.
  EXPECT_EQ(s.Target().Stride, 8);
}

}  // namespace

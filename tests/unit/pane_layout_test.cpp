// The pane layout: where the panes, the frame lines and the status line lie for given sizes.

#include "model/pane_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/simple_dib.h"
#include "platform/dc.h"
#include "platform/memory_dc.h"
#include "platform/pen.h"

namespace {

class PaneLayoutTest : public ::testing::TestWithParam<TPaneLayout> {};

// The layout's six lines, drawn as the view draws them, cover exactly the frame pixels of the
// geometry table: the top line, the left and bottom lines of the parameter pane, the middle
// line over the whole height, the bottom and right lines of the Julia pane.
TEST_P(PaneLayoutTest, FrameLinesCoverExactlyTheFramePixels) {
  const TPaneLayout l = GetParam();
  const int pw = l.ParamWidth, ph = l.ParamHeight, jw = l.JuliaWidth, jh = l.JuliaHeight;
  const int wi = l.ImageWidth(), hi = l.ImageHeight();
  ASSERT_EQ(wi, pw + jw + 3);
  ASSERT_EQ(hi, std::max(ph, jh) + 2);
  SimpleDIB image(wi, hi);
  ASSERT_TRUE(image.IsOk());
  TMemoryDC& dc = image.Dc;
  dc.PatBlt(0, 0, wi, hi, TRasterOp::PatCopy);
  dc.SelectObject(TPen(TColor(0, 0, 255)));
  for (const TFrameLine& line : l.FrameLines()) {
    dc.MoveToEx(line.From.x, line.From.y);
    dc.LineTo(line.To.x, line.To.y);
  }

  const auto isFrame = [&](int x, int y) {
    return y == 0 ||                                            // top
           (x == 0 && y <= ph + 1) ||                           // left of the parameter pane
           (y == ph + 1 && x <= pw + 1) ||                      // bottom of the parameter pane
           x == pw + 1 ||                                       // middle, the whole height
           (y == jh + 1 && x >= pw + 1 && x <= pw + jw + 2) ||  // bottom of the Julia pane
           (x == pw + jw + 2 && y <= jh + 1);                   // right of the Julia pane
  };
  int wrong = 0;
  for (int y = 0; y < hi; ++y) {
    for (int x = 0; x < wi; ++x) {
      const uint8_t expected = isFrame(x, y) ? 252 : 255;
      const uint8_t actual = image.Row(y)[x];
      if (actual != expected && ++wrong <= 10) ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The panes lie inside their frames, side by side, and the status line under the image.
TEST_P(PaneLayoutTest, PanesAndStatusLine) {
  const TPaneLayout l = GetParam();
  const int pw = l.ParamWidth, ph = l.ParamHeight, jw = l.JuliaWidth, jh = l.JuliaHeight;
  EXPECT_EQ(l.ParamPane(), TRect(1, 1, pw + 1, ph + 1));
  EXPECT_EQ(l.JuliaPane(), TRect(pw + 2, 1, pw + jw + 2, jh + 1));
  const int hi = l.ImageHeight();
  EXPECT_EQ(l.StatusRect(), TRect(8, hi + 8, 808, hi + 24));
  // A drag's offsets: each pane's first column and row are offset 0.
  const TPaneSelection p = l.SelectionOffsets(TPane::Param, 1, 1, pw + 1);
  EXPECT_EQ(p.c0, 0);
  EXPECT_EQ(p.c1, pw);
  EXPECT_EQ(p.r0, 0);
  const TPaneSelection j = l.SelectionOffsets(TPane::Julia, pw + 2, 5, pw + jw + 1);
  EXPECT_EQ(j.c0, 0);
  EXPECT_EQ(j.c1, jw - 1);
  EXPECT_EQ(j.r0, 4);
  // The parameter pane's drag reaches its right frame column, the Julia pane's stops short.
  EXPECT_EQ(l.DragMaxX(TPane::Param), pw + 1);
  EXPECT_EQ(l.DragMaxX(TPane::Julia), pw + jw + 1);
  EXPECT_EQ(l.DragMinX(TPane::Julia), pw + 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PaneLayoutTest,
                         ::testing::Values(TPaneLayout{400, 400, 500, 400},
                                           TPaneLayout{400, 300, 500, 500},
                                           TPaneLayout{400, 500, 500, 300},
                                           TPaneLayout{1, 1, 1, 1}));

TEST(PaneLayout, DefaultSizes) {
  const TPaneLayout l;
  EXPECT_EQ(l.ImageWidth(), 903);
  EXPECT_EQ(l.ImageHeight(), 402);
  EXPECT_EQ(l.StatusRect(), TRect(8, 410, 808, 426));
}

}  // namespace

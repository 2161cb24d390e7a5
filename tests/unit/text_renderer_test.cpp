// DrawText on the drawing floor: what reaches the installed text renderer, and what the DC
// reports, with and without a renderer.

#include "platform/text_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/di_bitmap.h"
#include "platform/memory_dc.h"
#include "platform/surface.h"
#include "platform/surface_dc.h"

namespace {

// Records each call and paints the text's rectangle, as a renderer writes pixels.
class TRecordingRenderer : public TTextRenderer {
 public:
  // Holds copies, so a test can read what was passed after the DC and its region are gone.
  struct TCall {
    std::string Text;
    TRect Rect;
    TRect ClipBounds;
    uint32_t TextPixel;
  };
  void RenderText(const TPixelTarget&, const TRegion& clip, const TRect& rect,
                  std::string_view text, uint32_t textPixel) override {
    // A string_view owns no characters, so the text is copied into a string. The clip region is
    // reduced to its bounding rectangle.
    Calls.push_back(TCall{std::string(text), rect, clip.Bounds(), textPixel});
  }
  std::vector<TCall> Calls;
};

// Installs a renderer for one test and puts the previous one back.
class TInstalled {
 public:
  // Previous is read in the initialiser list, before the body replaces the renderer; the other way
  // round the destructor would put back the test's own.
  explicit TInstalled(TTextRenderer* renderer) : Previous(GetTextRenderer()) {
    SetTextRenderer(renderer);
  }
  ~TInstalled() { SetTextRenderer(Previous); }

 private:
  TTextRenderer* Previous;
};

struct TTextCase {
  const char* Name;
  int Count;
  const char* Expected;
};

class DrawTextTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(DrawTextTest, ReachesTheRendererClippedAndDamagesTheVisibleRect) {
  TRecordingRenderer renderer;
  TInstalled installed(&renderer);
  TSurface surface;
  surface.Resize(100, 50);
  // The clip starts at y = 20 and the text rectangle at y = 10, so the two overlap only in rows 20
  // to 29.
  TSurfaceDC dc(surface, TRegion(TRect(0, 20, 100, 50)));
  const TRect rect(10, 10, 90, 30);
  // The result is the height of the unclipped rectangle, 30 - 10 = 20, though only ten of its rows
  // are visible.
  EXPECT_EQ(dc.DrawText("Batch 12", GetParam().Count, rect, DT_TOPLEFT), rect.Height());
  // A fatal check, because the lines below index Calls[0].
  ASSERT_EQ(renderer.Calls.size(), 1u);
  EXPECT_EQ(renderer.Calls[0].Text, GetParam().Expected);
  EXPECT_EQ(renderer.Calls[0].Rect, rect);
  EXPECT_EQ(renderer.Calls[0].ClipBounds, TRect(0, 20, 100, 50));
  EXPECT_EQ(renderer.Calls[0].TextPixel, 0xFF000000u);  // black text
  // Only the top edge is cut, from 10 to 20; the other three sides already lie inside the clip.
  EXPECT_EQ(dc.GetDamage(), TRect(10, 20, 90, 30));
}

// A count of -1 reads up to the terminating nul. A count of 0 still makes one call, with empty
// text.
INSTANTIATE_TEST_SUITE_P(Floor, DrawTextTest,
                         ::testing::Values(TTextCase{"UpToTheNul", -1, "Batch 12"},
                                           TTextCase{"CountedPrefix", 5, "Batch"},
                                           TTextCase{"Nothing", 0, ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(DrawTextHookTest, WithoutARendererNothingIsDrawnOrDamaged) {
  TInstalled none(nullptr);
  TSurface surface;
  surface.Resize(40, 20);
  TSurfaceDC dc(surface, TRegion(TRect(0, 0, 40, 20)));
  EXPECT_EQ(dc.DrawText("text", -1, TRect(0, 0, 40, 20), DT_TOPLEFT), 0);
  EXPECT_TRUE(dc.GetDamage().IsEmpty());
  // The fatal check ends the test at the first wrong pixel instead of reporting up to 800.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(surface.Pixel(x, y), 0xFFFFFFFFu);
}

TEST(DrawTextHookTest, EightBitTargetsAndEmptyRectsAreNotAsked) {
  TRecordingRenderer renderer;
  TInstalled installed(&renderer);
  TDiBitmap image(16, 16, 256, TColorUse::RgbColors);
  TMemoryDC memory(image);
  EXPECT_EQ(memory.DrawText("text", -1, TRect(0, 0, 16, 16), DT_TOPLEFT), 0);
  TSurface surface;
  surface.Resize(16, 16);
  TSurfaceDC dc(surface, TRegion(TRect(0, 0, 16, 16)));
  // Left and right are both 4, so the rectangle has no width; the result is 0, not its height of
  // 6.
  EXPECT_EQ(dc.DrawText("text", -1, TRect(4, 4, 4, 10), DT_TOPLEFT), 0);
  // One recorder serves both DCs, so this covers both refusals.
  EXPECT_TRUE(renderer.Calls.empty());
  EXPECT_TRUE(memory.GetDamage().IsEmpty());
}

}  // namespace

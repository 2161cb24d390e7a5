// Picking, freezing, the pick handshake and the selection drag, on the model's operations.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/digit_generator.h"
#include "explorer_fixture.h"
#include "support/hit_cases.h"
#include "model/explorer.h"

namespace {

class HitRegions : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitRegions, OnlyInsideAPaneDoesAnything) {
  const HitCase& c = GetParam();
  TExplorer e;
  BatchAndPaint(e);
  ASSERT_TRUE(e.Handshake().PickReady);
  e.MovePointer(TPoint{c.x, c.y});
  EXPECT_EQ(!e.Handshake().PickReady, c.param) << "pick";
  e.ToggleFreeze(TPoint{c.x, c.y});
  EXPECT_EQ(e.Frozen(), c.param) << "freeze";
  EXPECT_EQ(e.BeginSelection(TPoint{c.x, c.y}), c.param || c.julia) << "drag";
  EXPECT_EQ(e.Dragging(), c.param || c.julia) << "drag";
  if (e.Dragging()) {
    EXPECT_EQ(e.Selection().DragPane, c.param ? TPane::Param : TPane::Julia);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Points, HitRegions,
    ::testing::ValuesIn(DefaultLayoutHits));

struct PickCase {
  int x, y;
  double bRe, bIm;
  const char* status;
};

class PickMap : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickMap, ColumnItselfAndTheUnitDisc) {
  const PickCase& c = GetParam();
  TExplorer e;
  e.RunBatch();  // points in the Julia pane, which the pick clears
  ASSERT_EQ(IndexAt(*e.Image(), 602, 201), Green);
  e.SetOrbit(TOrbit{0.3, 0});
  e.PickParameter(c.x, c.y);
  EXPECT_DOUBLE_EQ(e.BRe(), c.bRe);
  EXPECT_DOUBLE_EQ(e.BIm(), c.bIm);
  EXPECT_EQ(e.Orbit().ZRe, 0);
  EXPECT_EQ(e.Orbit().ZIm, 0);
  if (c.status) {
    EXPECT_STREQ(e.StatusText(), c.status);
  }
  EXPECT_EQ(std::strlen(e.StatusText()), 35u);
  EXPECT_TRUE(e.Handshake().ParamChanged);
  EXPECT_FALSE(e.Handshake().PickReady || e.Handshake().BatchDone);
  EXPECT_EQ(IndexAt(*e.Image(), 602, 201), White);
  EXPECT_EQ(IndexAt(*e.Image(), 401, 201), Blue) << "only the Julia pane is cleared";
}

INSTANTIATE_TEST_SUITE_P(
    Points, PickMap,
    ::testing::Values(PickCase{300, 100, 0.5, 0.5, "Re(b)=  0.500000 , Im(b)=  0.500000"},
                      PickCase{250, 300, 0.25, -0.5, "Re(b)=  0.250000 , Im(b)= -0.500000"},
                      PickCase{200, 200, 0, 0, "Re(b)=  0.000000 , Im(b)=  0.000000"},
                      PickCase{1, 200, -0.995, 0, nullptr},   // column 1 is one step right
                      PickCase{400, 200, 0, 0, nullptr},      // on the unit circle: b = 0
                      PickCase{1, 1, 0, 0, nullptr},          // outside the circle
                      PickCase{399, 200, 0.995, 0, nullptr},  // just inside
                      PickCase{200, 1, 0, 0.995, nullptr}));

// b set directly follows the same rule as a picked one.
TEST(SetParameter, UnitDiscRuleAndStatus) {
  TExplorer e;
  e.SetParameter(0.25, -0.5);
  EXPECT_STREQ(e.StatusText(), "Re(b)=  0.250000 , Im(b)= -0.500000");
  e.SetParameter(0.8, 0.6);  // on the unit circle
  EXPECT_EQ(e.BRe(), 0);
  EXPECT_EQ(e.BIm(), 0);
  e.SetParameter(NAN, 0);
  EXPECT_EQ(e.BRe(), 0);
}

// The handshake: a pick waits for a batch and its paint before the next pick; a paint with
// ParamChanged set and nothing else pending draws nothing and changes nothing.
TEST(Handshake, MovesWhileNotReadyAreDropped) {
  TExplorer e;
  e.MovePointer(TPoint{300, 100});  // at start the first batch has not been painted
  EXPECT_EQ(e.BRe(), 0);
  EXPECT_FALSE(e.PaintDraws());
  e.PaintDelivered();
  EXPECT_FALSE(e.Handshake().PickReady);
  BatchAndPaint(e);
  e.MovePointer(TPoint{300, 100});
  EXPECT_EQ(e.BRe(), 0.5);
  e.MovePointer(TPoint{250, 300});  // dropped: no batch since the pick
  EXPECT_EQ(e.BRe(), 0.5);
  e.RunBatch();
  e.MovePointer(TPoint{250, 300});  // dropped: the batch has not been painted
  EXPECT_EQ(e.BRe(), 0.5);
  EXPECT_TRUE(e.PaintDraws());
  e.PaintDelivered();
  EXPECT_TRUE(e.Handshake().PickReady);
  EXPECT_FALSE(e.Handshake().BatchDone);
  EXPECT_FALSE(e.Handshake().FullRepaint);
  e.MovePointer(TPoint{250, 300});
  EXPECT_EQ(e.BRe(), 0.25);
}

// Each row: the flags before a delivered paint, whether it draws, and the flags after it.
TEST(Handshake, PaintDeliveredTable) {
  struct Case {
    TPickHandshake before;
    bool draws;
    TPickHandshake after;
  };
  auto flags = [](bool pickReady, bool batchDone, bool paramChanged, bool fullRepaint) {
    return TPickHandshake{pickReady, batchDone, paramChanged, fullRepaint};
  };
  const Case cases[] = {
      {flags(false, false, true, false), false, flags(false, false, true, false)},
      {flags(false, true, false, false), true, flags(true, false, false, false)},
      {flags(false, true, true, false), true, flags(true, false, true, false)},
      {flags(false, false, true, true), true, flags(false, false, true, false)},
      {flags(true, false, false, true), true, flags(true, false, false, false)},
      {flags(false, false, false, false), true, flags(false, false, false, false)},
  };
  for (const Case& c : cases) {
    TPickHandshake h = c.before;
    EXPECT_EQ(h.ShouldDraw(), c.draws);
    h.Painted();
    EXPECT_EQ(h.PickReady, c.after.PickReady);
    EXPECT_EQ(h.BatchDone, c.after.BatchDone);
    EXPECT_EQ(h.ParamChanged, c.after.ParamChanged);
    EXPECT_EQ(h.FullRepaint, c.after.FullRepaint);
  }
}

TEST(Freeze, KeepsBAndReleasePicksAtOnce) {
  TExplorer e;
  BatchAndPaint(e);
  e.MovePointer(TPoint{300, 100});
  BatchAndPaint(e);
  e.ToggleFreeze(TPoint{250, 300});
  EXPECT_TRUE(e.Frozen());
  EXPECT_EQ(e.BRe(), 0.5);
  EXPECT_TRUE(e.Handshake().PickReady);
  e.MovePointer(TPoint{200, 200});
  EXPECT_EQ(e.BRe(), 0.5);
  // Releasing picks at the click point even while PickReady is clear (a b set while frozen).
  e.SetParameter(0.5, 0.5);
  ASSERT_FALSE(e.Handshake().PickReady);
  e.ToggleFreeze(TPoint{250, 300});
  EXPECT_FALSE(e.Frozen());
  EXPECT_EQ(e.BRe(), 0.25);
  EXPECT_EQ(e.BIm(), -0.5);
  // A right click outside the parameter pane does nothing.
  e.ToggleFreeze(TPoint{600, 200});
  EXPECT_FALSE(e.Frozen());
  // Frozen, a drag still works.
  e.ToggleFreeze(TPoint{250, 300});
  EXPECT_TRUE(e.BeginSelection(TPoint{500, 100}));
  e.ToggleFreeze(TPoint{250, 300});  // toggles during the drag, which goes on
  EXPECT_FALSE(e.Frozen());
  EXPECT_TRUE(e.Dragging());
}

struct DragCase {
  int x0, y0, moveX;
  int x1, y1;
};

class DragCorner : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragCorner, ClampedFlooredAspectLocked) {
  const DragCase& c = GetParam();
  TExplorer e;
  ASSERT_TRUE(e.BeginSelection(TPoint{c.x0, c.y0}));
  e.MoveSelection(TPoint{c.moveX, -1000});  // the pointer's y plays no part
  EXPECT_EQ(e.Selection().DragX0, c.x0);
  EXPECT_EQ(e.Selection().DragY0, c.y0);
  EXPECT_EQ(e.Selection().DragX1, c.x1);
  EXPECT_EQ(e.Selection().DragY1, c.y1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DragCorner,
    ::testing::Values(DragCase{600, 200, 599, 599, 199},   // floor(-0.8 + 200)
                      DragCase{600, 200, 610, 610, 208},   // 200 + 8
                      DragCase{600, 200, 5000, 901, 401},  // clamped both ways
                      DragCase{600, 200, -50, 402, 41},    // 200 - 198 * 0.8 = 41.6
                      DragCase{450, 10, 420, 420, 1},      // the row stops at 1
                      DragCase{100, 100, 5000, 401, 401},  // the parameter pane admits 401
                      DragCase{100, 100, -7, 1, 1}));

TEST(Selection, NoBatchWhileDragging) {
  TExplorer e;
  ASSERT_TRUE(e.CanRender());
  e.BeginSelection(TPoint{600, 200});
  EXPECT_FALSE(e.CanRender());
  const uint64_t state = DigitGenerator().GetState();
  EXPECT_FALSE(e.IdleStep());
  EXPECT_EQ(DigitGenerator().GetState(), state);
  EXPECT_FALSE(e.Handshake().BatchDone);
  e.EndSelection();
  EXPECT_TRUE(e.CanRender());
  EXPECT_TRUE(e.IdleStep());
  EXPECT_NE(DigitGenerator().GetState(), state);
}

TEST(Selection, ReleaseWithoutDragAndSecondPressAreIgnored) {
  TExplorer e;
  e.TakeDamage();
  EXPECT_FALSE(e.EndSelection());  // no drag: nothing, not even a repaint
  EXPECT_FALSE(e.Handshake().FullRepaint);
  EXPECT_TRUE(e.TakeDamage().IsEmpty());
  EXPECT_TRUE(e.BeginSelection(TPoint{100, 100}));
  EXPECT_FALSE(e.BeginSelection(TPoint{600, 100}));  // ignored during a drag
  EXPECT_EQ(e.Selection().DragPane, TPane::Param);
  EXPECT_EQ(e.Selection().DragX0, 100);
}

// The popup is due for a selection wider than 5 pixels; any end of a drag asks for a full
// repaint of the whole window, which removes the outline.
TEST(Selection, PopupOnlyAfterMoreThanFivePixels) {
  for (int width : {5, -5, 6, -6, 0}) {
    SCOPED_TRACE(width);
    TExplorer e;
    e.TakeDamage();
    e.BeginSelection(TPoint{600, 200});
    e.MoveSelection(TPoint{600 + width, 200});
    EXPECT_EQ(e.EndSelection(), std::abs(width) > 5);
    EXPECT_FALSE(e.Dragging());
    EXPECT_TRUE(e.Handshake().FullRepaint);
    EXPECT_TRUE(e.TakeDamage().IsWhole());
    // The selection stays for the popup's commands.
    EXPECT_EQ(e.Selection().DragX1, 600 + width);
  }
}

}  // namespace

// Picking, freezing and the selection drag, driven through the view's response table.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <cmath>
#include <string>

#include "app/app.h"
#include "engine/digit_generator.h"
#include "view_fixture.h"

namespace {

class MouseTest : public ViewTest {
 protected:
  void Send(TEventKind kind, int x, int y) { Win.Dispatch(TEvent{kind, 0, TPoint{x, y}}); }
  void Move(int x, int y) { Send(TEventKind::MouseMove, x, y); }
  // A batch and its paint: the handshake's way back to PickReady.
  void BatchAndPaint() {
    Win.RunBatch();
    Win.DeliverPaint();
  }
  // Answers the next popup menu: the item at the given position, or dismissal when -1.
  // Records the items' texts.
  void AnswerPopup(int item) {
    QTimer::singleShot(0, [this, item] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;  // no popup was shown
      PopupItems.clear();
      for (QAction* a : menu->actions()) PopupItems.push_back(a->text().toStdString());
      PopupAt = menu->pos();
      if (item < 0) {
        menu->close();
      } else {
        menu->setActiveAction(menu->actions()[item]);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
      }
    });
  }
  void Drag(int x0, int y0, int x1, int popupItem = -1) {
    Send(TEventKind::LButtonDown, x0, y0);
    Move(x1, y0);
    AnswerPopup(popupItem);
    Send(TEventKind::LButtonUp, x1, y0);
    QCoreApplication::processEvents();  // an answer not taken goes now; a chosen command arrives
  }

  std::vector<std::string> PopupItems;
  QPoint PopupAt;
};

struct HitCase {
  int x, y;
  bool param, julia;
};

class HitRegions : public MouseTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitRegions, OnlyInsideAPaneDoesAnything) {
  const HitCase& c = GetParam();
  BatchAndPaint();
  ASSERT_TRUE(Win.Handshake.PickReady);
  Move(c.x, c.y);
  EXPECT_EQ(!Win.Handshake.PickReady, c.param) << "pick";
  Send(TEventKind::RButtonDown, c.x, c.y);
  EXPECT_EQ(Win.Frozen, c.param) << "freeze";
  Send(TEventKind::LButtonDown, c.x, c.y);
  EXPECT_EQ(Win.Dragging, c.param || c.julia) << "drag";
  if (Win.Dragging) {
    EXPECT_EQ(Win.DragPane, c.param ? 0 : 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Points, HitRegions,
    ::testing::Values(HitCase{0, 200, false, false}, HitCase{401, 200, false, false},
                      HitCase{200, 0, false, false}, HitCase{200, 401, false, false},
                      HitCase{1, 1, true, false}, HitCase{400, 400, true, false},
                      HitCase{402, 1, false, true}, HitCase{901, 400, false, true},
                      HitCase{902, 200, false, false}, HitCase{600, 401, false, false},
                      HitCase{950, 450, false, false}, HitCase{-5, -5, false, false}));

struct PickCase {
  int x, y;
  double bRe, bIm;
  const char* status;
};

class PickMap : public MouseTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickMap, ColumnItselfAndTheUnitDisc) {
  const PickCase& c = GetParam();
  Win.Orbit.ZRe = 0.3;
  Win.PickParameter(c.x, c.y);
  EXPECT_DOUBLE_EQ(Win.BRe, c.bRe);
  EXPECT_DOUBLE_EQ(Win.BIm, c.bIm);
  EXPECT_EQ(Win.Orbit.ZRe, 0);
  EXPECT_EQ(Win.Orbit.ZIm, 0);
  if (c.status) {
    EXPECT_STREQ(Win.StatusText.get(), c.status);
  }
  EXPECT_EQ(std::strlen(Win.StatusText.get()), 35u);
  EXPECT_TRUE(Win.Handshake.ParamChanged);
  EXPECT_FALSE(Win.Handshake.PickReady || Win.Handshake.BatchDone);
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

TEST_F(MouseTest, PickClearsTheJuliaPaneButShowsNothingUntilABatch) {
  BatchAndPaint();
  EXPECT_EQ(SurfaceAt(602, 201), 0x00FF00u);
  Move(300, 100);
  EXPECT_EQ(IndexAt(*Win.Image, 602, 201), White);
  EXPECT_TRUE(Win.GetUpdateRegion().IsEmpty());
  Win.Invalidate();
  Win.DeliverPaint();  // ParamChanged: nothing drawn
  EXPECT_EQ(SurfaceAt(602, 201), 0x00FF00u);
  BatchAndPaint();
  EXPECT_GT(PlottedPixels(), 1000);
}

TEST_F(MouseTest, MovesWhileNotReadyAreDropped) {
  Move(300, 100);  // at start the first batch has not been painted
  EXPECT_EQ(Win.BRe, 0);
  BatchAndPaint();
  Move(300, 100);
  EXPECT_EQ(Win.BRe, 0.5);
  Move(250, 300);  // dropped: no batch since the pick
  EXPECT_EQ(Win.BRe, 0.5);
  Win.RunBatch();  // the first batch for the new b is painted at once: the next move picks
  Move(250, 300);
  EXPECT_EQ(Win.BRe, 0.25);
}

TEST_F(MouseTest, FreezeKeepsBAndReleasePicksAtOnce) {
  BatchAndPaint();
  Move(300, 100);
  BatchAndPaint();
  Send(TEventKind::RButtonDown, 250, 300);
  EXPECT_TRUE(Win.Frozen);
  EXPECT_EQ(Win.BRe, 0.5);
  EXPECT_TRUE(Win.Handshake.PickReady);
  Move(200, 200);
  EXPECT_EQ(Win.BRe, 0.5);
  // Releasing picks at the click point even while PickReady is clear.
  Win.Handshake.PickReady = false;
  Send(TEventKind::RButtonDown, 250, 300);
  EXPECT_FALSE(Win.Frozen);
  EXPECT_EQ(Win.BRe, 0.25);
  EXPECT_EQ(Win.BIm, -0.5);
  // A right click outside the parameter pane does nothing.
  Send(TEventKind::RButtonDown, 600, 200);
  EXPECT_FALSE(Win.Frozen);
}

struct DragCase {
  int x0, y0, moveX;
  int x1, y1;
};

class DragCorner : public MouseTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragCorner, ClampedFlooredAspectLocked) {
  const DragCase& c = GetParam();
  Send(TEventKind::LButtonDown, c.x0, c.y0);
  Move(c.moveX, -1000);  // the mouse's y plays no part
  EXPECT_EQ(Win.DragX1, c.x1);
  EXPECT_EQ(Win.DragY1, c.y1);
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

TEST_F(MouseTest, NoBatchWhileDragging) {
  TApp app;
  app.View = &Win;
  Send(TEventKind::LButtonDown, 600, 200);
  const uint64_t state = DigitGenerator().GetState();
  // Nothing can change while the selection is dragged: the loop may wait for input.
  EXPECT_FALSE(app.IdleAction(0));
  EXPECT_EQ(DigitGenerator().GetState(), state);
  EXPECT_FALSE(Win.Handshake.BatchDone);
  AnswerPopup(-1);
  Send(TEventKind::LButtonUp, 600, 200);
  EXPECT_TRUE(app.IdleAction(0));
  EXPECT_NE(DigitGenerator().GetState(), state);
}

TEST_F(MouseTest, ReleaseWithoutDragAndSecondPressAreIgnored) {
  Win.DeliverPaint();
  Send(TEventKind::LButtonUp, 100, 100);  // no drag: nothing, not even a repaint
  EXPECT_FALSE(Win.Handshake.FullRepaint);
  EXPECT_TRUE(Win.GetUpdateRegion().IsEmpty());
  Send(TEventKind::LButtonDown, 100, 100);
  Send(TEventKind::LButtonDown, 600, 100);  // ignored during a drag
  EXPECT_EQ(Win.DragPane, 0);
  EXPECT_EQ(Win.DragX0, 100);
}

TEST_F(MouseTest, PopupOnlyAfterMoreThanFivePixels) {
  for (int width : {5, -5, 6, -6}) {
    SCOPED_TRACE(width);
    PopupItems.clear();
    Drag(600, 200, 600 + width, -1);
    EXPECT_EQ(PopupItems.empty(), std::abs(width) <= 5);
    EXPECT_FALSE(Win.Dragging);
    EXPECT_TRUE(Win.Handshake.FullRepaint);
    EXPECT_EQ(Win.GetUpdateRegion().Bounds(), Win.GetClientRect());
    Win.DeliverPaint();
  }
  const std::vector<std::string> items{"Zoom", "UnZoom", "Cancel"};
  EXPECT_EQ(PopupItems, items);
  EXPECT_EQ(PopupAt, Widget()->mapToGlobal(QPoint(594, 200)));
}

TEST_F(MouseTest, CancelOrDismissChangesNothing) {
  for (int item : {2, -1}) {
    const double xMin = Win.JuliaView.XMin, b = Win.BRe, z = Win.Orbit.ZRe;
    Drag(500, 100, 600, item);
    EXPECT_EQ(Win.JuliaView.XMin, xMin);
    EXPECT_EQ(Win.BRe, b);
    EXPECT_EQ(Win.Orbit.ZRe, z);
  }
}

// Copies the surface's pixels of a rectangle.
std::vector<uint32_t> Pixels(TWindow& w, const TRect& r) {
  std::vector<uint32_t> v;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) v.push_back(w.GetSurface().Pixel(x, y));
  return v;
}

TEST_F(MouseTest, OutlineIsVisibleReversibleAndSurvivesARepaint) {
  BatchAndPaint();
  Win.Invalidate();
  Win.Handshake.FullRepaint = true;
  Win.DeliverPaint();
  const TRect pane(402, 1, 902, 401);
  const std::vector<uint32_t> clean = Pixels(Win, pane);
  Send(TEventKind::LButtonDown, 500, 100);
  Move(600, 0);
  const std::vector<uint32_t> outlined = Pixels(Win, pane);
  int inverted = 0;
  for (size_t i = 0; i < clean.size(); ++i) inverted += outlined[i] != clean[i];
  EXPECT_GT(inverted, 100);  // dotted: about half of the 2 * (100 + 80) outline pixels
  EXPECT_LT(inverted, 400);
  // A paint during the drag (an old invalidation, say) keeps the outline whole.
  Win.InvalidateRect(TRect(550, 50, 700, 200));
  Win.Handshake.FullRepaint = true;
  Win.DeliverPaint();
  EXPECT_EQ(Pixels(Win, pane), outlined);
  // Moving back to the press point removes it without debris.
  Move(500, 0);
  EXPECT_EQ(Pixels(Win, pane), clean);
}

// Whichever way a selection is dragged, in either pane and up to its clamped edges, its
// outline shows on the window and drawing it again leaves every pixel as it was.
struct TDragCase {
  int x0, y0, x1, y1;
};

class OutlineTest : public MouseTest, public ::testing::WithParamInterface<TDragCase> {};

TEST_P(OutlineTest, DrawnTwiceRestoresEveryPixel) {
  const TDragCase c = GetParam();
  BatchAndPaint();
  Win.Invalidate();
  Win.Handshake.FullRepaint = true;
  Win.DeliverPaint();
  const TRect area(0, 0, 1000, 420);
  const std::vector<uint32_t> clean = Pixels(Win, area);
  Send(TEventKind::LButtonDown, c.x0, c.y0);
  Move(c.x1, c.y1);
  EXPECT_NE(Pixels(Win, area), clean);
  Win.DrawSelection();  // the same outline again
  EXPECT_EQ(Pixels(Win, area), clean);
  Win.DrawSelection();
  Move(c.x0, c.y0);  // back to the press point: too narrow a selection for the popup
  Send(TEventKind::LButtonUp, c.x0, c.y0);
}

INSTANTIATE_TEST_SUITE_P(Drags, OutlineTest,
                         ::testing::Values(TDragCase{100, 100, 300, 0},   // right and down
                                           TDragCase{300, 300, 100, 0},   // left and up
                                           TDragCase{10, 390, 399, 0},    // clamped at the bottom
                                           TDragCase{200, 200, 999, 0},   // clamped at the right
                                           TDragCase{500, 100, 420, 0},   // Julia pane, left
                                           TDragCase{420, 10, 999, 0}));  // Julia pane, clamped

}  // namespace

// The mouse messages routed through the view's response table to the model, the outline on the
// window, the popup and its commands, the invalidations.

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
#include "support/hit_cases.h"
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

class HitRegions : public MouseTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitRegions, OnlyInsideAPaneDoesAnything) {
  const HitCase& c = GetParam();
  BatchAndPaint();
  ASSERT_TRUE(Win.Model().Handshake().PickReady);
  Move(c.x, c.y);
  EXPECT_EQ(!Win.Model().Handshake().PickReady, c.param) << "pick";
  Send(TEventKind::RButtonDown, c.x, c.y);
  EXPECT_EQ(Win.Model().Frozen(), c.param) << "freeze";
  Send(TEventKind::LButtonDown, c.x, c.y);
  EXPECT_EQ(Win.Model().Dragging(), c.param || c.julia) << "drag";
  if (Win.Model().Dragging()) {
    EXPECT_EQ(Win.Model().Selection().DragPane, c.param ? TPane::Param : TPane::Julia);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Points, HitRegions,
    ::testing::ValuesIn(DefaultLayoutHits));

TEST_F(MouseTest, PickClearsTheJuliaPaneButShowsNothingUntilABatch) {
  BatchAndPaint();
  EXPECT_EQ(SurfaceAt(602, 201), 0x00FF00u);
  Move(300, 100);
  EXPECT_EQ(IndexAt(*Win.Model().Image(), 602, 201), White);
  EXPECT_TRUE(Win.GetUpdateRegion().IsEmpty());
  Win.Invalidate();
  Win.DeliverPaint();  // ParamChanged: nothing drawn
  EXPECT_EQ(SurfaceAt(602, 201), 0x00FF00u);
  BatchAndPaint();
  EXPECT_GT(PlottedPixels(), 1000);
}

TEST_F(MouseTest, MovesWhileNotReadyAreDropped) {
  Move(300, 100);  // at start the first batch has not been painted
  EXPECT_EQ(Win.Model().BRe(), 0);
  BatchAndPaint();
  Move(300, 100);
  EXPECT_EQ(Win.Model().BRe(), 0.5);
  Move(250, 300);  // dropped: no batch since the pick
  EXPECT_EQ(Win.Model().BRe(), 0.5);
  Win.RunBatch();  // the first batch for the new b is painted at once: the next move picks
  Move(250, 300);
  EXPECT_EQ(Win.Model().BRe(), 0.25);
}

TEST_F(MouseTest, NoBatchWhileDragging) {
  TApp app;
  TAppTestSeam::SetView(app, Win);
  Send(TEventKind::LButtonDown, 600, 200);
  const uint64_t state = DigitGenerator().GetState();
  // Nothing can change while the selection is dragged: the loop may wait for input.
  EXPECT_FALSE(app.IdleAction(0));
  EXPECT_EQ(DigitGenerator().GetState(), state);
  EXPECT_FALSE(Win.Model().Handshake().BatchDone);
  AnswerPopup(-1);
  Send(TEventKind::LButtonUp, 600, 200);
  EXPECT_TRUE(app.IdleAction(0));
  EXPECT_NE(DigitGenerator().GetState(), state);
}

TEST_F(MouseTest, ReleaseWithoutDragAndSecondPressAreIgnored) {
  Win.DeliverPaint();
  Send(TEventKind::LButtonUp, 100, 100);  // no drag: nothing, not even a repaint
  EXPECT_FALSE(Win.Model().Handshake().FullRepaint);
  EXPECT_TRUE(Win.GetUpdateRegion().IsEmpty());
  Send(TEventKind::LButtonDown, 100, 100);
  Send(TEventKind::LButtonDown, 600, 100);  // ignored during a drag
  EXPECT_EQ(Win.Model().Selection().DragPane, TPane::Param);
  EXPECT_EQ(Win.Model().Selection().DragX0, 100);
}

TEST_F(MouseTest, PopupOnlyAfterMoreThanFivePixels) {
  for (int width : {5, -5, 6, -6}) {
    SCOPED_TRACE(width);
    PopupItems.clear();
    Drag(600, 200, 600 + width, -1);
    EXPECT_EQ(PopupItems.empty(), std::abs(width) <= 5);
    EXPECT_FALSE(Win.Model().Dragging());
    EXPECT_TRUE(Win.Model().Handshake().FullRepaint);
    EXPECT_EQ(Win.GetUpdateRegion().Bounds(), Win.GetClientRect());
    Win.DeliverPaint();
  }
  const std::vector<std::string> items{"Zoom", "UnZoom", "Cancel"};
  EXPECT_EQ(PopupItems, items);
  EXPECT_EQ(PopupAt, Widget()->mapToGlobal(QPoint(594, 200)));
}

TEST_F(MouseTest, CancelOrDismissChangesNothing) {
  for (int item : {2, -1}) {
    const double xMin = Win.Model().JuliaView().XMin, b = Win.Model().BRe(),
                 z = Win.Model().Orbit().ZRe;
    Drag(500, 100, 600, item);
    EXPECT_EQ(Win.Model().JuliaView().XMin, xMin);
    EXPECT_EQ(Win.Model().BRe(), b);
    EXPECT_EQ(Win.Model().Orbit().ZRe, z);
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
  Win.Model().RequestFullRepaint();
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
  Win.Model().RequestFullRepaint();
  Win.Model().TakeDamage();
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
  Win.Model().RequestFullRepaint();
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

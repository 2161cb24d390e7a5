// The popup's Zoom command reaches the view after the release, through the layer.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <vector>

#include "view_fixture.h"

namespace {

class ZoomThroughPopup : public ViewTest {};

TEST_F(ZoomThroughPopup, ChosenCommandArrivesAfterTheRelease) {
  Win.DeliverPaint();
  Win.Dispatch(TEvent{TEventKind::LButtonDown, 0, TPoint{502, 51}});
  Win.Dispatch(TEvent{TEventKind::MouseMove, 0, TPoint{602, 300}});
  // Queued before the release because no popup exists yet; the callback needs an event loop
  // running while the menu is open. A failed ASSERT_NE leaves only the lambda, so the checks below
  // still run.
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    menu->setActiveAction(menu->actions()[0]);  // "Zoom"
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(menu, &enter);
  });
  Win.Dispatch(TEvent{TEventKind::LButtonUp, 0, TPoint{602, 300}});
  EXPECT_EQ(Win.Model().JuliaView().XMin, -2);  // not yet: the command is queued
  // Delivers the queued command, without which XMin would stay at -2.
  QCoreApplication::processEvents();
  // The drag's columns 502 and 602 become the edges -1 and 0, so 100 pixels span a width of 1.
  EXPECT_NEAR(Win.Model().JuliaView().XMin, -1.0, 1e-12);
  EXPECT_NEAR(Win.Model().JuliaView().XMax, 0.0, 1e-12);
}

}  // namespace

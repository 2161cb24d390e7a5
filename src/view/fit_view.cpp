/*
 * Compares the two aspects by cross products, then keeps one axis and derives the other; the
 * corners may come in any order.
 */
#include "view/fit_view.h"

#include <cmath>

void FitView(double& xMin, double& yMax, double& xMax, double& yMin, double width, double height,
             double x1, double y1, double x2, double y2) {
  const double a = std::fabs(y1 - y2) * width;
  const double b = std::fabs(x2 - x1) * height;
  if (a >= b) {
    // The vertical extent decides; equality comes here.
    const double cx = (x1 + x2) * 0.5;
    // A unit square in a 200 x 100 pane gives hx = 0.5 * 200 / 100 = 1, so x 0..1 becomes
    // -0.5..1.5.
    const double hx = std::fabs(y1 - y2) * 0.5 * width / height;
    xMin = cx - hx;
    xMax = cx + hx;
    if (y2 < y1) {
      yMin = y2;
      yMax = y1;
    } else {
      yMin = y1;
      yMax = y2;
    }
  } else {
    const double cy = (y1 + y2) * 0.5;
    const double hy = std::fabs(x2 - x1) * 0.5 * height / width;
    yMin = cy - hy;
    yMax = cy + hy;
    if (x1 < x2) {
      xMin = x1;
      xMax = x2;
    } else {
      xMin = x2;
      xMax = x1;
    }
  }
}

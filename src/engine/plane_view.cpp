#include "engine/plane_view.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// The position of a finite double among all finite doubles, in order: the next double up
// has the next position, and both zeros have position 0.
int64_t OrderedPosition(double v) {
  const int64_t bits = std::bit_cast<int64_t>(v);
  return bits < 0 ? -(bits & INT64_MAX) : bits;
}

// How many doubles lie from a (included) to b (left out), in either order; a and b finite.
uint64_t DoublesBetween(double a, double b) {
  const int64_t p = OrderedPosition(a), q = OrderedPosition(b);
  // The positions lie within 2^63 of 0, so their distance fits 64 unsigned bits.
  return p < q ? uint64_t(q) - uint64_t(p) : uint64_t(p) - uint64_t(q);
}

// range * times / over, the product first as always where it is finite, so that its rounding
// stays the same; else the quotient first, which is finite whenever the result is.
double Scaled(double range, double times, double over) {
  const double product = range * times;
  return std::isfinite(product) ? product / over : range / over * times;
}

// The middle of a and b, halved first where their sum would pass the largest double.
double Middle(double a, double b) {
  const double sum = a + b;
  return std::isfinite(sum) ? sum * 0.5 : a * 0.5 + b * 0.5;
}

}  // namespace

TPlaneView FitView(TPaneSize pane, double x1, double y1, double x2, double y2) {
  const double width = pane.Width, height = pane.Height;
  const double dy = std::fabs(y1 - y2), dx = std::fabs(x2 - x1);
  const double a = dy * width;
  const double b = dx * height;
  // Where both products pass the largest double, the units per pixel are compared instead.
  const bool verticalDecides = std::isinf(a) && std::isinf(b) ? dy / height >= dx / width : a >= b;
  TPlaneView v;
  if (verticalDecides) {
    // The vertical extent decides; equality comes here.
    const double cx = Middle(x1, x2);
    const double hx = Scaled(dy * 0.5, width, height);
    v.XMin = cx - hx;
    v.XMax = cx + hx;
    v.YMin = y2 < y1 ? y2 : y1;
    v.YMax = y2 < y1 ? y1 : y2;
  } else {
    const double cy = Middle(y1, y2);
    const double hy = Scaled(dx * 0.5, height, width);
    v.YMin = cy - hy;
    v.YMax = cy + hy;
    v.XMin = x1 < x2 ? x1 : x2;
    v.XMax = x1 < x2 ? x2 : x1;
  }
  return v;
}

TPlaneView SquareView(const TPlaneView& view, TPaneSize pane) {
  TPlaneView v = FitView(pane, view.XMin, view.YMax, view.XMax, view.YMin);
  if (view.XMin > view.XMax) std::swap(v.XMin, v.XMax);
  if (view.YMin > view.YMax) std::swap(v.YMin, v.YMax);
  return v;
}

TPlaneView ZoomView(const TPlaneView& view, TPaneSize pane, const TPaneSelection& s) {
  const double XMin = view.XMin, XMax = view.XMax, YMax = view.YMax, YMin = view.YMin;
  const double W = pane.Width, H = pane.Height;
  TPlaneView z;
  z.XMin = (XMax - XMin) / W * s.c0 + XMin;
  z.YMax = (YMin - YMax) / H * s.r0 + YMax;
  z.XMax = (XMax - XMin) / W * s.c1 + XMin;
  // The height follows from the width, not from the outline's corner.
  z.YMin = z.YMax - (z.XMax - z.XMin) / W * H;
  return z;
}

TPlaneView UnZoomView(const TPlaneView& view, TPaneSize pane, const TPaneSelection& s) {
  const double XMin = view.XMin, XMax = view.XMax, YMax = view.YMax, YMin = view.YMin;
  const double W = pane.Width, H = pane.Height;
  const double c0 = s.c0, c1 = s.c1, r0 = s.r0;
  // The row of the selection's far edge as the aspect ratio gives it.
  const double r1 = (c1 - c0) * H / W + r0;
  TPlaneView u;
  u.XMin = (c1 * XMin - c0 * XMax) / (c1 - c0);
  u.XMax = u.XMin + (XMax - XMin) * W / (c1 - c0);
  u.YMax = (r1 * YMax - r0 * YMin) / (r1 - r0);
  u.YMin = u.YMax - (u.XMax - u.XMin) / W * H;
  return u;
}

TPlaneView WheelZoomView(const TPlaneView& view, TPaneSize pane, double x, double y,
                         double factor) {
  const TPlanePoint p = PickPoint(view, pane, x, y);
  const double fx = x / pane.Width, fy = y / pane.Height;
  const double width = (view.XMax - view.XMin) / factor;
  const double height = (view.YMin - view.YMax) / factor;
  // Each bound from the fixed point, so that the point keeps its pane position.
  return TPlaneView{.XMin = p.Re - fx * width,
                    .XMax = p.Re + (1 - fx) * width,
                    .YMax = p.Im - fy * height,
                    .YMin = p.Im + (1 - fy) * height};
}

TRangeFault RangeFault(double from, double to, double pixels) {
  if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(to - from))
    return TRangeFault::TooLarge;
  if (double(DoublesBetween(from, to)) < pixels || !std::isfinite(pixels / (to - from)))
    return TRangeFault::TooSmall;
  return TRangeFault::None;
}

bool IsUsableRange(double from, double to, double pixels) {
  return RangeFault(from, to, pixels) == TRangeFault::None;
}

bool IsUsableView(const TPlaneView& view, TPaneSize pane) {
  return IsUsableRange(view.XMin, view.XMax, pane.Width) &&
         IsUsableRange(view.YMax, view.YMin, pane.Height);
}

double ScaleX(const TPlaneView& view, TPaneSize pane) {
  return pane.Width / (view.XMax - view.XMin);
}

double ScaleY(const TPlaneView& view, TPaneSize pane) {
  return pane.Height / (view.YMax - view.YMin);
}

TPlanePoint PickPoint(const TPlaneView& view, TPaneSize pane, double x, double y) {
  return TPlanePoint{view.XMin + (x / pane.Width) * (view.XMax - view.XMin),
                     view.YMax + (y / pane.Height) * (view.YMin - view.YMax)};
}

TPlanePoint PanePosition(const TPlaneView& view, TPaneSize pane, double u, double v) {
  // The division first, then the multiplication.
  return TPlanePoint{(u - view.XMin) / (view.XMax - view.XMin) * pane.Width,
                     (v - view.YMax) / (view.YMin - view.YMax) * pane.Height};
}

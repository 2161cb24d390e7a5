#include "view/win.h"

// The pane of the last drag with its bounds, size and the selection's offsets in it.
struct TWin::TSelection {
  double* XMin;
  double* XMax;
  double* YMax;
  double* YMin;
  double W, H;
  double c0, c1, r0;
};

bool TWin::GetSelection(TSelection& s) {
  if (DragPane == 0) {
    s = {&ParamXMin,         &ParamXMax,         &ParamYMax,
         &ParamYMin,         double(ParamWidth), double(ParamHeight),
         double(DragX0 - 1), double(DragX1 - 1), double(DragY0 - 1)};
    return true;
  }
  if (DragPane == 1) {
    s = {&JuliaXMin,
         &JuliaXMax,
         &JuliaYMax,
         &JuliaYMin,
         double(JuliaWidth),
         double(JuliaHeight),
         double(DragX0 - 2) - ParamWidth,
         double(DragX1 - 2) - ParamWidth,
         double(DragY0 - 1)};
    return true;
  }
  return false;
}

void TWin::SetJuliaScales() {
  JuliaScaleX = JuliaWidth / (JuliaXMax - JuliaXMin);
  JuliaScaleY = JuliaHeight / (JuliaYMax - JuliaYMin);
}

void TWin::CmZoom() {
  TSelection s;
  if (!GetSelection(s)) return;
  const double XMin = *s.XMin, XMax = *s.XMax, YMax = *s.YMax, YMin = *s.YMin;
  const double xMin = (XMax - XMin) / s.W * s.c0 + XMin;
  const double yMax = (YMin - YMax) / s.H * s.r0 + YMax;
  const double xMax = (XMax - XMin) / s.W * s.c1 + XMin;
  // The height follows from the width, not from the outline's corner.
  const double yMin = yMax - (xMax - xMin) / s.W * s.H;
  *s.XMin = xMin;
  *s.YMax = yMax;
  *s.XMax = xMax;
  *s.YMin = yMin;
  if (DragPane == 0) {
    Rebuild();
  } else {
    SetJuliaScales();
    ClearJuliaPane();
  }
}

void TWin::CmUnZoom() {
  TSelection s;
  if (!GetSelection(s)) return;
  const double XMin = *s.XMin, XMax = *s.XMax, YMax = *s.YMax, YMin = *s.YMin;
  const double c0 = s.c0, c1 = s.c1, r0 = s.r0;
  const double r1 = (c1 - c0) * s.H / s.W + r0;
  const double xMin = (c1 * XMin - c0 * XMax) / (c1 - c0);
  const double xMax = xMin + (XMax - XMin) * s.W / (c1 - c0);
  const double yMax = (r1 * YMax - r0 * YMin) / (r1 - r0);
  const double yMin = yMax - (xMax - xMin) / s.W * s.H;
  *s.XMin = xMin;
  *s.YMax = yMax;
  *s.XMax = xMax;
  *s.YMin = yMin;
  if (DragPane == 0) {
    Rebuild();
  } else {
    ClearJuliaPane();
    SetJuliaScales();
  }
}

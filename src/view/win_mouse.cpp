#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/client_dc.h"
#include "platform/popup_menu.h"
#include "view/orbit.h"
#include "view/win.h"

bool TWin::InParamPane(const TPoint& p) const {
  return 0 < p.x && p.x < ParamWidth + 1 && 0 < p.y && p.y < ParamHeight + 1;
}

bool TWin::InJuliaPane(const TPoint& p) const {
  return ParamWidth + 1 < p.x && p.x < ParamWidth + JuliaWidth + 2 && 0 < p.y &&
         p.y < JuliaHeight + 1;
}

void TWin::ClearJuliaPane() {
  if (Image) Image->Dc.PatBlt(ParamWidth + 2, 1, JuliaWidth, JuliaHeight, TRasterOp::Whiteness);
}

void TWin::PickParameter(int x, int y) {
  ClearJuliaPane();
  // The column and row themselves are the offsets, not x - 1 and y - 1.
  BRe = ParamXMin + (double(x) / ParamWidth) * (ParamXMax - ParamXMin);
  BIm = ParamYMax + (double(y) / ParamHeight) * (ParamYMin - ParamYMax);
  // On or outside the unit circle b becomes 0; so does a b that is not a number, which
  // only a view of a degenerate zoom can give.
  if (!(BRe * BRe + BIm * BIm < 1)) {
    BRe = 0;
    BIm = 0;
  }
  std::snprintf(StatusText.get(), StatusTextSize, "Re(b)=% 10f , Im(b)=% 10f", BRe, BIm);
  ResetOrbit(ZRe, ZIm);
  ParamChanged = true;
  PickReady = false;
  BatchDone = false;
}

void TWin::DrawSelectionOn(TDC& dc) {
  dc.SelectObject(TPen(TColor(0x01000000u), 1, TPenStyle::Dot));
  dc.SetROP2(TMix::XorPen);
  dc.MoveToEx(DragX0, DragY0);
  dc.LineTo(DragX1, DragY0);
  dc.LineTo(DragX1, DragY1);
  dc.LineTo(DragX0, DragY1);
  dc.LineTo(DragX0, DragY0);
}

void TWin::DrawSelection() {
  TClientDC dc(*this);
  DrawSelectionOn(dc);
}

void TWin::EvLButtonDown(unsigned, const TPoint& point) {
  if (Dragging) return;
  int pane;
  if (InParamPane(point))
    pane = 0;
  else if (InJuliaPane(point))
    pane = 1;
  else
    return;
  Dragging = true;
  DragPane = pane;
  DragX0 = DragX1 = point.x;
  DragY0 = DragY1 = point.y;
  SetCapture();
}

void TWin::EvRButtonDown(unsigned, const TPoint& point) {
  if (!InParamPane(point)) return;
  Frozen = !Frozen;
  if (!Frozen) PickParameter(point.x, point.y);
}

void TWin::EvMouseMove(unsigned, const TPoint& point) {
  if (!Dragging) {
    if (!Frozen && InParamPane(point) && PickReady) PickParameter(point.x, point.y);
    return;
  }
  int W, H, minX, maxX;
  if (DragPane == 0) {
    W = ParamWidth;
    H = ParamHeight;
    minX = 1;
    maxX = ParamWidth + 1;  // the parameter pane admits its right frame column
  } else if (DragPane == 1) {
    W = JuliaWidth;
    H = JuliaHeight;
    minX = ParamWidth + 2;
    maxX = ParamWidth + JuliaWidth + 1;
  } else {
    return;
  }
  DrawSelection();
  DragX1 = std::max(std::min(point.x, maxX), minX);
  // The row follows from the column at the pane's aspect ratio; the mouse's y plays no part.
  const double row = std::floor(double(DragX1 - DragX0) * H / W + DragY0);
  DragY1 = int(std::max(std::min(row, double(H + 1)), 1.0));
  DrawSelection();
}

void TWin::EvLButtonUp(unsigned, const TPoint& point) {
  if (!Dragging) return;
  Dragging = false;
  if (std::abs(DragX1 - DragX0) > 5) {
    TPopupMenu menu;
    menu.AppendMenu(40, "Zoom");
    menu.AppendMenu(50, "UnZoom");
    menu.AppendMenu(60, "Cancel");
    menu.TrackPopupMenu(0, ClientToScreen(point), *this);
  }
  // The full repaint copies the whole image over the outline.
  FullRepaint = true;
  Invalidate(false);
  ReleaseCapture();
}

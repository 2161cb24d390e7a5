#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/orbit.h"
#include "platform/client_dc.h"
#include "platform/popup_menu.h"
#include "view/win.h"

void TWin::ClearJuliaPane() {
  const TRect pane = Layout.JuliaPane();
  if (Image)
    Image->Dc.PatBlt(pane.left, pane.top, pane.Width(), pane.Height(), TRasterOp::Whiteness);
}

void TWin::PickParameter(int x, int y) {
  ClearJuliaPane();
  // The column and row themselves are the offsets, not x - 1 and y - 1.
  const TPlanePoint b = PickPoint(ParamView, Layout.ParamSize(), x, y);
  BRe = b.Re;
  BIm = b.Im;
  // On or outside the unit circle b becomes 0; so does a b that is not a number, which
  // only a view of a degenerate zoom can give.
  if (!(BRe * BRe + BIm * BIm < 1)) {
    BRe = 0;
    BIm = 0;
  }
  std::snprintf(StatusText.get(), StatusTextSize, "Re(b)=% 10f , Im(b)=% 10f", BRe, BIm);
  ResetOrbit(Orbit.ZRe, Orbit.ZIm);
  Handshake.Pick();
}

void TWin::DrawSelectionOn(TDC& dc) {
  dc.SelectObject(TPen(TColor::PaletteIndex(SystemIndex::Black), 1, TPenStyle::Dot));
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

void TWin::EvLButtonDown(const TPoint& point) {
  if (Dragging) return;
  int pane;
  if (Layout.ParamPane().Contains(point))
    pane = 0;
  else if (Layout.JuliaPane().Contains(point))
    pane = 1;
  else
    return;
  Dragging = true;
  DragPane = pane;
  DragX0 = DragX1 = point.x;
  DragY0 = DragY1 = point.y;
  SetCapture();
}

void TWin::EvRButtonDown(const TPoint& point) {
  if (!Layout.ParamPane().Contains(point)) return;
  Frozen = !Frozen;
  if (!Frozen) PickParameter(point.x, point.y);
}

void TWin::EvMouseMove(const TPoint& point) {
  if (!Dragging) {
    if (!Frozen && Layout.ParamPane().Contains(point) && Handshake.PickReady)
      PickParameter(point.x, point.y);
    return;
  }
  if (DragPane != 0 && DragPane != 1) return;
  const TPaneSize size = DragPaneSize();
  DrawSelection();
  DragX1 = std::max(std::min(point.x, Layout.DragMaxX(DragPane)), Layout.DragMinX(DragPane));
  // The row follows from the column at the pane's aspect ratio; the mouse's y plays no part.
  const double row = std::floor(double(DragX1 - DragX0) * size.Height / size.Width + DragY0);
  DragY1 = int(std::max(std::min(row, size.Height + 1), 1.0));
  DrawSelection();
}

void TWin::EvLButtonUp(const TPoint& point) {
  if (!Dragging) return;
  Dragging = false;
  if (std::abs(DragX1 - DragX0) > 5) {
    TPopupMenu menu;
    menu.AppendMenu(40, "Zoom");
    menu.AppendMenu(50, "UnZoom");
    menu.AppendMenu(60, "Cancel");
    menu.TrackPopupMenu(ClientToScreen(point), *this);
  }
  // The full repaint copies the whole image over the outline.
  Handshake.RequestFullRepaint();
  Invalidate();
  ReleaseCapture();
}

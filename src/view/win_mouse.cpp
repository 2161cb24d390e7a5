#include "platform/client_dc.h"
#include "platform/color.h"
#include "platform/pen.h"
#include "platform/popup_menu.h"
#include "view/command_ids.h"
#include "view/win.h"

void TWin::DrawSelectionOn(TDC& dc) const {
  const TSelection& s = Model().Selection();
  dc.SelectObject(TPen(TColor::PaletteIndex(SystemIndex::Black), 1, TPenStyle::Dot));
  dc.SetROP2(TMix::XorPen);
  dc.MoveToEx(s.DragX0, s.DragY0);
  dc.LineTo(s.DragX1, s.DragY0);
  dc.LineTo(s.DragX1, s.DragY1);
  dc.LineTo(s.DragX0, s.DragY1);
  dc.LineTo(s.DragX0, s.DragY0);
}

void TWin::DrawSelection() {
  TClientDC dc(*this);
  DrawSelectionOn(dc);
}

void TWin::EvLButtonDown(const TPoint& point) {
  if (Model().BeginSelection(point)) SetCapture();
}

void TWin::EvRButtonDown(const TPoint& point) {
  Model().ToggleFreeze(point);
  Refresh();
}

// During a drag the outline moves on the window itself: the old one is drawn again, which
// removes it, and the new one drawn. No batch runs meanwhile, so nothing else paints there.
void TWin::EvMouseMove(const TPoint& point) {
  if (!Model().Dragging()) {
    Model().MovePointer(point);
    Refresh();
    return;
  }
  DrawSelection();
  Model().MoveSelection(point);
  DrawSelection();
}

void TWin::EvLButtonUp(const TPoint& point) {
  if (!Model().Dragging()) return;
  if (Model().EndSelection()) {
    TPopupMenu menu;
    menu.AppendMenu(CM_ZOOM, "Zoom");
    menu.AppendMenu(CM_UNZOOM, "UnZoom");
    menu.AppendMenu(CM_CANCEL, "Cancel");
    menu.TrackPopupMenu(ClientToScreen(point), *this);
  }
  // The full repaint the model asked for copies the whole image over the outline.
  Refresh();
  ReleaseCapture();
}

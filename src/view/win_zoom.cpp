#include "view/win.h"

TPlaneView* TWin::DragView() {
  if (DragPane == 0) return &ParamView;
  if (DragPane == 1) return &JuliaView;
  return nullptr;
}

TPaneSize TWin::DragPaneSize() const {
  return DragPane == 0 ? Layout.ParamSize() : Layout.JuliaSize();
}

void TWin::CmZoom() {
  if (TPlaneView* view = DragView()) SetDragView(ZoomView(*view, DragPaneSize(), DragSelection()));
}

void TWin::CmUnZoom() {
  if (TPlaneView* view = DragView())
    SetDragView(UnZoomView(*view, DragPaneSize(), DragSelection()));
}

TPaneSelection TWin::DragSelection() const {
  return Layout.SelectionOffsets(DragPane, DragX0, DragY0, DragX1);
}

// A new parameter view rebuilds the whole image; a new Julia view clears that pane, whose
// points the following batches plot with the new scales. A view the pane cannot show (its
// columns or rows would no longer pick points of their own) is refused: the view, the image
// and the flags stay as they are.
void TWin::SetDragView(const TPlaneView& view) {
  if (!IsUsableView(view, DragPaneSize())) return;
  *DragView() = view;
  if (DragPane == 0) {
    Rebuild();
  } else {
    SetJuliaScales();
    ClearJuliaPane();
  }
}

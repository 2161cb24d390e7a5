#include "view/win.h"

#include "platform/dc.h"
#include "view/command_ids.h"

const TResponseTable<TWin> TWin::ResponseTable = {
    TResponseTable<TWin>::CommandWithId(CM_QUIT, &TWin::CmMenu),
    TResponseTable<TWin>::CommandWithId(CM_PARAMETERS, &TWin::CmMenu),
    TResponseTable<TWin>::CommandWithId(CM_ABOUT, &TWin::CmMenu),
    TResponseTable<TWin>::Command(CM_LOCUS, &TWin::CmLocus),
    TResponseTable<TWin>::Command(CM_EXACT, &TWin::CmExact),
    TResponseTable<TWin>::Mouse(TEventKind::LButtonDown, &TWin::EvLButtonDown),
    TResponseTable<TWin>::Mouse(TEventKind::RButtonDown, &TWin::EvRButtonDown),
    TResponseTable<TWin>::Mouse(TEventKind::LButtonUp, &TWin::EvLButtonUp),
    TResponseTable<TWin>::Mouse(TEventKind::MouseMove, &TWin::EvMouseMove),
    TResponseTable<TWin>::Command(CM_ZOOM, &TWin::CmZoom),
    TResponseTable<TWin>::Command(CM_UNZOOM, &TWin::CmUnZoom),
    TResponseTable<TWin>::Command(CM_OPEN_PICTURE, &TWin::CmOpenPicture),
    TResponseTable<TWin>::Command(CM_SAVE_PICTURE, &TWin::CmSavePicture),
    TResponseTable<TWin>::Command(CM_RENDER_PICTURE, &TWin::CmRenderPicture),
    TResponseTable<TWin>::MouseWheel(&TWin::EvMouseWheel),
    TResponseTable<TWin>::Command(CM_BACK, &TWin::CmBack),
    TResponseTable<TWin>::Command(CM_FORWARD, &TWin::CmForward),
    TResponseTable<TWin>::Command(CM_RESET_VIEWS, &TWin::CmResetViews),
    TResponseTable<TWin>::Command(CM_GO_TO, &TWin::CmGoTo),
    TResponseTable<TWin>::Command(CM_COPY_POSITION, &TWin::CmCopyPosition),
};

bool TWin::Dispatch(const TEvent& ev) {
  return ResponseTable.Dispatch(*this, ev) || TWindow::Dispatch(ev);
}

TWin::TWin() : TWin(std::make_unique<TExplorer>()) {}

// The model has built its first image; its failure is reported now (the window does not exist
// yet, so the box is task-modal).
TWin::TWin(std::unique_ptr<TExplorer> model)
    : TWindow(nullptr, nullptr), Fields{.Model = std::move(model)} {
  Refresh();
}

TWin::~TWin() = default;

void TWin::Refresh() {
  if (Model().TakeImageError()) MessageBox("Error in creating Image", nullptr, MB_OK);
  const TDamage damage = Model().TakeDamage();
  if (damage.IsWhole()) {
    Invalidate();
  } else {
    for (int i = 0; i < damage.RectCount(); ++i) InvalidateRect(damage.RectAt(i));
  }
  if (damage.IsUrgent()) UpdateWindow();
}

void TWin::RunBatch() {
  Model().RunBatch();
  Refresh();
}

bool TWin::IdleWork() {
  const bool more = Model().IdleStep();
  Refresh();
  return more;
}

TParamValues TWin::GetParameters() const {
  return Model().GetParameters();
}

void TWin::SetParameters(const TParamValues& values) {
  Model().SetParameters(values);
  Refresh();
}

void TWin::Paint(TDC& dc) {
  if (!Model().PaintDraws()) return;
  const SimpleDIB& image = *Model().Image();

  dc.SelectObject(*image.Palette);
  dc.RealizePalette();
  const int Wi = image.GetInfo().Header.Width;
  const int Hi = image.GetInfo().Header.Height;
  dc.SetDIBitsToDevice(TRect(0, 0, Wi, Hi), TPoint{0, 0}, 0, Hi, image.GetBits(), image.GetInfo(),
                       image.Usage());
  // The rest of the client area, the status line's rectangle with it, is white under the text:
  // neither an older text nor the picture of a larger image stays there.
  const TRect client = GetClientRect();
  if (client.right > Wi) dc.PatBlt(Wi, 0, client.right - Wi, client.bottom, TRasterOp::Whiteness);
  if (client.bottom > Hi) dc.PatBlt(0, Hi, Wi, client.bottom - Hi, TRasterOp::Whiteness);
  dc.DrawText(Model().StatusText(), -1, Model().StatusRect(), DT_TOPLEFT);
  // The copy wiped the selection outline where it was painted: it is drawn there again, so
  // that the outline on the screen stays whole and the next XOR drawing still removes it.
  if (Model().Dragging()) DrawSelectionOn(dc);
}

void TWin::Painted() {
  Model().PaintDelivered();
}

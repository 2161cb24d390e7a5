// The commands that change the views besides the selection popup: the history of views (Back,
// Forward, Reset views), Go to and the mouse wheel; and Copy position, which hands the view
// to quindel-render. A change the model refuses (a view the pane cannot show) beeps.

#include <cstdlib>

#include "dialog/go_to_dialog.h"
#include "model/render_command.h"
#include "platform/clipboard.h"
#include "platform/frame_window.h"
#include "platform/message_beep.h"
#include "view/command_ids.h"
#include "view/win.h"

namespace {

// Copy position's picture: this many times the Julia pane's size on each side, so that the
// render shows detail the pane cannot.
constexpr int CopiedPictureScale = 4;
constexpr const char* CopiedPictureName = "quindel.png";

}  // namespace

void TWin::Refused() {
  MessageBeep();
}

void TWin::SetupWindow() {
  TWindow::SetupWindow();
  UpdateHistoryItems();
}

void TWin::UpdateHistoryItems() {
  auto* frame = dynamic_cast<TFrameWindow*>(GetParent());
  if (!frame) return;
  frame->EnableMenuItem(CM_BACK, Explorer->History().CanGoBack());
  frame->EnableMenuItem(CM_FORWARD, Explorer->History().CanGoForward());
}

void TWin::CmBack() {
  if (Explorer->History().CanGoBack() && !Explorer->Back()) Refused();
  UpdateHistoryItems();
  Refresh();
}

void TWin::CmForward() {
  if (Explorer->History().CanGoForward() && !Explorer->Forward()) Refused();
  UpdateHistoryItems();
  Refresh();
}

void TWin::CmResetViews() {
  if (!Explorer->ResetViews()) Refused();
  UpdateHistoryItems();
  Refresh();
}

void TWin::CmGoTo() {
  // A new dialog for every opening, as for the parameters.
  auto dialog = std::make_unique<TGoToDialog>(
      this, GoToTexts(Explorer->BRe(), Explorer->BIm(), Explorer->JuliaView()),
      Explorer->Layout().JuliaSize());
  if (dialog->Execute() == IDOK && dialog->Target() && !Explorer->GoTo(*dialog->Target()))
    Refused();
  UpdateHistoryItems();
  Refresh();
}

// One notch at a time: each is a step of the history, and a refused one ends the turn.
void TWin::EvMouseWheel(int zDelta, const TPoint& point) {
  const bool in = zDelta > 0;
  for (int notch = std::abs(zDelta) / WHEEL_DELTA; notch > 0; --notch) {
    if (!Explorer->WheelZoom(point, in)) {
      Refused();
      break;
    }
  }
  UpdateHistoryItems();
  Refresh();
}

void TWin::CmCopyPosition() {
  TRenderLineRequest request;
  request.BRe = Explorer->BRe();
  request.BIm = Explorer->BIm();
  request.View = Explorer->JuliaView();
  request.Width = CopiedPictureScale * Explorer->Layout().JuliaWidth;
  request.Height = CopiedPictureScale * Explorer->Layout().JuliaHeight;
  request.Style = Explorer->ColorMode() ? TAttractorStyle::Halves : TAttractorStyle::Plain;
  request.Output = CopiedPictureName;
  SetClipboardText(RenderCommandLine(request));
}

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
  frame->EnableMenuItem(CM_BACK, Model().History().CanGoBack());
  frame->EnableMenuItem(CM_FORWARD, Model().History().CanGoForward());
}

void TWin::CmBack() {
  if (Model().History().CanGoBack() && !Model().Back()) Refused();
  UpdateHistoryItems();
  Refresh();
}

void TWin::CmForward() {
  if (Model().History().CanGoForward() && !Model().Forward()) Refused();
  UpdateHistoryItems();
  Refresh();
}

void TWin::CmResetViews() {
  if (!Model().ResetViews()) Refused();
  UpdateHistoryItems();
  Refresh();
}

void TWin::CmGoTo() {
  // A new dialog for every opening, as for the parameters.
  auto dialog = std::make_unique<TGoToDialog>(
      this, GoToTexts(Model().BRe(), Model().BIm(), Model().JuliaView()),
      Model().Layout().JuliaSize());
  if (dialog->Execute() == IDOK && dialog->Target() && !Model().GoTo(*dialog->Target())) Refused();
  UpdateHistoryItems();
  Refresh();
}

// One notch at a time: each is a step of the history, and a refused one ends the turn.
void TWin::EvMouseWheel(int zDelta, const TPoint& point) {
  const bool in = zDelta > 0;
  for (int notch = std::abs(zDelta) / WHEEL_DELTA; notch > 0; --notch) {
    if (!Model().WheelZoom(point, in)) {
      Refused();
      break;
    }
  }
  UpdateHistoryItems();
  Refresh();
}

void TWin::CmCopyPosition() {
  SetClipboardText(RenderCommandLine(Model().JuliaPicture(), CopiedPictureName));
}

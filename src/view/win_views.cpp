// The commands that change the views besides the selection popup: the history of views (Back,
// Forward, Reset views), Go to and the mouse wheel; and Copy position, which hands the view
// to quindel-render. A change the model refuses (a view the pane cannot show) beeps.

#include <cstdlib>

#include "dialog/go_to_dialog.h"
#include "model/render_command.h"
#include "platform/clipboard.h"
#include "platform/message_beep.h"
#include "view/command_ids.h"
#include "view/win.h"

namespace {

constexpr const char* CopiedPictureName = "quindel.png";

}  // namespace

void TWin::Refused() {
  MessageBeep();
}

void TWin::SetMenuFrame(TFrameWindow& frame) {
  MenuFrame = &frame;
  UpdateMenuItems();
}

void TWin::UpdateMenuItems() {
  if (!MenuFrame) return;
  MenuFrame->EnableMenuItem(CM_BACK, Model().History().CanGoBack());
  MenuFrame->EnableMenuItem(CM_FORWARD, Model().History().CanGoForward());
  MenuFrame->CheckMenuItem(CM_LOCUS, Model().LocusShown());
  MenuFrame->CheckMenuItem(CM_EXACT, Model().ExactShown());
  MenuFrame->EnableMenuItem(CM_RENDER_PICTURE, Job == nullptr);
}

void TWin::ShowViewChange(bool shown) {
  if (!shown) Refused();
  UpdateMenuItems();
  Refresh();
}

// Back or Forward with no step there is no refusal: the item is greyed, and its key does
// nothing.
void TWin::CmBack() {
  ShowViewChange(!Model().History().CanGoBack() || Model().Back());
}

void TWin::CmForward() {
  ShowViewChange(!Model().History().CanGoForward() || Model().Forward());
}

void TWin::CmResetViews() {
  ShowViewChange(Model().ResetViews());
}

void TWin::CmGoTo() {
  // A new dialog for every opening, as for the parameters.
  auto dialog = std::make_unique<TGoToDialog>(this, GoToTexts(Model().JuliaPicture()),
                                              Model().Layout().JuliaSize());
  const bool go = dialog->Execute() == IDOK && dialog->Target();
  ShowViewChange(!go || Model().GoTo(*dialog->Target()));
}

// One notch at a time: each is a step of the history, and a refused one ends the turn.
void TWin::EvMouseWheel(int zDelta, const TPoint& point) {
  const bool in = zDelta > 0;
  bool shown = true;
  for (int notch = std::abs(zDelta) / WHEEL_DELTA; notch > 0 && shown; --notch)
    shown = Model().WheelZoom(point, in);
  ShowViewChange(shown);
}

void TWin::CmCopyPosition() {
  SetClipboardText(RenderCommandLine(Model().JuliaPicture(), CopiedPictureName));
}

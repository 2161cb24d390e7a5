#include <memory>

#include "dialog/param_dialog.h"
#include "view/command_ids.h"
#include "view/win.h"

namespace {

constexpr const char* AboutText = "Dessin d'ensembles de Quindel, by the quindel developers";

}  // namespace

void TWin::CmMenu(unsigned id) {
  switch (id) {
    case CM_QUIT:  // the frame closes itself once its client is gone
      CloseWindow(0);
      break;
    case CM_PARAMETERS: {  // a new dialog for every opening; its result is not needed
      auto dialog = std::make_unique<TParamDialog>(this, this);
      dialog->Execute();
      break;
    }
    case CM_ABOUT:
      MessageBox(AboutText, nullptr, MB_OK);
      break;
    default:
      break;
  }
}

// The popup's commands act on the last drag's selection. A zoom of the parameter pane rebuilds
// the image and invalidates the window; one of the Julia pane clears that pane, which the
// repaint the drag's end asked for shows.
void TWin::CmZoom() {
  ShowViewChange(Model().Zoom());
}

void TWin::CmUnZoom() {
  ShowViewChange(Model().UnZoom());
}

void TWin::CmLocus() {
  Model().ShowLocus(!Model().LocusShown());
  UpdateMenuItems();
  Refresh();
}

void TWin::CmExact() {
  Model().ShowExact(!Model().ExactShown());
  UpdateMenuItems();
  Refresh();
}

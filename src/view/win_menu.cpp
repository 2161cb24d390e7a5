#include <memory>

#include "dialog/param_dialog.h"
#include "view/win.h"

namespace {

constexpr const char* AboutText = "Dessin d'ensembles de Quindel, by the quindel developers";

}  // namespace

void TWin::CmMenu(unsigned id) {
  switch (id) {
    case 10:  // File, Quit: the frame closes itself once its client is gone.
      CloseWindow(0);
      break;
    case 20: {  // Parameters: a new dialog for every opening; its result is not needed.
      auto dialog = std::make_unique<TParamDialog>(this, this);
      dialog->Execute();
      break;
    }
    case 30:  // Aide
      MessageBox(AboutText, nullptr, MB_OK);
      break;
    default:
      break;
  }
}

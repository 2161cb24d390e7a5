#include "resources/go_to_box.h"

#include "dialog/go_to_control_ids.h"
#include "dialog/param_control_ids.h"
#include "platform/constants.h"
#include "platform/window_styles.h"
#include "resources/dialog_styles.h"

namespace {

// The dialog's style: a fixed box with a close button.
constexpr uint32_t DialogStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_SETFONT | DS_3DLOOK;

}  // namespace

// "GOTOBOX": b to freeze and the Julia pane's view, in dialog units. Template order is the tab
// order; the labels take no focus.
TDialogTemplate GoToBox() {
  using enum TControlClass;
  using namespace dialog_styles;
  return TDialogTemplate{
      DialogStyle,
      0,
      0,
      0,
      200,
      142,
      "Go to",
      8,
      "MS Sans Serif",
      {
          {ID_LABEL, Static, "Re(b)", 10, 10, 50, 8, Label, 0},
          {ID_GOTO_RE_B, Edit, "", 64, 8, 126, 12, NumberField, 0},
          {ID_LABEL, Static, "Im(b)", 10, 26, 50, 8, Label, 0},
          {ID_GOTO_IM_B, Edit, "", 64, 24, 126, 12, NumberField, 0},
          {ID_LABEL, Static, "XMin", 10, 46, 50, 8, Label, 0},
          {ID_GOTO_XMIN, Edit, "", 64, 44, 126, 12, NumberField, 0},
          {ID_LABEL, Static, "XMax", 10, 62, 50, 8, Label, 0},
          {ID_GOTO_XMAX, Edit, "", 64, 60, 126, 12, NumberField, 0},
          {ID_LABEL, Static, "YMin", 10, 78, 50, 8, Label, 0},
          {ID_GOTO_YMIN, Edit, "", 64, 76, 126, 12, NumberField, 0},
          {ID_LABEL, Static, "YMax", 10, 94, 50, 8, Label, 0},
          {ID_GOTO_YMAX, Edit, "", 64, 92, 126, 12, NumberField, 0},
          {IDOK, Button, "OK", 44, 118, 50, 14, PushButton, 0},
          {IDCANCEL, Button, "Cancel", 106, 118, 50, 14, PushButton, 0},
      },
  };
}

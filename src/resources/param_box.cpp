/*
 * Builds the parameter dialog's template as plain data: the frame and font first, then the
 * controls in two group boxes above OK and Cancel. The control styles come from dialog_styles, so
 * a change there reaches this dialog too. Only the fields, the check box and the buttons carry
 * WS_TABSTOP, so Tab skips the labels and group boxes.
 */
#include "resources/param_box.h"

#include "dialog/param_control_ids.h"
#include "platform/constants.h"
#include "platform/window_styles.h"
#include "resources/dialog_styles.h"

namespace {

// The dialog's style.
constexpr uint32_t DialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                                 DS_CONTEXTHELP | DS_CENTER | DS_SETFONT | DS_3DLOOK;

}  // namespace

// "PARAMBOX": the parameter dialog, in dialog units. Template order is the tab order.
TDialogTemplate ParamBox() {
  using enum TControlClass;
  using namespace dialog_styles;
  // DS_SETFONT is what makes the font size and name here count. The boxes stack without a gap, 4 +
  // 43 = 47 and 47 + 78 = 125, which leaves the buttons at 129; a taller box means moving
  // everything below it. The check box has no caption, so the "Colors" label beside it names it.
  return TDialogTemplate{
      DialogStyle,
      0,
      0,
      0,
      240,
      149,
      "Parameters",
      8,
      "MS Sans Serif",
      {
          {ID_PARAM_GROUP, Button, "Parameter Window", 8, 4, 220, 43, GroupBox, 0},
          {ID_LABEL, Static, "Lenght", 16, 13, 72, 8, Label, 0},
          {ID_LABEL, Static, "Width", 16, 30, 72, 8, Label, 0},
          {ID_PARAM_WIDTH, Edit, "", 96, 13, 124, 12, NumberField, 0},
          {ID_PARAM_HEIGHT, Edit, "", 96, 30, 124, 12, NumberField, 0},
          {ID_JULIA_GROUP, Button, "Julia Sets Window", 8, 47, 220, 78, GroupBox, 0},
          {ID_LABEL, Static, "Colors", 16, 60, 60, 8, Label, 0},
          {ID_LABEL, Static, "Lenght", 16, 78, 72, 8, Label, 0},
          {ID_LABEL, Static, "Width", 16, 95, 72, 8, Label, 0},
          {ID_LABEL, Static, "Iterations", 16, 108, 71, 8, Label, 0},
          {ID_COLORS, Button, "", 96, 58, 60, 12, CheckBox, 0},
          {ID_JULIA_WIDTH, Edit, "", 96, 73, 124, 12, NumberField, 0},
          {ID_JULIA_HEIGHT, Edit, "", 96, 90, 124, 12, NumberField, 0},
          {ID_ITERATIONS, Edit, "", 96, 108, 124, 12, NumberField, 0},
          {IDOK, Button, "OK", 64, 129, 50, 14, PushButton, 0},
          {IDCANCEL, Button, "Cancel", 124, 129, 50, 14, PushButton, 0},
      },
  };
}

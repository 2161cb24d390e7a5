#include "resources/param_box.h"

#include "dialog/param_control_ids.h"
#include "platform/constants.h"

// "PARAMBOX": the parameter dialog, in dialog units. Template order is the tab order.
TDialogTemplate ParamBox() {
  using enum TControlClass;
  return TDialogTemplate{
      0x90CA2844,
      0,
      0,
      0,
      240,
      149,
      "Parameters",
      8,
      "MS Sans Serif",
      {
          {ID_PARAM_GROUP, Button, "Parameter Window", 8, 4, 220, 43, 0x50020307, 0},
          {ID_LABEL, Static, "Lenght", 16, 13, 72, 8, 0x50000000, 0},
          {ID_LABEL, Static, "Width", 16, 30, 72, 8, 0x50000000, 0},
          {ID_PARAM_WIDTH, Edit, "", 96, 13, 124, 12, 0x50810002, 0},
          {ID_PARAM_HEIGHT, Edit, "", 96, 30, 124, 12, 0x50810002, 0},
          {ID_JULIA_GROUP, Button, "Julia Sets Window", 8, 47, 220, 78, 0x50020307, 0},
          {ID_LABEL, Static, "Colors", 16, 60, 60, 8, 0x50000000, 0},
          {ID_LABEL, Static, "Lenght", 16, 78, 72, 8, 0x50000000, 0},
          {ID_LABEL, Static, "Width", 16, 95, 72, 8, 0x50000000, 0},
          {ID_LABEL, Static, "Iterations", 16, 108, 71, 8, 0x50000000, 0},
          {ID_COLORS, Button, "", 96, 58, 60, 12, 0x50010F03, 0},
          {ID_JULIA_WIDTH, Edit, "", 96, 73, 124, 12, 0x50810002, 0},
          {ID_JULIA_HEIGHT, Edit, "", 96, 90, 124, 12, 0x50810002, 0},
          {ID_ITERATIONS, Edit, "", 96, 108, 124, 12, 0x50810002, 0},
          {IDOK, Button, "OK", 64, 129, 50, 14, 0x50010300, 0},
          {IDCANCEL, Button, "Cancel", 124, 129, 50, 14, 0x50010300, 0},
      },
  };
}

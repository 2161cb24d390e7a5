#include "resources/param_box.h"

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
          {102, Button, "Parameter Window", 8, 4, 220, 43, 0x50020307, 0},
          {65535, Static, "Lenght", 16, 13, 72, 8, 0x50000000, 0},
          {65535, Static, "Width", 16, 30, 72, 8, 0x50000000, 0},
          {110, Edit, "", 96, 13, 124, 12, 0x50810002, 0},
          {120, Edit, "", 96, 30, 124, 12, 0x50810002, 0},
          {101, Button, "Julia Sets Window", 8, 47, 220, 78, 0x50020307, 0},
          {65535, Static, "Colors", 16, 60, 60, 8, 0x50000000, 0},
          {65535, Static, "Lenght", 16, 78, 72, 8, 0x50000000, 0},
          {65535, Static, "Width", 16, 95, 72, 8, 0x50000000, 0},
          {65535, Static, "Iterations", 16, 108, 71, 8, 0x50000000, 0},
          {103, Button, "", 96, 58, 60, 12, 0x50010F03, 0},
          {140, Edit, "", 96, 73, 124, 12, 0x50810002, 0},
          {150, Edit, "", 96, 90, 124, 12, 0x50810002, 0},
          {160, Edit, "", 96, 108, 124, 12, 0x50810002, 0},
          {1, Button, "OK", 64, 129, 50, 14, 0x50010300, 0},
          {2, Button, "Cancel", 124, 129, 50, 14, 0x50010300, 0},
      },
  };
}

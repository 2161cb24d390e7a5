#pragma once

// The controls of the Go to dialog "GOTOBOX", shared by its template and the dialog: its six
// fields in their tab order, Re(b), Im(b) and the Julia view's XMin, XMax, YMin, YMax.

enum TGoToControlId : int {
  ID_GOTO_RE_B = 210,
  ID_GOTO_IM_B = 220,
  ID_GOTO_XMIN = 230,
  ID_GOTO_XMAX = 240,
  ID_GOTO_YMIN = 250,
  ID_GOTO_YMAX = 260,
};

// The field's control, by its place in the tab order (TGoToField's order).
constexpr int GoToFieldIds[] = {ID_GOTO_RE_B, ID_GOTO_IM_B, ID_GOTO_XMIN,
                                ID_GOTO_XMAX, ID_GOTO_YMIN, ID_GOTO_YMAX};

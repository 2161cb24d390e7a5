#pragma once

// The controls of the parameter dialog "PARAMBOX", shared by its template and the dialog.

enum TParamControlId : int {
  ID_JULIA_GROUP = 101,   // the group box "Julia Sets Window"
  ID_PARAM_GROUP = 102,   // the group box "Parameter Window"
  ID_COLORS = 103,        // the check box of the colour mode
  ID_PARAM_WIDTH = 110,   // the parameter pane's horizontal size ("Lenght")
  ID_PARAM_HEIGHT = 120,  // the parameter pane's vertical size ("Width")
  ID_JULIA_WIDTH = 140,   // the Julia pane's horizontal size ("Lenght")
  ID_JULIA_HEIGHT = 150,  // the Julia pane's vertical size ("Width")
  ID_ITERATIONS = 160,    // orbit steps per batch
  ID_LABEL = 65535,       // the labels, which are never addressed
};

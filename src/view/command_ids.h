#pragma once

// The commands of the menu "Menu" and of the selection popup, shared by the menu template and
// the view's response table.

enum TCommandId : unsigned {
  CM_QUIT = 10,        // File, Quit
  CM_PARAMETERS = 20,  // Parameters, Parameters
  CM_ABOUT = 30,       // Aide
  CM_ZOOM = 40,        // popup "Zoom"
  CM_UNZOOM = 50,      // popup "UnZoom"
  CM_CANCEL = 60,      // popup "Cancel", which no handler answers
  CM_LOCUS = 70,       // View, Connectedness locus (a check item; Ctrl+L)
  CM_EXACT = 80,       // View, Exact picture (a check item; Ctrl+E)

  // Pictures to files and back.
  CM_OPEN_PICTURE = 200,    // File, Open picture... (Ctrl+O)
  CM_SAVE_PICTURE = 210,    // File, Save picture... (Ctrl+S)
  CM_RENDER_PICTURE = 220,  // File, Render picture... (Ctrl+R)
  // The history of views, Go to and Copy position.
  CM_COPY_POSITION = 310,  // File, Copy position
  CM_BACK = 320,           // View, Back
  CM_FORWARD = 330,        // View, Forward
  CM_RESET_VIEWS = 340,    // View, Reset views
  CM_GO_TO = 350,          // View, Go to...
};

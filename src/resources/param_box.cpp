#include "resources/param_box.h"

// Filled in with the parameter dialog.
TDialogTemplate ParamBox() { return TDialogTemplate{}; }

#pragma once

#include "platform/resources.h"

// The dialog template of the parameter dialog.
TDialogTemplate ParamBox();

#pragma once

#include "platform/resources.h"

// The dialog template of the render dialog.
TDialogTemplate RenderBox();

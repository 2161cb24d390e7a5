#pragma once

#include "platform/resources.h"

// The dialog template of the Go to dialog.
TDialogTemplate GoToBox();

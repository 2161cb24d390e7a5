#pragma once

#include "platform/resources.h"

// The program's resources: the menu "Menu" with its accelerators, the icon "ICONE" and the
// dialogs "PARAMBOX" and "GOTOBOX".
const TResourceSet& ProgramResources();

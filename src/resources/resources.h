#pragma once

#include "platform/resources.h"

// The program's resources: the menu "Menu", the icon "ICONE" and the dialog "PARAMBOX".
const TResourceSet& ProgramResources();

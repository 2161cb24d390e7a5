#pragma once

// The system's warning sound, for a command that cannot be carried out.

void MessageBeep();

#pragma once

// quindel-render's answer to a signal (SIGHUP, SIGINT, SIGQUIT or SIGTERM): the handler records
// the signal and stops the run's token, which the workers and the writer look at between pieces
// of work; the program then cleans up and ends by the same signal. A signal handler can reach
// nothing but process-wide state: the signal, and where the run's token is, are the only such
// state the program has.

#include "engine/stop_token.h"

// Installs the handlers for the stop signals, which stop `run` (kept alive by the caller for as
// long as the handlers stay).
void InstallStopHandlers(const TStopToken& run);

// The signal that asked for the stop, 0 if none.
int StopSignal();

// Ends the process by the signal that asked for the stop, with its default action.
[[noreturn]] void EndByStopSignal();

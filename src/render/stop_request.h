#pragma once

// A stop asked for by SIGINT or SIGTERM. The handler only records the signal; the workers and
// the writer look at it between pieces of work, and the program then cleans up and ends by the
// same signal. A signal handler can reach nothing but process-wide state, hence the free
// functions.

#include <atomic>

// Installs the handlers for SIGINT and SIGTERM.
void InstallStopHandlers();

bool StopRequested();

// The same as a flag, for a long computation to look at as its cancel flag.
const std::atomic<bool>& StopFlag();

// The signal that asked for the stop, 0 if none.
int StopSignal();

// Ends the process by the signal that asked for the stop, with its default action.
[[noreturn]] void EndByStopSignal();

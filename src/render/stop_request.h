#pragma once

// A stop asked for by a signal (SIGHUP, SIGINT, SIGQUIT or SIGTERM), or by the program itself
// when one of its workers failed and the others should give up too. The handler only records
// the signal; the workers and the writer look at it between pieces of work, and the program
// then cleans up and ends by the same signal (or, after a failure, with its message). A signal
// handler can reach nothing but process-wide state, hence the free functions.

#include <atomic>

// Installs the handlers for the stop signals.
void InstallStopHandlers();

// Whether a signal or the program asked for a stop.
bool StopRequested();

// The same as a flag, for a long computation to look at as its cancel flag.
const std::atomic<bool>& StopFlag();

// The signal that asked for the stop, 0 if none.
int StopSignal();

// Asks the workers to stop without a signal (a worker failed), and takes that back.
void RequestStop();
void ClearStopRequest();

// Ends the process by the signal that asked for the stop, with its default action.
[[noreturn]] void EndByStopSignal();

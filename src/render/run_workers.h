#pragma once

// Runs `work(thread)` on `threads` threads while the calling thread shows the progress on the
// bar; returns when every worker has returned. A failure on any thread (an exception in a
// worker, such as running out of memory, or a thread that cannot be started) asks the other
// workers to stop, and once all have returned it is thrown again on the calling thread: the
// worker's own exception, or a TWorkerStartFailure.

#include <functional>
#include <stdexcept>
#include <string>

#include "render/progress_bar.h"
#include "render/render_progress.h"

// A worker thread that the system would not start; what() is the one-line reason.
class TWorkerStartFailure : public std::runtime_error {
 public:
  explicit TWorkerStartFailure(const std::string& message) : std::runtime_error(message) {}
};

void RunWorkers(int threads, const std::function<void(int thread)>& work,
                const TRenderProgress& progress, TProgressBar& bar);

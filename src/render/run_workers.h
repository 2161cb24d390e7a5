#pragma once

// Runs `work(thread)` on `threads` threads while the calling thread shows the progress on the
// bar; returns when every worker has returned.

#include <functional>

#include "render/progress_bar.h"
#include "render/render_progress.h"

void RunWorkers(int threads, const std::function<void(int thread)>& work,
                const TRenderProgress& progress, TProgressBar& bar);

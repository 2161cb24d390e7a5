#pragma once

// Runs `work(thread)` for every thread from 0 to `threads` - 1 as one job on the pool, each at
// the same time as the others as far as the pool has threads for them (with fewer, a thread's
// part runs after another's: the parts share their work out as they go, so the picture is the
// same), while the calling thread shows the progress on the bar; returns when every part has
// returned. A failure in any part (an exception, such as running out of memory) stops `stop`,
// so that the other parts give up, and is thrown again on the calling thread once all have
// returned.

#include <functional>

#include "engine/stop_token.h"
#include "engine/worker_pool.h"
#include "render/progress_bar.h"
#include "render/render_progress.h"

void RunWorkers(TWorkerPool& pool, int threads, const std::function<void(int thread)>& work,
                const TRenderProgress& progress, TProgressBar& bar, const TStopToken& stop);

#pragma once

// Draws the attractor A(b) by the random iteration z <- b z + d from z = 0, on every thread
// asked for: each thread follows a bundle of orbits (orbit_bundle.h, bundle_kernel.h), each
// orbit with digits of its own, and their points are added up. A point lands in the pixel
// (floor((Re z - XMIN) W / (XMAX - XMIN)), floor((YMAX - Im z) H / (YMAX - YMIN))) when that
// pixel is in the picture (the engine's TPlaneToPixel).

#include <cstdint>
#include <vector>

#include "engine/stop_token.h"
#include "engine/worker_pool.h"
#include "render/progress_bar.h"
#include "render/render_options.h"
#include "render/rgb_image.h"

// Above this many bytes for all threads' own buffers together (the plain and halves styles'
// marks), the threads share one buffer instead.
constexpr uint64_t OwnBufferBudget = 1ull << 30;

// The density style's counts are a thread's own while they take at most this many bytes (16
// bits a count, carried into the one shared buffer before they overflow), so that they stay
// in the cache; in larger pictures the threads add into the shared buffer atomically.
constexpr uint64_t OwnCountBytes = 2ull << 20;

// Draws the attractor of `options` (b, view, size, points, style, threads) on the pool, a part
// for each thread the pool has for it (options.Threads, fewer when the system would not start
// them all); the calling thread waits for each step. The
// threads' digit generators are seeded apart from `seed`. `stop` ends the drawing early (the
// picture is then incomplete); a failure on a thread stops it too, and is thrown here.
// `ownBufferBudget` is the budget above, given to test the shared buffers.
TRgbImage RenderAttractor(const TRenderOptions& options, uint64_t seed, TProgressBar& bar,
                          TWorkerPool& pool, const TStopToken& stop,
                          uint64_t ownBufferBudget = OwnBufferBudget);
// The same on a pool of options.Threads of its own, never stopped.
TRgbImage RenderAttractor(const TRenderOptions& options, uint64_t seed, TProgressBar& bar,
                          uint64_t ownBufferBudget = OwnBufferBudget);

// The counts that the density style shows, row by row, as RenderAttractor makes them.
std::vector<uint64_t> AttractorCounts(const TRenderOptions& options, uint64_t seed,
                                      TProgressBar& bar,
                                      uint64_t ownBufferBudget = OwnBufferBudget);

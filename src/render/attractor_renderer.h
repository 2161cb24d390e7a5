#pragma once

// Draws the attractor A(b) by the random iteration z <- b z + d from z = 0, on every thread
// asked for: each thread follows its own orbit with its own digits, and their points are added
// up. A point lands in the pixel (floor((Re z - XMIN) W / (XMAX - XMIN)),
// floor((YMAX - Im z) H / (YMAX - YMIN))) when that pixel is in the picture.

#include <atomic>
#include <cstdint>

#include "render/progress_bar.h"
#include "render/render_options.h"
#include "render/rgb_image.h"

// Above this many bytes for all threads' own buffers together (the density style's counts, the
// other styles' panes), the threads share one buffer instead.
constexpr uint64_t OwnBufferBudget = 1ull << 30;

// Draws the attractor of `options` (b, view, size, points, style, threads). The threads' digit
// generators are seeded apart from `seed`. A stop request, or `cancel` (when given) becoming
// true, ends the drawing early; the picture is then incomplete. `ownBufferBudget` is the budget
// above, given to test the shared buffer.
TRgbImage RenderAttractor(const TRenderOptions& options, uint64_t seed, TProgressBar& bar,
                          uint64_t ownBufferBudget = OwnBufferBudget,
                          const std::atomic<bool>* cancel = nullptr);

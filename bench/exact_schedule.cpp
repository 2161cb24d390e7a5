#include "exact_schedule.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <queue>

#include "engine/exact_renderer.h"

namespace {

// Each piece's time on this thread, in ms, in the order of the pieces.
std::vector<double> PieceTimes(const TExactRenderer& renderer) {
  TExactPicture picture = renderer.NewPicture();
  TExactFrontiers frontiers;
  std::vector<double> times;
  for (int piece = 0; piece < renderer.Pieces(); ++piece) {
    const auto t0 = std::chrono::steady_clock::now();
    renderer.RenderPiece(piece, picture, frontiers);
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  return times;
}

// The pieces handed out in order, each to the worker that is free first: when all are done.
double ListSchedule(const std::vector<double>& times, int workers) {
  std::priority_queue<double, std::vector<double>, std::greater<double>> free;
  for (int i = 0; i < workers; ++i) free.push(0);
  double done = 0;
  for (const double time : times) {
    const double end = free.top() + time;
    free.pop();
    free.push(end);
    done = std::max(done, end);
  }
  return done;
}

}  // namespace

std::vector<ExactScheduleTimes> ScheduleExactJob(double bRe, double bIm, const double (&view)[4],
                                                 int width, int height,
                                                 const std::vector<int>& workers) {
  const TPlaneView v{.XMin = view[0], .XMax = view[1], .YMax = view[2], .YMin = view[3]};
  const TPlanePoint b{bRe, bIm};
  const std::vector<double> coarse =
      PieceTimes(TExactRenderer(b, v, width, height, TExactStyle::Halves, CoarseExactOptions()));
  const std::vector<double> fine =
      PieceTimes(TExactRenderer(b, v, width, height, TExactStyle::Halves));
  double window = 0;
  for (const double time : coarse) window += time;
  std::vector<ExactScheduleTimes> results;
  for (const int n : workers) results.push_back({window, std::max(window, ListSchedule(fine, n))});
  return results;
}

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

// The pieces handed out in order, each to the worker that is free first; when the first `count`
// of them are done, and when all are.
ExactScheduleTimes ListSchedule(const std::vector<double>& times, size_t count, int workers) {
  std::priority_queue<double, std::vector<double>, std::greater<double>> free;
  for (int i = 0; i < workers; ++i) free.push(0);
  ExactScheduleTimes result;
  for (size_t i = 0; i < times.size(); ++i) {
    const double end = free.top() + times[i];
    free.pop();
    free.push(end);
    if (i < count) result.Coarse = std::max(result.Coarse, end);
    result.Complete = std::max(result.Complete, end);
  }
  return result;
}

}  // namespace

std::vector<ExactScheduleTimes> ScheduleExactJob(double bRe, double bIm, const double (&view)[4],
                                                 int width, int height,
                                                 const std::vector<int>& workers) {
  const TPlaneView v{.XMin = view[0], .XMax = view[1], .YMax = view[2], .YMin = view[3]};
  const TPlanePoint b{bRe, bIm};
  std::vector<double> times =
      PieceTimes(TExactRenderer(b, v, width, height, TExactStyle::Halves, CoarseExactOptions()));
  const size_t coarse = times.size();
  const std::vector<double> fine =
      PieceTimes(TExactRenderer(b, v, width, height, TExactStyle::Halves));
  times.insert(times.end(), fine.begin(), fine.end());
  std::vector<ExactScheduleTimes> results;
  for (const int n : workers) results.push_back(ListSchedule(times, coarse, n));
  return results;
}

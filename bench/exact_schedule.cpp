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

// The window's thread takes coarse pieces from the first on, the workers from the last on and
// then the picture's pieces in order, each agent the next piece as soon as it is free.
ExactScheduleTimes Schedule(const std::vector<double>& coarse, const std::vector<double>& fine,
                            int workers) {
  std::priority_queue<double, std::vector<double>, std::greater<double>> free;
  for (int i = 0; i < workers; ++i) free.push(0);
  double window = 0;
  size_t front = 0, back = coarse.size(), next = 0;
  ExactScheduleTimes times;
  while (front < back || next < fine.size()) {
    if (front < back && window <= free.top()) {
      window += coarse[front++];
      times.Coarse = std::max(times.Coarse, window);
      continue;
    }
    const double start = free.top();
    free.pop();
    double end = start;
    if (front < back) {
      end += coarse[--back];
      times.Coarse = std::max(times.Coarse, end);
    } else {
      end += fine[next++];
    }
    times.Complete = std::max(times.Complete, end);
    free.push(end);
  }
  times.Complete = std::max(times.Complete, times.Coarse);
  return times;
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
  std::vector<ExactScheduleTimes> results;
  for (const int n : workers) results.push_back(Schedule(coarse, fine, n));
  return results;
}

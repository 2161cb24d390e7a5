// The real event loop on the offscreen platform: batches, paints and orbit steps per second
// while the program renders and paints as it does for a user.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/app.h"
#include "platform/frame_window.h"
#include "view/win.h"

namespace {

// The view, counting its paints.
class TCountingWin : public TWin {
 public:
  void Paint(TDC& dc, bool erase, TRect& rect) override {
    ++Paints;
    TWin::Paint(dc, erase, rect);
  }
  long Paints = 0;
};

// The application, running for a fixed time and counting its batches.
class TTimedApp : public TApp {
 public:
  explicit TTimedApp(std::chrono::milliseconds runFor) : RunFor(runFor) {}

  void InitMainWindow() override {
    auto view = std::make_unique<TCountingWin>();
    Counting = view.get();
    View = Counting;
    View->BRe = 0.5;
    View->BIm = 0.5;
    auto frame = std::make_unique<TFrameWindow>(nullptr, "Dozi Rora Vorozode", std::move(view));
    frame->AssignMenu("Menu");
    SetMainWindow(std::move(frame));
    nCmdShow = SW_SHOWMAXIMIZED;
    Start = std::chrono::steady_clock::now();
  }

  bool IdleAction(long idleCount) override {
    if (std::chrono::steady_clock::now() - Start >= RunFor) {
      View->CloseWindow(0);
      return true;
    }
    ++Batches;
    const auto t0 = std::chrono::steady_clock::now();
    const bool more = TApp::IdleAction(idleCount);
    const auto d = std::chrono::steady_clock::now() - t0;
    InBatches += d;
    Durations.push_back(std::chrono::duration<double, std::micro>(d).count());
    return more;
  }

  std::chrono::milliseconds RunFor;
  std::chrono::steady_clock::time_point Start;
  TCountingWin* Counting = nullptr;
  long Batches = 0;
  std::chrono::steady_clock::duration InBatches{};
  std::vector<double> Durations;
};

void BM_RunningProgram(benchmark::State& state) {
  for (auto _ : state) {
    TTimedApp app(std::chrono::milliseconds(3000));
    app.Run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - app.Start).count();
    state.counters["batches_per_s"] = double(app.Batches) / seconds;
    state.counters["paints_per_s"] = double(app.Counting ? app.Counting->Paints : 0) / seconds;
    state.counters["steps_per_s"] = double(app.Batches) * 5000.0 / seconds;
    // The share of the time spent in batches: the rest is the loop's own cost.
    std::sort(app.Durations.begin(), app.Durations.end());
    state.counters["batch_us_min"] = app.Durations.front();
    state.counters["batch_us_median"] = app.Durations[app.Durations.size() / 2];
    state.counters["batch_share"] = std::chrono::duration<double>(app.InBatches).count() / seconds;
  }
}
BENCHMARK(BM_RunningProgram)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

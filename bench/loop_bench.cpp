// The real event loop on the offscreen platform: batches, paints and orbit steps per second
// while the program renders and paints as it does for a user, still or with the mouse moving
// over the parameter pane; and the same steps per second against those of colour batches run
// back to back in the same process (the loop's share of the kernel's pace).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/app.h"
#include "engine/orbit.h"
#include "platform/event.h"
#include "platform/frame_window.h"
#include "platform/window_peer.h"
#include "view/win.h"

namespace {

// Steps per second of colour batches run back to back, as the render benchmark runs them.
double ColourBatchStepsPerSecond() {
  TWin win;
  win.Iterations = 5000;
  win.BRe = 0.5;
  win.BIm = 0.5;
  long batches = 0;
  const auto t0 = std::chrono::steady_clock::now();
  auto t = t0;
  for (; t - t0 < std::chrono::milliseconds(500); t = std::chrono::steady_clock::now()) {
    for (int i = 0; i < 100; ++i) win.RunBatch();
    batches += 100;
  }
  benchmark::DoNotOptimize(win.Orbit.ZRe);
  return double(batches) * 5000.0 / std::chrono::duration<double>(t - t0).count();
}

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
  TTimedApp(std::chrono::milliseconds runFor, bool mouseMoves)
      : RunFor(runFor), MouseMoves(mouseMoves) {}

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
  }

  bool IdleAction(long idleCount) override {
    // The colour batches to compare with run in the loop's own idle calls, first and last,
    // in the state the loop leaves the processor in for its batches.
    if (Reference.empty()) {
      Reference.push_back(ColourBatchStepsPerSecond());
      Start = std::chrono::steady_clock::now();
    }
    if (std::chrono::steady_clock::now() - Start >= RunFor) {
      End = std::chrono::steady_clock::now();
      Reference.push_back(ColourBatchStepsPerSecond());
      View->CloseWindow(0);
      return true;
    }
    if (MouseMoves) MoveMouse();
    ++Batches;
    const auto t0 = std::chrono::steady_clock::now();
    const bool more = TApp::IdleAction(idleCount);
    const auto d = std::chrono::steady_clock::now() - t0;
    InBatches += d;
    Durations.push_back(std::chrono::duration<double, std::micro>(d).count());
    return more;
  }

  // A mouse move every 8 ms (a mouse's 125 Hz), queued as input is, alternating between two
  // pixels of the parameter pane, so that each move picks a new b once the last one was painted.
  void MoveMouse() {
    const auto now = std::chrono::steady_clock::now();
    if (now < NextMove) return;
    NextMove = now + std::chrono::milliseconds(8);
    const TPoint at{++Moves % 2 ? 300 : 304, 100};
    TWin* view = View;
    view->GetPeer()->Post([view, at] { view->Dispatch(TEvent{TEventKind::MouseMove, 0, 0, at}); });
  }

  std::chrono::milliseconds RunFor;
  bool MouseMoves;
  std::chrono::steady_clock::time_point NextMove;
  long Moves = 0;
  std::chrono::steady_clock::time_point Start;
  std::chrono::steady_clock::time_point End;
  std::vector<double> Reference;
  TCountingWin* Counting = nullptr;
  long Batches = 0;
  std::chrono::steady_clock::duration InBatches{};
  std::vector<double> Durations;
};

void BM_RunningProgram(benchmark::State& state) {
  for (auto _ : state) {
    TTimedApp app(std::chrono::milliseconds(3000), state.range(0) != 0);
    app.Run();
    const double seconds = std::chrono::duration<double>(app.End - app.Start).count();
    const double before = app.Reference.front(), after = app.Reference.back();
    state.counters["batches_per_s"] = double(app.Batches) / seconds;
    state.counters["paints_per_s"] = double(app.Counting ? app.Counting->Paints : 0) / seconds;
    state.counters["steps_per_s"] = double(app.Batches) * 5000.0 / seconds;
    // Against colour batches measured just before and just after, for the machine's drift.
    state.counters["steps_vs_colour_batch"] =
        double(app.Batches) * 5000.0 / seconds / ((before + after) / 2);
    state.counters["moves_per_s"] = double(app.Moves) / seconds;
    // The share of the time spent in batches: the rest is the loop's own cost.
    std::sort(app.Durations.begin(), app.Durations.end());
    state.counters["batch_us_min"] = app.Durations.front();
    state.counters["batch_us_median"] = app.Durations[app.Durations.size() / 2];
    state.counters["batch_share"] = std::chrono::duration<double>(app.InBatches).count() / seconds;
  }
}
// Argument 0: the mouse still; 1: moving over the parameter pane.
BENCHMARK(BM_RunningProgram)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

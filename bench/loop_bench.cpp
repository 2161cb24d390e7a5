// The real event loop on the offscreen platform: batches, paints and orbit steps per second
// while the program renders and paints as it does for a user, still or with the mouse moving
// over the parameter pane; and the same steps per second against those of colour batches run
// back to back in the same process, in moments between quarter seconds of the program (the
// loop's share of the kernel's pace).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/app.h"
#include "engine/orbit.h"
#include "model/explorer.h"
#include "model/locus_overlay.h"
#include "platform/event.h"
#include "platform/frame_window.h"
#include "platform/window_peer.h"
#include "view/win.h"

namespace {

using Clock = std::chrono::steady_clock;

// Steps per second of colour batches run back to back for `slice`, as the render benchmark
// runs them; `between`, when given, is called after every 20 batches, inside the timed slice
// (it keeps the state the batches are compared in, such as workers kept busy).
double ColourBatchStepsPerSecond(Clock::duration slice, const std::function<void()>& between = {}) {
  TExplorer explorer;
  explorer.SetParameter(0.5, 0.5);
  long batches = 0;
  const auto t0 = std::chrono::steady_clock::now();
  auto t = t0;
  for (; t - t0 < slice; t = std::chrono::steady_clock::now()) {
    for (int i = 0; i < 20; ++i) explorer.RunBatch();
    batches += 20;
    if (between) between();
  }
  benchmark::DoNotOptimize(explorer.Orbit().ZRe);
  return double(batches) * 5000.0 / std::chrono::duration<double>(t - t0).count();
}

// The view, counting its paints.
class TCountingWin : public TWin {
 public:
  void Paint(TDC& dc) override {
    ++Paints;
    TWin::Paint(dc);
  }
  long Paints = 0;
};

// The application, running for a fixed time and counting its batches.
class TTimedApp : public TApp {
 public:
  TTimedApp(std::chrono::milliseconds runFor, bool mouseMoves, bool map)
      : RunFor(runFor), MouseMoves(mouseMoves), Map(map) {}

  std::unique_ptr<TWin> MakeView() override {
    auto view = std::make_unique<TCountingWin>();
    Counting = view.get();
    return view;
  }

  void InitMainWindow() override {
    TApp::InitMainWindow();
    Counting->Model().SetParameter(0.5, 0.5);
    // With the map: a view on the locus's edge, whose map takes some 40 ms on 14 workers.
    if (Map)
      Counting->Model().SetViews(TPlaneView{.XMin = 0.5, .XMax = 0.6, .YMax = 0.45, .YMin = 0.35},
                                 std::nullopt);
  }

  bool IdleAction(long idleCount) override {
    // The machine's speed drifts: the run is cut into windows, and after each window the loop's
    // own idle call runs colour batches back to back for a moment, in the state the loop leaves
    // the processor in for its batches. Each window's steps per second go against the batches
    // measured right after it; that time is not counted as the program's.
    const Clock::time_point now = Clock::now();
    if (Start == Clock::time_point{}) {
      ColourBatchStepsPerSecond(std::chrono::milliseconds(200));  // warms the processor up
      Start = WindowStart = Clock::now();
    } else if (now - WindowStart >= Window) {
      const double windowRate =
          double(WindowBatches) * 5000.0 / std::chrono::duration<double>(now - WindowStart).count();
      // With the map, the colour batches run beside the same workers doing the same work: the
      // map (some 25 ms of work) is started afresh whenever its workers have finished, without
      // being drained, so that only the window thread's share of the map (the drain, the
      // painting) and the loop's own cost tell the two sides apart. Compared with batches
      // beside idle workers instead, the figure would count the processor's sharing with the
      // workers as the loop's cost.
      Ratios.push_back(windowRate /
                       ColourBatchStepsPerSecond(Slice, Map ? std::function<void()>([this] {
                         KeepMapComputing();
                       })
                                                            : std::function<void()>()));
      const Clock::time_point resumed = Clock::now();
      Excluded += resumed - now;
      WindowStart = resumed;
      WindowBatches = 0;
      if (resumed - Start - Excluded >= RunFor) {
        End = resumed;
        Counting->CloseWindow(0);
        return true;
      }
    }
    if (MouseMoves) MoveMouse();
    // The map is kept being computed: shown afresh whenever it is complete.
    if (Map && !(Counting->Model().LocusShown() && Counting->Model().LocusMap()->Busy())) {
      Counting->Model().ShowLocus(false);
      Counting->Model().ShowLocus(true);
      ++Maps;
    }
    ++Batches;
    ++WindowBatches;
    const auto t0 = Clock::now();
    const bool more = TApp::IdleAction(idleCount);
    const auto d = Clock::now() - t0;
    InBatches += d;
    Durations.push_back(std::chrono::duration<double, std::micro>(d).count());
    return more;
  }

  // Starts the map afresh once its workers have been seen running and have finished (or were
  // never seen running for 5 ms: its job waits for a Drain to be handed over).
  void KeepMapComputing() {
    const TLocusOverlay* overlay = Counting->Model().LocusMap();
    if (!overlay) return;
    const Clock::time_point now = Clock::now();
    ++SliceChecks;
    if (overlay->GetMap().RunningWorkers() > 0) {
      ++SliceBusy;
      MapSeenRunning = true;
      return;
    }
    if (!MapSeenRunning && now - MapStarted < std::chrono::milliseconds(5)) return;
    Counting->Model().ShowLocus(false);
    Counting->Model().ShowLocus(true);
    MapSeenRunning = false;
    MapStarted = now;
  }

  // The program's own running time.
  double Seconds() const { return std::chrono::duration<double>(End - Start - Excluded).count(); }

  // A mouse move every 8 ms (a mouse's 125 Hz), queued as input is, alternating between two
  // pixels of the parameter pane, so that each move picks a new b once the last one was painted.
  void MoveMouse() {
    const auto now = std::chrono::steady_clock::now();
    if (now < NextMove) return;
    NextMove = now + std::chrono::milliseconds(8);
    const TPoint at{++Moves % 2 ? 300 : 304, 100};
    TWin* view = Counting;
    view->GetPeer()->Post([view, at] { view->Dispatch(TEvent{TEventKind::MouseMove, 0, at}); });
  }

  std::chrono::milliseconds RunFor;
  bool MouseMoves;
  bool Map;
  long Maps = 0;
  bool MapSeenRunning = false;
  long SliceChecks = 0, SliceBusy = 0;  // of the comparison slices: checks, workers running
  Clock::time_point MapStarted{};
  std::chrono::steady_clock::time_point NextMove;
  long Moves = 0;
  static constexpr Clock::duration Window = std::chrono::milliseconds(250);
  static constexpr Clock::duration Slice = std::chrono::milliseconds(50);
  Clock::time_point Start{};
  Clock::time_point End{};
  Clock::time_point WindowStart{};
  Clock::duration Excluded{};
  long WindowBatches = 0;
  std::vector<double> Ratios;
  TCountingWin* Counting = nullptr;
  long Batches = 0;
  std::chrono::steady_clock::duration InBatches{};
  std::vector<double> Durations;
};

void BM_RunningProgram(benchmark::State& state) {
  for (auto _ : state) {
    TTimedApp app(std::chrono::milliseconds(3000), state.range(0) == 1, state.range(0) == 2);
    app.Run();
    const double seconds = app.Seconds();
    state.counters["batches_per_s"] = double(app.Batches) / seconds;
    state.counters["paints_per_s"] = double(app.Counting ? app.Counting->Paints : 0) / seconds;
    state.counters["steps_per_s"] = double(app.Batches) * 5000.0 / seconds;
    // The median over the windows of each window's steps per second against the colour
    // batches measured right after it.
    std::sort(app.Ratios.begin(), app.Ratios.end());
    state.counters["steps_vs_colour_batch"] = app.Ratios[app.Ratios.size() / 2];
    state.counters["moves_per_s"] = double(app.Moves) / seconds;
    state.counters["maps_per_s"] = double(app.Maps) / seconds;
    // With the map: the share of the comparison slices' checks that found its workers running.
    state.counters["slice_workers_busy"] =
        double(app.SliceBusy) / double(std::max(app.SliceChecks, 1L));
    // The share of the time spent in batches: the rest is the loop's own cost.
    std::sort(app.Durations.begin(), app.Durations.end());
    state.counters["batch_us_min"] = app.Durations.front();
    state.counters["batch_us_median"] = app.Durations[app.Durations.size() / 2];
    state.counters["batch_share"] = std::chrono::duration<double>(app.InBatches).count() / seconds;
  }
}
// Argument 0: the mouse still; 1: moving over the parameter pane; 2: the mouse still and the map
// of the b-plane computed again and again on the workers (the colour batches it is measured
// against run beside the same workers, kept computing the same map).
BENCHMARK(BM_RunningProgram)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

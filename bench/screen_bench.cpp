// The real program on an X display (Xvfb with a window manager), measured from outside as a
// user meets it: how long a pick takes to reach the screen, with the chaos game and with the
// exact picture (and how that scales with the processors the program may use), and how much
// processor time the program takes while its picture cannot change. Run by the bench command on
// its own display.

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "exact_pixels.h"
#include "exact_schedule.h"
#include "image_origin.h"
#include "xharness/child_process.h"
#include "xharness/x_session.h"

namespace {

using Clock = std::chrono::steady_clock;
using xharness::Milliseconds;
using xharness::Point;
using xharness::Rect;
using xharness::Rgb;

constexpr int ImageWidth = 903;
constexpr int ImageHeight = 402;
// The status line (image pixels), where a pick's b is written, and two parameter-pane pixels
// whose b differ: 0.3 and 0.4 on the real axis.
constexpr Rect StatusLine{8, 410, 300, 16};
constexpr Point PickA{260, 200};
constexpr Point PickB{280, 200};

// The program, started as the end-to-end tests start it, its frame maximised and its image on
// the screen; with `processors` > 0, on that many processors (taskset), from which the program
// takes its number of workers.
class TProgram {
 public:
  explicit TProgram(int processors = 0) {
    const Rect screen = Session.ScreenRect();
    Session.MovePointer({screen.Right() - 1, screen.Bottom() - 1});
    if (processors > 0)
      Process = std::make_unique<xharness::ChildProcess>(
          "taskset",
          std::vector<std::string>{"-c", "0-" + std::to_string(processors - 1), QUINDEL_BINARY});
    else
      Process = std::make_unique<xharness::ChildProcess>(QUINDEL_BINARY);
    const auto frame = Session.FindWindow("Dozi Rora Vorozode", Milliseconds{20000});
    if (!frame) throw std::runtime_error("no window");
    Frame = *frame;
    Rect geometry;
    xharness::WaitUntil(
        [&] {
          geometry = Session.Geometry(Frame);
          return Session.IsMaximized(Frame) && geometry.Width > ImageWidth;
        },
        Milliseconds{10000});
    // The image's top-left pixel, found by its frame lines.
    std::optional<Point> origin;
    Session.WaitForPixels(
        geometry,
        [&](const xharness::ScreenImage& window) {
          return (origin = FindImageOrigin(window, {ImageWidth, ImageHeight, 401})).has_value();
        },
        Milliseconds{10000});
    if (!origin) throw std::runtime_error("no image on the screen");
    Origin = {geometry.X + origin->X, geometry.Y + origin->Y};
  }

  Point OnScreen(Point p) const { return {Origin.X + p.X, Origin.Y + p.Y}; }
  std::vector<Rgb> StatusPixels() {
    return Session.Capture(StatusLine.Offset(Origin.X, Origin.Y)).Pixels();
  }
  // The processor time the program has used, user and system.
  double CpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(Process->Pid()) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14) utime = std::stoll(field);
      if (i == 15) stime = std::stoll(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
  }
  // The share of one processor the program takes over the time given.
  double CpuShare(std::chrono::seconds during) {
    const double cpu0 = CpuSeconds();
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(during);
    return (CpuSeconds() - cpu0) / std::chrono::duration<double>(Clock::now() - t0).count();
  }
  // Moves onto the pixel and waits until the status line shows the new b; the time from the
  // move to the first pixels on the screen, in milliseconds.
  std::optional<double> PickAndTime(Point pixel) {
    const std::vector<Rgb> before = StatusPixels();
    const auto t0 = Clock::now();
    Session.MovePointer(OnScreen(pixel));
    while (Clock::now() - t0 < std::chrono::seconds(2)) {
      if (StatusPixels() != before)
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    return std::nullopt;
  }

  xharness::XSession Session;
  std::unique_ptr<xharness::ChildProcess> Process;
  xharness::WindowId Frame = 0;
  Point Origin;
};

// The program the chaos game's benchmarks share; the exact picture's benchmarks end it and
// start their own.
std::unique_ptr<TProgram>& SharedProgram() {
  static std::unique_ptr<TProgram> program;
  return program;
}

TProgram& Program() {
  std::unique_ptr<TProgram>& program = SharedProgram();
  if (!program) program = std::make_unique<TProgram>();
  return *program;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// 40 picks, alternating between two b. The pause before each is random and not a whole number
// of display frames, so that the moves fall at every phase of the program's frame. With the
// map, Ctrl+L shows it before each pick (a computation of the default map takes about 10 ms on
// 14 workers), the pick follows 0 to 4 ms later, and Ctrl+L hides it again after the pick.
void TimePicks(benchmark::State& state, bool withMap) {
  TProgram& program = Program();
  std::mt19937 random(withMap ? 20241 : 20240);
  std::uniform_int_distribution<int> pauseMicroseconds(80000, 260000);
  std::uniform_int_distribution<int> afterKeyMicroseconds(0, 4000);
  program.PickAndTime(PickA);
  for (auto _ : state) {
    std::vector<double> latencies;
    int missed = 0;
    for (int round = 0; round < 40; ++round) {
      std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
      if (withMap) {
        program.Session.PressKeys({XK_Control_L, XK_l});
        std::this_thread::sleep_for(std::chrono::microseconds(afterKeyMicroseconds(random)));
      }
      if (auto ms = program.PickAndTime(round % 2 ? PickA : PickB))
        latencies.push_back(*ms);
      else
        ++missed;
      if (withMap) program.Session.PressKeys({XK_Control_L, XK_l});
    }
    if (latencies.empty()) {
      state.SkipWithError("no pick reached the screen");
      return;
    }
    state.counters["median_ms"] = Percentile(latencies, 0.5);
    state.counters["p90_ms"] = Percentile(latencies, 0.9);
    state.counters["max_ms"] = Percentile(latencies, 1.0);
    state.counters["missed"] = missed;
  }
}

void BM_PickToScreen(benchmark::State& state) {
  TimePicks(state, false);
}
BENCHMARK(BM_PickToScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PickToScreenWhileTheMapComputes(benchmark::State& state) {
  TimePicks(state, true);
}
BENCHMARK(BM_PickToScreenWhileTheMapComputes)->Iterations(1)->Unit(benchmark::kMillisecond);

// The share of a processor over ten seconds with the map shown and complete and b = 0.3's
// picture finished: the workers sleep and the loop waits, as without the map.
void BM_IdleCpuWithTheMap(benchmark::State& state) {
  TProgram& program = Program();
  for (auto _ : state) {
    program.PickAndTime(PickA);
    program.Session.PressKeys({XK_Control_L, XK_l});
    program.Session.MovePointer(program.OnScreen({450, 470}));  // below the status line
    std::this_thread::sleep_for(std::chrono::seconds(4));       // fills, then rests
    state.counters["map_finished_cpu_share"] = program.CpuShare(std::chrono::seconds(10));
    program.Session.PressKeys({XK_Control_L, XK_l});
  }
}
BENCHMARK(BM_IdleCpuWithTheMap)->Iterations(1)->Unit(benchmark::kMillisecond);

// The share of a processor over ten seconds: with b = 0.3 (a Cantor set whose halves lie apart)
// once its picture is finished, then with the frame minimised, then with b = 0.7+0.7i (halves
// that overlap, a picture that keeps changing) for comparison.
void BM_IdleCpu(benchmark::State& state) {
  TProgram& program = Program();
  for (auto _ : state) {
    program.PickAndTime(PickA);
    program.Session.MovePointer(program.OnScreen({450, 470}));  // below the status line
    std::this_thread::sleep_for(std::chrono::seconds(4));       // fills, then rests
    state.counters["finished_cpu_share"] = program.CpuShare(std::chrono::seconds(10));

    program.Session.MovePointer(program.OnScreen({340, 60}));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    XIconifyWindow(program.Session.Raw(), program.Frame, DefaultScreen(program.Session.Raw()));
    XSync(program.Session.Raw(), False);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    state.counters["minimised_cpu_share"] = program.CpuShare(std::chrono::seconds(10));

    XMapRaised(program.Session.Raw(), program.Frame);
    XSync(program.Session.Raw(), False);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    state.counters["changing_cpu_share"] = program.CpuShare(std::chrono::seconds(5));
  }
}
BENCHMARK(BM_IdleCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

// The parameter pane's pixels of the picks: 40 b spread at random over |b| <= 0.9, the same in
// every run.
std::vector<Point> ExactPicks() {
  std::mt19937 random(20270103);
  std::uniform_int_distribution<int> column(20, 380);
  std::vector<Point> picks;
  while (picks.size() < 40) {
    const Point p{column(random), column(random)};
    const double re = -1 + p.X / 200.0, im = 1 - p.Y / 200.0;
    if (re * re + im * im <= 0.81) picks.push_back(p);
  }
  return picks;
}

// With View > Exact picture on (Ctrl+E), picks across the parameter pane: the time from the move
// to the first pixels on the screen (the status line, which comes with the coarse picture) and
// to the complete picture (the Julia pane equal to the engine's exact picture of the pick's b,
// drawn beforehand), in milliseconds. The argument is the number of processors the program may
// use (0: all); a pick whose picture is not complete after 10 s counts as missed. With
// QUINDEL_BENCH_PICKS set, each pick's b and times go to the standard error.
void BM_ExactPickToComplete(benchmark::State& state) {
  SharedProgram().reset();
  TProgram program(int(state.range(0)));
  constexpr Rect JuliaPane{402, 1, 500, 400};
  constexpr ExactView JuliaView{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2};
  std::mt19937 random(20242);
  std::uniform_int_distribution<int> pauseMicroseconds(80000, 260000);
  const Rect pane = JuliaPane.Offset(program.Origin.X, program.Origin.Y);
  program.Session.PressKeys({XK_Control_L, XK_e});
  for (auto _ : state) {
    std::vector<double> first, complete;
    int missed = 0;
    for (const Point pick : ExactPicks()) {
      const std::vector<Rgb> exact =
          ExactHalvesPixels(-1 + pick.X / 200.0, 1 - pick.Y / 200.0, JuliaView, 500, 400);
      std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
      const std::optional<double> shown = program.PickAndTime(pick);
      if (!shown) {
        ++missed;
        continue;
      }
      const auto t0 = Clock::now() - std::chrono::duration<double, std::milli>(*shown);
      std::optional<double> done;
      while (Clock::now() - t0 < std::chrono::seconds(10))
        if (program.Session.Capture(pane).Pixels() == exact) {
          done = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
          break;
        }
      if (std::getenv("QUINDEL_BENCH_PICKS"))
        std::fprintf(stderr, "b = %+.3f%+.3fi: first %.1f ms, complete %.1f ms\n",
                     -1 + pick.X / 200.0, 1 - pick.Y / 200.0, *shown, done ? *done : -1.0);
      first.push_back(*shown);
      if (done)
        complete.push_back(*done);
      else
        ++missed;
    }
    if (complete.empty()) {
      state.SkipWithError("no exact picture was complete on the screen");
      return;
    }
    state.counters["first_median_ms"] = Percentile(first, 0.5);
    state.counters["first_p90_ms"] = Percentile(first, 0.9);
    state.counters["complete_median_ms"] = Percentile(complete, 0.5);
    state.counters["complete_p90_ms"] = Percentile(complete, 0.9);
    state.counters["complete_max_ms"] = Percentile(complete, 1.0);
    state.counters["missed"] = missed;
  }
}
BENCHMARK(BM_ExactPickToComplete)
    ->ArgName("processors")
    ->Arg(0)
    ->Arg(8)
    ->Arg(4)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The same picks' jobs, each piece timed on this thread and scheduled as the window runs them
// (ScheduleExactJob) with 14, 7, 3 and 1 workers: the exact picture's drawing alone on threads
// that nothing else slows, in milliseconds.
void BM_ExactJobOnIdleWorkers(benchmark::State& state) {
  const std::vector<int> workers{14, 7, 3, 1};
  constexpr double JuliaView[4] = {-2, 3, 2, -2};
  for (auto _ : state) {
    std::vector<std::vector<double>> coarse(workers.size()), complete(workers.size());
    for (const Point pick : ExactPicks()) {
      const std::vector<ExactScheduleTimes> times =
          ScheduleExactJob(-1 + pick.X / 200.0, 1 - pick.Y / 200.0, JuliaView, 500, 400, workers);
      for (size_t i = 0; i < workers.size(); ++i) {
        coarse[i].push_back(times[i].Coarse);
        complete[i].push_back(times[i].Complete);
      }
    }
    for (size_t i = 0; i < workers.size(); ++i) {
      const std::string n = std::to_string(workers[i]);
      state.counters["complete_median_ms_" + n] = Percentile(complete[i], 0.5);
      state.counters["complete_p90_ms_" + n] = Percentile(complete[i], 0.9);
      state.counters["complete_max_ms_" + n] = Percentile(complete[i], 1.0);
      state.counters["coarse_p90_ms_" + n] = Percentile(coarse[i], 0.9);
    }
  }
}
BENCHMARK(BM_ExactJobOnIdleWorkers)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

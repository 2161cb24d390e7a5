#pragma once

// The progress bar on standard error: one line redrawn in place, with the share done and the
// time left, then cleared at the end. It draws only when enabled (standard error is a terminal
// and the run is not quiet).

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>

class TProgressBar {
 public:
  TProgressBar(std::FILE* stream, bool enabled)
      : Stream(stream), Enabled(enabled), Start(std::chrono::steady_clock::now()) {}
  // A bar that draws nothing and keeps the share of the work done in `share`, for another
  // thread to read (a window's progress bar).
  explicit TProgressBar(std::atomic<double>& share) : TProgressBar(nullptr, false) {
    Share = &share;
  }
  ~TProgressBar() { Finish(); }
  TProgressBar(const TProgressBar&) = delete;
  TProgressBar& operator=(const TProgressBar&) = delete;

  // Draws the bar at `fraction` (0 to 1) of the work, if it or the time left moved by a
  // visible step.
  void Show(double fraction);
  // The same, `elapsed` seconds after the bar was made.
  void ShowAt(double fraction, double elapsed);
  // Clears the bar's line.
  void Finish();

 private:
  static constexpr int Cells = 40;

  std::FILE* Stream;
  bool Enabled;
  std::atomic<double>* Share = nullptr;
  std::chrono::steady_clock::time_point Start;
  bool Drawn = false;
  std::string Last;
};

// A duration as a clock shows it, whole seconds rounded up: "0:07", "12:30", "1:02:03".
std::string ClockText(double seconds);

// The time left of a piece of work that has done `fraction` (0 to 1) of itself in `elapsed`
// seconds, at the pace so far: "0:30 left"; empty while there is no pace to speak of yet (the
// first second, the first thousandth). The bar's rule, and a window's.
std::string TimeLeftText(double fraction, double elapsed);

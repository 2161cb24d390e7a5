#pragma once

// The progress bar on standard error: one line redrawn in place, then cleared at the end. It
// draws only when enabled (standard error is a terminal and the run is not quiet).

#include <cstdio>

class TProgressBar {
 public:
  TProgressBar(std::FILE* stream, bool enabled) : Stream(stream), Enabled(enabled) {}
  ~TProgressBar() { Finish(); }
  TProgressBar(const TProgressBar&) = delete;
  TProgressBar& operator=(const TProgressBar&) = delete;

  // Draws the bar at `fraction` (0 to 1) of the work, if it moved by a visible step.
  void Show(double fraction);
  // Clears the bar's line.
  void Finish();

 private:
  static constexpr int Cells = 40;

  std::FILE* Stream;
  bool Enabled;
  bool Drawn = false;
  int LastPermille = -1;
};

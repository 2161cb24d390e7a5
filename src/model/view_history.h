#pragma once

// The history of views that Back and Forward walk: every zoom, unzoom, wheel zoom, go to and
// reset is a step of both panes' views. A step taken after Back drops the steps Forward
// would have given. Frozen b is not part of it, but for the steps of an opened picture and the
// steps shown before them, which hold b, the colour mode and the method too.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/plane_view.h"

// What a step shows besides the views, for the steps that hold it: b, whether it is frozen,
// the colour mode and whether the Julia pane shows the exact picture.
struct TStepPicture {
  double BRe = 0;
  double BIm = 0;
  // The width of the pixel b was picked at (TExplorer::BPixel).
  double BPixel = 0;
  bool Frozen = false;
  bool ColorMode = true;
  bool Exact = false;
  friend bool operator==(const TStepPicture&, const TStepPicture&) = default;
};

// The two panes' views at one step, and what else it shows if it holds that.
struct TViewStep {
  TPlaneView ParamView;
  TPlaneView JuliaView;
  // Whether the Julia view was typed (Go to), so that it is written in full.
  bool JuliaViewTyped = false;
  std::optional<TStepPicture> Picture{};
  friend bool operator==(const TViewStep&, const TViewStep&) = default;
};

class TViewHistory {
 public:
  // The oldest steps are forgotten beyond this many, so that a long session stays small.
  static constexpr size_t MaxSteps = 10000;

  // A history whose only step is `start`.
  explicit TViewHistory(const TViewStep& start);

  const TViewStep& Current() const { return Steps[At]; }
  bool CanGoBack() const { return At > 0; }
  bool CanGoForward() const { return At + 1 < Steps.size(); }

  // Takes `step` as the new current step after the current one, dropping those after it.
  // A step equal to the current one changes nothing, nor does one that differs from it only in
  // holding no picture.
  void Push(const TViewStep& step);
  // The current step holds `picture` from now on: what it shows besides its views, so that
  // it shows it again when the history comes back to it.
  void KeepPicture(const TStepPicture& picture) { Steps[At].Picture = picture; }
  // Moves to the step before or after the current one; false, changing nothing, when there
  // is none. The caller then shows Current().
  bool Back();
  bool Forward();

 private:
  std::vector<TViewStep> Steps;
  size_t At = 0;
};

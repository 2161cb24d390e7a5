#pragma once

// The history of views that Back and Forward walk: every zoom, unzoom, wheel zoom, go to and
// reset is a step of both panes' views. A step taken after Back drops the steps Forward
// would have given. Frozen b is not part of it.

#include <cstddef>
#include <vector>

#include "engine/plane_view.h"

// The two panes' views at one step.
struct TViewStep {
  TPlaneView ParamView;
  TPlaneView JuliaView;
  // Whether the Julia view was typed (Go to), so that it is written in full.
  bool JuliaViewTyped = false;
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
  // A step equal to the current one changes nothing.
  void Push(const TViewStep& step);
  // Moves to the step before or after the current one; false, changing nothing, when there
  // is none. The caller then shows Current().
  bool Back();
  bool Forward();

 private:
  std::vector<TViewStep> Steps;
  size_t At = 0;
};

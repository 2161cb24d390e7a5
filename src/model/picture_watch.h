#pragma once

// Whether the picture can still grow. Rendering comes to rest once the pane's coverage has all
// but stopped growing: a whole second of batches has lit no pixel of the background, and
// meanwhile so many points have landed in the pane without lighting one that one still missing
// is unlikely: a thousand for each lit pixel, and no fewer than the pane has pixels. A pixel
// that changes colour is no growth: in colour mode the pixels where the halves of a connected
// set touch take either colour and flip for ever, and the picture is complete all the same. So
// a finished picture costs no processor time, while a sparse one (a deep zoom where few points
// land) goes on filling in however long its pixels take to appear. Watching a batch costs a
// load per store and a count per point, so a batch that has grown the picture starts a second
// of unwatched batches; then batches are watched again until one grows it, or until the picture
// is at rest. While the picture keeps growing, only one batch in a second is watched. Input
// wakes it: the next batches are watched at once and a new second begins; the points landed
// since the last growth still count, unless the pane was cleared.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/orbit_plot.h"

class TPictureWatch {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration QuietTime = std::chrono::seconds(1);
  // The points that must land in the pane, since the last growth, for each lit pixel.
  static constexpr uint64_t LandingsPerLitPixel = 1000;

  // The pane's pixels: those lit (plotted) and all of them.
  struct TPaneCount {
    uint64_t Lit = 0;
    uint64_t Area = 0;
  };

  // The time source; a test replaces it.
  std::function<Clock::time_point()> Now = [] { return Clock::now(); };

  // Whether the next batch is to be watched.
  bool WatchNext() const { return Now() >= WatchFrom; }
  // A batch has ended; seen is its report when it was watched. countPane() gives the pane's
  // TPaneCount, a scan of the pane: it is called at most once in a spell of watched batches that
  // grow nothing (the count cannot change during the spell), once its quiet time has passed.
  template <class TCountPane>
  void BatchEnded(bool watched, const TPlotWatch& seen, TCountPane&& countPane) {
    if (!watched) return;
    const Clock::time_point now = Now();
    if (seen.Grew) {
      WatchFrom = now + QuietTime;
      QuietSince.reset();
      Landed = 0;
      Needed.reset();
      return;
    }
    Landed += seen.Landed;
    if (!QuietSince) {
      QuietSince = now;
    } else if (!Needed && now - *QuietSince >= QuietTime) {
      const TPaneCount pane = countPane();
      Needed = std::max(pane.Area, LandingsPerLitPixel * pane.Lit);
    }
  }
  // A whole second of watched batches has lit no new pixel, and enough points have landed in
  // the pane since the last growth.
  bool AtRest() const {
    return QuietSince && Now() - *QuietSince >= QuietTime && Needed && Landed >= *Needed;
  }
  // Input: whatever it did, the picture is watched afresh for a second.
  void Wake() {
    WatchFrom = Clock::time_point::min();
    QuietSince.reset();
  }
  // The pane was cleared (or the image rebuilt): no point has landed in the new picture.
  void PaneCleared() {
    Wake();
    Landed = 0;
    Needed.reset();
  }

 private:
  Clock::time_point WatchFrom = Clock::time_point::min();
  std::optional<Clock::time_point> QuietSince;
  // The points landed in the pane in watched batches since the last growth.
  uint64_t Landed = 0;
  // The landings the pane needs to rest, once counted in this spell.
  std::optional<uint64_t> Needed;
};

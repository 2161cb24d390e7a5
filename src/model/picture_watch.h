#pragma once

// Whether the picture can still change. Rendering comes to rest once a whole second of batches
// has set no pixel of the image to a new value: a finished picture (a set whose halves lie
// apart, filled) costs no processor time. Watching a batch costs a load per store, so a batch
// that has changed something starts a second of unwatched batches; then batches are watched
// again until one changes a pixel, or until a second of them has changed none. Where the
// picture keeps changing (halves that overlap in colour mode), only one batch in a second is
// watched. Input wakes it: the next batches are watched at once and a new second begins.

#include <chrono>
#include <functional>
#include <optional>

class TPictureWatch {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration QuietTime = std::chrono::seconds(1);

  // The time source; a test replaces it.
  std::function<Clock::time_point()> Now = [] { return Clock::now(); };

  // Whether the next batch is to be watched.
  bool WatchNext() const { return Now() >= WatchFrom; }
  // A batch has ended; changed is its answer when it was watched.
  void BatchEnded(bool watched, bool changed) {
    if (!watched) return;
    const Clock::time_point now = Now();
    if (changed) {
      WatchFrom = now + QuietTime;
      QuietSince.reset();
    } else if (!QuietSince) {
      QuietSince = now;
    }
  }
  // A whole second of watched batches has changed nothing.
  bool AtRest() const { return QuietSince && Now() - *QuietSince >= QuietTime; }
  // Input: whatever it did, the picture is watched afresh for a second.
  void Wake() {
    WatchFrom = Clock::time_point::min();
    QuietSince.reset();
  }

 private:
  Clock::time_point WatchFrom = Clock::time_point::min();
  std::optional<Clock::time_point> QuietSince;
};

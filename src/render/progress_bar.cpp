/*
 * Turns a share of work done and the seconds elapsed into one line of text, redrawn in place. Show
 * measures the time since construction and hands it to ShowAt, which writes the line only when it
 * differs from the last one drawn. That remembered line also sets how many characters are blanked,
 * on a redraw and in Finish.
 */
#include "render/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "render/message_text.h"

namespace {

// The time left is guessed from the pace so far once there is a pace to speak of.
constexpr double FirstGuessAfter = 1.0;       // seconds
constexpr double FirstGuessFraction = 0.001;  // of the work

}  // namespace

std::string ClockText(double seconds) {
  const auto whole = static_cast<long long>(std::ceil(std::max(0.0, seconds)));
  const long long hours = whole / 3600, minutes = whole / 60 % 60, secs = whole % 60;
  const auto twoDigits = [](long long n) { return MessageText(n < 10 ? "0" : "", n); };
  return hours > 0 ? MessageText(hours, ":", twoDigits(minutes), ":", twoDigits(secs))
                   : MessageText(minutes, ":", twoDigits(secs));
}

std::string TimeLeftText(double fraction, double elapsed) {
  if (fraction >= 1.0) return "0:00 left";
  // The negated test turns away NaN too, and a zero fraction stops here, before the division.
  if (elapsed < FirstGuessAfter || !(fraction >= FirstGuessFraction)) return {};
  // A quarter done in 10 seconds gives 10 * 0.75 / 0.25, so "0:30 left".
  return ClockText(elapsed * (1.0 - fraction) / fraction) + " left";
}

void TProgressBar::Show(double fraction) {
  // Comes before the Enabled test because a bar made from a share is disabled.
  if (Share) Share->store(fraction, std::memory_order_relaxed);
  if (!Enabled) return;
  ShowAt(fraction, std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
}

void TProgressBar::ShowAt(double fraction, double elapsed) {
  if (!Enabled) return;
  fraction = std::clamp(fraction, 0.0, 1.0);
  // Truncated, so 0.9996 shows 99.9% and 39 cells; 100.0% waits for the whole.
  const int permille = int(fraction * 1000.0);
  const int filled = permille * Cells / 1000;
  const std::string left = TimeLeftText(fraction, elapsed);
  char percent[16];
  std::snprintf(percent, sizeof percent, "%5.1f%%", permille / 10.0);
  const std::string line =
      MessageText("quindel-render [", std::string(size_t(filled), '#'),
                  std::string(size_t(Cells - filled), '.'), "] ", percent, "  ", left);
  if (line == Last) return;
  // Padded to the last line's length, so that a shorter line leaves nothing of it.
  const size_t pad = Last.size() > line.size() ? Last.size() - line.size() : 0;
  std::fprintf(Stream, "\r%s%*s", line.c_str(), int(pad), "");
  std::fflush(Stream);
  Last = line;
  Drawn = true;
}

void TProgressBar::Finish() {
  if (!Drawn) return;
  std::fprintf(Stream, "\r%*s\r", int(Last.size()), "");
  std::fflush(Stream);
  Drawn = false;
  // Without this, a later ShowAt with the same line would draw nothing.
  Last.clear();
}

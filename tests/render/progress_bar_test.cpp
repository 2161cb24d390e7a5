// The progress bar's line: the share done and the time left, guessed from the pace so far.

#include "render/progress_bar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Rounding up comes before the split into fields, so 59.5 s is 60 s and shows as 1:00, not 0:60.
// Hours appear only when there are some: 3723 s is 1 h, 2 min and 3 s. A negative time counts as
// zero.
TEST(ClockText, WholeSecondsRoundedUp) {
  for (const auto& [seconds, text] : std::vector<std::pair<double, std::string>>{{0, "0:00"},
                                                                                 {0.2, "0:01"},
                                                                                 {7, "0:07"},
                                                                                 {59.5, "1:00"},
                                                                                 {750, "12:30"},
                                                                                 {3723, "1:02:03"},
                                                                                 {-1, "0:00"}}) {
    EXPECT_EQ(ClockText(seconds), text) << seconds;
  }
}

// The time left is Elapsed * (1 - Fraction) / Fraction: a thousandth done in 1 s leaves 999 s,
// 16:39. Too short a time or too small a share gives no text, which also keeps a share of 0 out of
// the division; a finished job shows 0:00 however short it was.
TEST(TimeLeftText, AtThePaceSoFarOnceThereIsOne) {
  struct Case {
    double Fraction, Elapsed;
    const char* Text;
  };
  for (const Case& c : {Case{0.25, 0.5, ""}, Case{0.0005, 30, ""}, Case{0.0, 30, ""},
                        Case{0.001, 1, "16:39 left"}, Case{0.25, 10, "0:30 left"},
                        Case{0.5, 7200, "2:00:00 left"}, Case{1.0, 0.1, "0:00 left"}}) {
    EXPECT_EQ(TimeLeftText(c.Fraction, c.Elapsed), c.Text) << c.Fraction << " in " << c.Elapsed;
  }
}

// What a bar wrote to its stream.
class BarText {
 public:
  BarText() : Stream(open_memstream(&Buffer, &Size)) {}
  ~BarText() {
    // The stream may still write to the buffer while closing, so it is closed first; the buffer
    // then belongs to the caller, who frees it.
    std::fclose(Stream);
    std::free(Buffer);
  }
  std::string Text() {
    // open_memstream brings Buffer and Size up to date only on a flush or close.
    std::fflush(Stream);
    return std::string(Buffer, Size);
  }
  std::FILE* Stream;

 private:
  char* Buffer = nullptr;
  size_t Size = 0;
};

TEST(ProgressBar, ShowsTheTimeLeftOnceThereIsAPace) {
  BarText out;
  {
    // The inner block ends the bar's life while `out` is still there to show what its destructor
    // wrote.
    TProgressBar bar(out.Stream, true);
    bar.ShowAt(0.25, 0.5);  // too early to guess
    const std::string early = out.Text();
    EXPECT_NE(early.find(" 25.0%"), std::string::npos) << early;
    EXPECT_EQ(early.find("left"), std::string::npos) << early;
    bar.ShowAt(0.25, 10);  // 10 s for a quarter: 30 s to go
    const std::string later = out.Text();
    EXPECT_NE(later.find("[##########......"), std::string::npos) << later;
    EXPECT_TRUE(later.ends_with(" 25.0%  0:30 left")) << later;
    bar.ShowAt(0.25, 10);  // nothing moved: nothing drawn
    EXPECT_EQ(out.Text(), later);
    bar.ShowAt(1, 40);
    EXPECT_TRUE(out.Text().ends_with("100.0%  0:00 left")) << out.Text();
  }
  // Cleared at the end.
  const std::string all = out.Text();
  EXPECT_TRUE(all.ends_with("\r")) << all;
  // The text between the last two carriage returns must be blanks alone, the ones that wipe the
  // line. The search starts at size - 2 to pass over the final return.
  EXPECT_EQ(all.substr(all.rfind('\r', all.size() - 2) + 1).find_first_not_of(" \r"),
            std::string::npos);
}

TEST(ProgressBar, DisabledDrawsNothing) {
  BarText out;
  {
    TProgressBar bar(out.Stream, false);
    bar.ShowAt(0.5, 10);
    bar.Show(0.7);
  }
  EXPECT_EQ(out.Text(), "");
}

}  // namespace

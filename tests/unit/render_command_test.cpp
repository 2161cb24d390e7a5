// The quindel-render command line for the explorer's picture: its arguments, numbers that
// read back exactly or within their tolerances, and a reversed view as it is shown.

#include "model/render_command.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/number_text.h"
#include "engine/plane_view.h"

namespace {

// Fills a picture request by hand, turns it into one line of text with RenderCommandLine and
// checks that text; no process is started. For fixed values the expected text is spelled out,
// mostly as the whole line, so the order of the options, the quoting and what is left out are all
// part of the check. For random values the line is taken apart instead: Words splits it at white
// space, Numbers parses a comma list, and Bits compares each double with the one in the request.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A part that does not parse fails the test but is still pushed, so the values after it keep their
// places. A trailing comma adds no value, so callers check the count before they index.
std::vector<double> Numbers(const std::string& list) {
  std::vector<double> values;
  std::istringstream in(list);
  for (std::string part; std::getline(in, part, ',');) {
    const TNumberRead read = ReadNumber(part);
    EXPECT_TRUE(read.Ok()) << part;
    values.push_back(read.Value);
  }
  return values;
}

// Comparing bit patterns is stricter than ==, which takes -0.0 and 0.0 as equal.
uint64_t Bits(double v) {
  return std::bit_cast<uint64_t>(v);
}

// The count is for the whole picture: 2000 x 1600 pixels at 100 points each give 320000000. The
// view is written XMin, XMax, YMin, YMax, while TPlaneView has YMax before YMin. The space in the
// file name is what brings the quotes.
TEST(RenderCommandLineTest, AllArguments) {
  TPictureRequest r;
  r.BRe = -0.5;
  r.BIm = 0.25;
  r.View = TPlaneView{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2};
  r.Width = 2000;
  r.Height = 1600;
  r.PointsPerPixel = 100;
  r.Style = TAttractorStyle::Plain;
  EXPECT_EQ(RenderCommandLine(r, "twin dragon.png"),
            "quindel-render attractor -0.5,0.25 --view -2,3,-2,2 --size 2000x1600 --points "
            "320000000 --method chaos --style plain -o 'twin dragon.png'");
  // The exact method draws every pixel and takes no points.
  r.Method = TAttractorMethod::Exact;
  // PointsPerPixel is still 100 here, so it is the method alone that drops --points.
  EXPECT_EQ(RenderCommandLine(r, "twin dragon.png"),
            "quindel-render attractor -0.5,0.25 --view -2,3,-2,2 --size 2000x1600 --method exact "
            "--style plain -o 'twin dragon.png'");
}

TEST(RenderCommandLineTest, SizeAndPointsLeftToTheRenderer) {
  TPictureRequest r;
  r.BRe = 0.5;
  r.BIm = 0.5;
  r.View = TPlaneView{.XMin = -1, .XMax = 2, .YMax = 1.5, .YMin = -0.5};
  // A total needs both sides. With neither set, the 100 points per pixel cannot be multiplied out,
  // and both --size and --points are left out.
  r.PointsPerPixel = 100;  // no size: quindel-render's own count
  EXPECT_EQ(RenderCommandLine(r, "a.png"),
            "quindel-render attractor 0.5,0.5 --view -1,2,-0.5,1.5 --method chaos --style halves "
            "-o a.png");
  r.Width = 800;  // the height from the view's aspect, and so the count
  r.Style = TAttractorStyle::Density;
  EXPECT_EQ(RenderCommandLine(r, "a.png"),
            "quindel-render attractor 0.5,0.5 --view -1,2,-0.5,1.5 --size 800 --method chaos "
            "--style density "
            "-o a.png");
}

// The fixed seed repeats the same 2000 requests on each run with the same library, so a failure
// can be reproduced. The tolerances are left at their defaults, under which the numbers must come
// out in full.
TEST(RenderCommandLineTest, NumbersReadBackExactly) {
  std::mt19937_64 engine(12345);
  std::uniform_real_distribution<double> b(-0.7, 0.7), corner(-3, 3), extent(1e-12, 4);
  for (int i = 0; i < 2000; ++i) {
    TPictureRequest r;
    r.BRe = b(engine);
    r.BIm = b(engine);
    // An extent may be as small as 1e-12, where XMin and XMax differ only in their last digits and
    // rounding would merge them. The factor 0.8 below matches the 500 x 400 size.
    const double x = corner(engine), y = corner(engine), w = extent(engine);
    r.View = TPlaneView{.XMin = x, .XMax = x + w, .YMax = y + w * 0.8, .YMin = y};
    r.Width = 500;
    r.Height = 400;
    // Words knows nothing of quotes, so the file name has no space. The words are then the
    // program, attractor, b, --view and the view's corners, at indexes 0 to 4.
    const std::vector<std::string> words = Words(RenderCommandLine(r, "p.png"));
    ASSERT_GE(words.size(), 5u);
    ASSERT_EQ(words[3], "--view");
    const std::vector<double> bValues = Numbers(words[2]);
    const std::vector<double> view = Numbers(words[4]);
    ASSERT_EQ(bValues.size(), 2u);
    ASSERT_EQ(view.size(), 4u);
    EXPECT_EQ(Bits(bValues[0]), Bits(r.BRe));
    EXPECT_EQ(Bits(bValues[1]), Bits(r.BIm));
    EXPECT_EQ(Bits(view[0]), Bits(r.View.XMin));
    EXPECT_EQ(Bits(view[1]), Bits(r.View.XMax));
    EXPECT_EQ(Bits(view[2]), Bits(r.View.YMin));
    EXPECT_EQ(Bits(view[3]), Bits(r.View.YMax));
  }
}

// The product is 2^15 x 2^15 x 2^40 = 2^70, beyond 64 bits; wrapped around it would be 0. The
// expected number is 2^64 - 1, and the spaces around it make the match cover the whole number.
TEST(RenderCommandLineTest, PointsForTheWholePictureHeldAtTheLargestCount) {
  TPictureRequest r;
  r.View = TPlaneView{.XMin = -1, .XMax = 1, .YMax = 1, .YMin = -1};
  r.Width = 32768;
  r.Height = 32768;
  r.PointsPerPixel = uint64_t(1) << 40;
  EXPECT_NE(RenderCommandLine(r, "a.png").find(" --points 18446744073709551615 "),
            std::string::npos);
}

TEST(RenderCommandLineTest, ReversedViewIsWrittenAsShown) {
  TPictureRequest r;
  r.BRe = 0.5;
  r.BIm = 0.5;
  // Both axes run backwards, 3 to -2 and 2 to -2. Sorting the corners would give -2,3,-2,2 and
  // lose the mirroring.
  r.View = TPlaneView{.XMin = 3, .XMax = -2, .YMax = -2, .YMin = 2};
  EXPECT_EQ(
      RenderCommandLine(r, "a.png"),
      "quindel-render attractor 0.5,0.5 --view 3,-2,2,-2 --method chaos --style halves -o a.png");
}

// Numbers made from pixels are written within their tolerances, and no closer.
TEST(RenderCommandLineTest, NumbersFromPixelsWithinTheirTolerances) {
  TPictureRequest r;
  r.BRe = 0.5000000000000002;
  r.BIm = -0.18999999999999995;
  r.View = TPlaneView{.XMin = -2.0000000000000004,
                      .XMax = 3.0000000000000004,
                      .YMax = 0.3609999999999999,
                      .YMin = -2};
  // b and the view have a tolerance each. Within 1e-5, 0.3609999999999999 shortens to 0.361, but
  // not to 0.36, which is 1e-3 away.
  r.BTolerance = 1e-5;
  r.ViewTolerance = 1e-5;
  EXPECT_EQ(RenderCommandLine(r, "a.png"),
            "quindel-render attractor 0.5,-0.19 --view -2,3,-2,0.361 --method chaos --style halves "
            "-o a.png");
  r.BTolerance = 0;  // typed: in full
  EXPECT_EQ(Words(RenderCommandLine(r, "a.png"))[2], "0.5000000000000002,-0.18999999999999995");
}

}  // namespace

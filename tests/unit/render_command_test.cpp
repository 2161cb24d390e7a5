// The quindel-render command line for the explorer's picture: its arguments, numbers that
// read back exactly, and the view it gives for a reversed one.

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

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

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

uint64_t Bits(double v) {
  return std::bit_cast<uint64_t>(v);
}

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
            "320000000 --style plain -o 'twin dragon.png'");
}

TEST(RenderCommandLineTest, SizeAndPointsLeftToTheRenderer) {
  TPictureRequest r;
  r.BRe = 0.5;
  r.BIm = 0.5;
  r.View = TPlaneView{.XMin = -1, .XMax = 2, .YMax = 1.5, .YMin = -0.5};
  r.PointsPerPixel = 100;  // no size: quindel-render's own count
  EXPECT_EQ(RenderCommandLine(r, "a.png"),
            "quindel-render attractor 0.5,0.5 --view -1,2,-0.5,1.5 --style halves -o a.png");
  r.Width = 800;  // the height from the view's aspect, and so the count
  r.Style = TAttractorStyle::Density;
  EXPECT_EQ(RenderCommandLine(r, "a.png"),
            "quindel-render attractor 0.5,0.5 --view -1,2,-0.5,1.5 --size 800 --style density "
            "-o a.png");
}

TEST(RenderCommandLineTest, NumbersReadBackExactly) {
  std::mt19937_64 engine(12345);
  std::uniform_real_distribution<double> b(-0.7, 0.7), corner(-3, 3), extent(1e-12, 4);
  for (int i = 0; i < 2000; ++i) {
    TPictureRequest r;
    r.BRe = b(engine);
    r.BIm = b(engine);
    const double x = corner(engine), y = corner(engine), w = extent(engine);
    r.View = TPlaneView{.XMin = x, .XMax = x + w, .YMax = y + w * 0.8, .YMin = y};
    r.Width = 500;
    r.Height = 400;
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

TEST(RenderCommandLineTest, PointsForTheWholePictureHeldAtTheLargestCount) {
  TPictureRequest r;
  r.View = TPlaneView{.XMin = -1, .XMax = 1, .YMax = 1, .YMin = -1};
  r.Width = 32768;
  r.Height = 32768;
  r.PointsPerPixel = uint64_t(1) << 40;
  EXPECT_NE(RenderCommandLine(r, "a.png").find(" --points 18446744073709551615 "),
            std::string::npos);
}

// The attractor is symmetric about 1 / (2 (1 - b)): z is in A(b) exactly when 1/(1-b) - z is.
struct MirrorCase {
  double bRe, bIm;
  TPlaneView view;
};

class CommandViewTest : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(CommandViewTest, ReversedViewGivesTheMirrorPointAtEveryPixel) {
  const MirrorCase& c = GetParam();
  const TPaneSize pane{500, 400};
  const TPlaneView upright = CommandView(c.bRe, c.bIm, c.view);
  EXPECT_LT(upright.XMin, upright.XMax);
  EXPECT_LT(upright.YMin, upright.YMax);
  // 1 / (1 - b), worked out apart from the code under test.
  const double dRe = 1 - c.bRe, dIm = -c.bIm, n = dRe * dRe + dIm * dIm;
  const TPlanePoint sum{dRe / n, -dIm / n};
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {500.0, 400.0}, {137.0, 291.0}, {250.0, 0.0}}) {
    const TPlanePoint p = PickPoint(c.view, pane, x, y);
    const TPlanePoint q = PickPoint(upright, pane, x, y);
    EXPECT_NEAR(p.Re + q.Re, sum.Re, 1e-12) << x << "," << y;
    EXPECT_NEAR(p.Im + q.Im, sum.Im, 1e-12) << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandViewTest,
    ::testing::Values(MirrorCase{0.5, 0.5, {.XMin = 3, .XMax = -2, .YMax = -2, .YMin = 2}},
                      MirrorCase{-0.3, 0.6, {.XMin = 0.4, .XMax = 0.1, .YMax = 0.2, .YMin = 0.44}},
                      MirrorCase{0.2, -0.7, {.XMin = -1, .XMax = -1.5, .YMax = 0, .YMin = 0.4}}));

TEST(CommandViewTest, UprightViewIsKept) {
  const TPlaneView v{.XMin = -2, .XMax = 3, .YMax = 2, .YMin = -2};
  EXPECT_EQ(CommandView(0.5, 0.5, v), v);
}

TEST(CommandViewTest, CommandLineWritesTheUprightView) {
  TPictureRequest r;
  r.BRe = 0.5;
  r.BIm = 0.5;
  r.View = TPlaneView{.XMin = 3, .XMax = -2, .YMax = -2, .YMin = 2};
  // 1 / (1 - b) = 1 + i: x runs from 1 - 3 to 1 + 2, y from 1 - 2 to 1 + 2.
  EXPECT_EQ(RenderCommandLine(r, "a.png"),
            "quindel-render attractor 0.5,0.5 --view -2,3,-1,3 --style halves -o a.png");
}

}  // namespace

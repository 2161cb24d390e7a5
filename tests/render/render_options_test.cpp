// The command line as the renderers receive it: defaults, sizes from the view's aspect, and
// the inputs that are refused.

#include "render/render_options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "render_test_support.h"

namespace {

TParsedOptions Parse(const std::vector<std::string_view>& args) {
  return ParseRenderOptions(args, 7);
}

TEST(RenderOptions, AttractorDefaults) {
  const TParsedOptions p = Parse({"attractor", "0.5,0.5", "-o", "t.png"});
  ASSERT_TRUE(p.Ok) << p.Error;
  const TRenderOptions& o = p.Options;
  EXPECT_EQ(o.Command, TRenderCommand::Attractor);
  EXPECT_EQ(o.BRe, 0.5);
  EXPECT_EQ(o.BIm, 0.5);
  EXPECT_EQ(o.Style, TAttractorStyle::Halves);
  EXPECT_EQ(o.Threads, 7);
  EXPECT_FALSE(o.Quiet);
  EXPECT_EQ(o.Output, "t.png");
  // The twindragon's box [-2/3, 5/3] x [-1/3, 4/3] widened by 5 % on each side.
  EXPECT_NEAR(o.View.XMin, -2.0 / 3 - 0.05 * 7 / 3, 1e-12);
  EXPECT_NEAR(o.View.XMax, 5.0 / 3 + 0.05 * 7 / 3, 1e-12);
  EXPECT_NEAR(o.View.YMin, -1.0 / 3 - 0.05 * 5 / 3, 1e-12);
  EXPECT_NEAR(o.View.YMax, 4.0 / 3 + 0.05 * 5 / 3, 1e-12);
  EXPECT_EQ(o.Width, 1000);
  EXPECT_EQ(o.Height, 714);  // 1000 * (5/3) / (7/3), rounded
  EXPECT_EQ(o.Points, 100ull * 1000 * 714);
}

TEST(RenderOptions, LocusDefaults) {
  const TParsedOptions p = Parse({"locus", "-o", "m.png"});
  ASSERT_TRUE(p.Ok) << p.Error;
  const TRenderOptions& o = p.Options;
  EXPECT_EQ(o.Command, TRenderCommand::Locus);
  EXPECT_EQ(o.View.XMin, -1.0);
  EXPECT_EQ(o.View.XMax, 1.0);
  EXPECT_EQ(o.View.YMin, -1.0);
  EXPECT_EQ(o.View.YMax, 1.0);
  EXPECT_EQ(o.Width, 1000);
  EXPECT_EQ(o.Height, 1000);
  EXPECT_EQ(o.Depth, 40);
}

TEST(RenderOptions, EveryOptionInAnyOrder) {
  const TParsedOptions p =
      Parse({"attractor", "--quiet", "-o", "x.png", "--size", "300x700", "-0.25,-0.5", "--view",
             "-1,2,-3,4", "--points", "12345", "--style", "density", "--threads", "3"});
  ASSERT_TRUE(p.Ok) << p.Error;
  const TRenderOptions& o = p.Options;
  EXPECT_EQ(o.BRe, -0.25);
  EXPECT_EQ(o.BIm, -0.5);
  EXPECT_EQ(o.View.XMin, -1.0);
  EXPECT_EQ(o.View.XMax, 2.0);
  EXPECT_EQ(o.View.YMin, -3.0);
  EXPECT_EQ(o.View.YMax, 4.0);
  EXPECT_EQ(o.Width, 300);
  EXPECT_EQ(o.Height, 700);
  EXPECT_EQ(o.Points, 12345u);
  EXPECT_EQ(o.Style, TAttractorStyle::Density);
  EXPECT_EQ(o.Threads, 3);
  EXPECT_TRUE(o.Quiet);
  EXPECT_EQ(o.Output, "x.png");
}

struct TSizeCase {
  const char* View;
  const char* Size;
  int Width, Height;
};

class SizeFromAspect : public testing::TestWithParam<TSizeCase> {};

TEST_P(SizeFromAspect, LoneWidthTakesTheViewsAspectRounded) {
  const TSizeCase& c = GetParam();
  const TParsedOptions p = Parse({"locus", "--view", c.View, "--size", c.Size, "-o", "m.png"});
  ASSERT_TRUE(p.Ok) << p.Error;
  EXPECT_EQ(p.Options.Width, c.Width);
  EXPECT_EQ(p.Options.Height, c.Height);
  EXPECT_EQ(p.Options.Points, 100ull * uint64_t(c.Width) * uint64_t(c.Height));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeFromAspect,
    testing::Values(TSizeCase{"-1,1,-1,1", "640", 640, 640}, TSizeCase{"0,3,0,1", "100", 100, 33},
                    TSizeCase{"0,3,0,2", "100", 100, 67}, TSizeCase{"0,1,0,2", "300", 300, 600},
                    TSizeCase{"0,1,0,0.0001", "1000", 1000, 1}, TSizeCase{"0,3,0,1", "7x9", 7, 9},
                    TSizeCase{"0,1,0,1", "32768x1", 32768, 1}));

TEST(RenderOptions, RealBGetsAViewWithHeight) {
  // A(0.6) is the segment [0, 2.5]: a box of no height, widened by 5 % of its width.
  const TParsedOptions p = Parse({"attractor", "0.6,0", "-o", "s.png"});
  ASSERT_TRUE(p.Ok) << p.Error;
  EXPECT_NEAR(p.Options.View.XMin, -0.125, 1e-12);
  EXPECT_NEAR(p.Options.View.XMax, 2.625, 1e-12);
  EXPECT_NEAR(p.Options.View.YMin, -0.125, 1e-12);
  EXPECT_NEAR(p.Options.View.YMax, 0.125, 1e-12);
  EXPECT_EQ(p.Options.Height, 91);
}

// Inputs refused with a message (the program's exit code 2), grouped by what is wrong.
const std::vector<std::vector<std::string_view>> BadInputs = {
    {},
    {"julia", "-o", "x.png"},
    {"attractor", "-o", "x.png"},
    {"attractor", "1,0", "-o", "x.png"},
    {"attractor", "0,-1", "-o", "x.png"},
    {"attractor", "0.8,0.6000001", "-o", "x.png"},
    {"attractor", "0.5", "-o", "x.png"},
    {"attractor", "0.5,0.5,0.5", "-o", "x.png"},
    {"attractor", "0.5,i", "-o", "x.png"},
    {"attractor", "0.5,", "-o", "x.png"},
    {"attractor", "nan,0", "-o", "x.png"},
    {"attractor", "0.5,0.5", "0.1,0.1", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--size", "0", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--size", "32769", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--size", "100x0", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--size", "100x32769", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--size", "-100", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--size", "100x", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--size", "1e3", "-o", "x.png"},
    {"locus", "--view", "0,1,0,4", "--size", "10000", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--view", "1,1,0,1", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--view", "2,1,0,1", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--view", "0,1,1,1", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--view", "0,1,2,1", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--view", "0,1,0", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--view", "0,1,0,1x", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--points", "0", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--points", "10000000000001", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--points", "-5", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--points", "1.5", "-o", "x.png"},
    {"locus", "--depth", "0", "-o", "x.png"},
    {"locus", "--depth", "-3", "-o", "x.png"},
    {"locus", "--depth", "ten", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--style", "rainbow", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--threads", "0", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--colour", "-o", "x.png"},
    {"attractor", "0.5,0.5", "-x", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--depth", "5", "-o", "x.png"},
    {"locus", "--points", "5", "-o", "x.png"},
    {"locus", "--style", "plain", "-o", "x.png"},
    {"locus", "0.5,0.5", "-o", "x.png"},
    {"attractor", "0.5,0.5"},
    {"attractor", "0.5,0.5", "-o"},
    {"attractor", "0.5,0.5", "-o", "x.png", "--size"},
};

TEST(RenderOptions, BadInputsAreRefusedWithOneLine) {
  for (const auto& args : BadInputs) {
    std::string line;
    for (const auto a : args) line += std::string(a) + " ";
    const TParsedOptions p = Parse(args);
    EXPECT_FALSE(p.Ok) << line;
    EXPECT_FALSE(p.Error.empty()) << line;
    EXPECT_EQ(p.Error.find('\n'), std::string::npos) << line;
  }
}

TEST(RenderOptions, SidesAndCountsAtTheirLimitsAreTaken) {
  for (const std::vector<std::string_view>& args : {
           std::vector<std::string_view>{"attractor", "0.5,0.5", "--size", "1x1", "-o", "x"},
           {"attractor", "0.5,0.5", "--size", "32768x32768", "-o", "x"},
           {"attractor", "0.5,0.5", "--points", "1", "-o", "x"},
           {"attractor", "0.5,0.5", "--points", "10000000000000", "-o", "x"},
           {"attractor", "0.999,0", "-o", "x"},
           {"attractor", "0,0", "-o", "x"},
           {"locus", "--depth", "1", "-o", "x"},
       }) {
    const TParsedOptions p = Parse(args);
    EXPECT_TRUE(p.Ok) << args[2] << " " << args[3] << ": " << p.Error;
  }
}

}  // namespace

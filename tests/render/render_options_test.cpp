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

// Seven stands for the machine's default thread count, so a test can tell it from a number given
// with --threads.
TParsedOptions Parse(const std::vector<std::string_view>& args) {
  return ParseRenderOptions(args, 7);
}

TEST(RenderOptions, AttractorDefaults) {
  const TParsedOptions p = Parse({"attractor", "0.5,0.5", "-o", "t.png"});
  ASSERT_TRUE(p.Ok) << p.Error;
  const TRenderOptions& o = p.Options;
  EXPECT_EQ(o.Kind, TPictureKind::Attractor);
  EXPECT_EQ(o.BRe, 0.5);
  EXPECT_EQ(o.BIm, 0.5);
  EXPECT_EQ(o.Style, TAttractorStyle::Halves);
  EXPECT_EQ(o.Threads, 7);
  EXPECT_FALSE(o.Quiet);
  EXPECT_EQ(o.Output, "t.png");
  // The twindragon's box [-2/3, 5/3] x [-1/3, 4/3] widened by 5 % on each side.
  EXPECT_NEAR(o.View.XMin, -2.0 / 3 - 0.05 * 7 / 3, 1e-12);
  // The margin is 5 % of the box's own extent on each axis: 0.05 * 7/3, about 0.117, puts XMax
  // near 1.783.
  EXPECT_NEAR(o.View.XMax, 5.0 / 3 + 0.05 * 7 / 3, 1e-12);
  EXPECT_NEAR(o.View.YMin, -1.0 / 3 - 0.05 * 5 / 3, 1e-12);
  EXPECT_NEAR(o.View.YMax, 4.0 / 3 + 0.05 * 5 / 3, 1e-12);
  EXPECT_EQ(o.Width, 1000);
  EXPECT_EQ(o.Height, 714);  // 1000 * (5/3) / (7/3), rounded
  EXPECT_EQ(o.Method, TAttractorMethod::Exact);
  // The exact method counts no points, and the options say so with 0.
  EXPECT_EQ(o.Points, 0u);
}

// Without --method a picture is exact, unless --points asks for the chaos game; the chaos
// game's points default to 100 a pixel; the exact method takes no points.
TEST(RenderOptions, MethodDefaultsAndRefusals) {
  struct TCase {
    std::vector<std::string_view> Args;
    bool Ok;
    TAttractorMethod Method;
    uint64_t Points;
    const char* Error;
  };
  // The chaos default is 100 * 40 * 20 = 80000 points for the 40x20 picture that every case asks
  // for. "--meth" is taken as a short form of --method, while values must match in full and in
  // case. In the refused rows only Ok and Error are compared; the method and points there just
  // fill the fields.
  const TCase cases[] = {
      {{}, true, TAttractorMethod::Exact, 0, ""},
      {{"--points", "5000"}, true, TAttractorMethod::Chaos, 5000, ""},
      {{"--method", "chaos"}, true, TAttractorMethod::Chaos, 100ull * 40 * 20, ""},
      {{"--method=chaos", "--points", "7"}, true, TAttractorMethod::Chaos, 7, ""},
      {{"--method", "exact"}, true, TAttractorMethod::Exact, 0, ""},
      {{"--meth", "exact"}, true, TAttractorMethod::Exact, 0, ""},
      {{"--method", "exact", "--points", "7"},
       false,
       TAttractorMethod::Exact,
       0,
       "--points is the chaos game's count; --method exact draws every pixel the set meets and "
       "takes none"},
      {{"--method", "random"},
       false,
       TAttractorMethod::Exact,
       0,
       "--method must be exact or chaos, not 'random'"},
      {{"--method", "Exact"},
       false,
       TAttractorMethod::Exact,
       0,
       "--method must be exact or chaos, not 'Exact'"},
  };
  for (const TCase& c : cases) {
    // The case's options come after a complete command line, so what it adds is the only thing
    // that can change the outcome.
    std::vector<std::string_view> args = {"attractor", "0.5,0.5", "--size", "40x20", "-o", "t.png"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const TParsedOptions p = Parse(args);
    const std::string label = c.Args.empty() ? "(none)" : std::string(c.Args[0]);
    ASSERT_EQ(p.Ok, c.Ok) << label << ": " << p.Error;
    if (!c.Ok) {
      EXPECT_EQ(p.Error, c.Error) << label;
      continue;
    }
    EXPECT_EQ(p.Options.Method, c.Method) << label;
    EXPECT_EQ(p.Options.Points, c.Points) << label;
  }
  // --method belongs to the attractor alone; the message names the command, since the option
  // itself is known.
  const TParsedOptions locus = Parse({"locus", "--method", "exact", "-o", "m.png"});
  EXPECT_FALSE(locus.Ok);
  EXPECT_EQ(locus.Error, "unknown option '--method' for locus");
}

TEST(RenderOptions, LocusDefaults) {
  const TParsedOptions p = Parse({"locus", "-o", "m.png"});
  ASSERT_TRUE(p.Ok) << p.Error;
  const TRenderOptions& o = p.Options;
  EXPECT_EQ(o.Kind, TPictureKind::Locus);
  EXPECT_EQ(o.View.XMin, -1.0);
  EXPECT_EQ(o.View.XMax, 1.0);
  EXPECT_EQ(o.View.YMin, -1.0);
  EXPECT_EQ(o.View.YMax, 1.0);
  // The default view is as wide as it is high, so the default width of 1000 gives the same height.
  EXPECT_EQ(o.Width, 1000);
  EXPECT_EQ(o.Height, 1000);
  EXPECT_EQ(o.Depth, 40);
}

TEST(RenderOptions, EveryOptionInAnyOrder) {
  // The operand "-0.25,-0.5" stands among the options and begins with '-', yet it must be read as
  // b and not as an option. The view is 3 by 7, the aspect of 300x700, so its bounds come back
  // without being widened.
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

// A view and a --size as typed, with the sides they must give.
struct TSizeCase {
  const char* View;
  const char* Size;
  int Width, Height;
};

// It adds nothing to the fixture but the case that GetParam returns.
class SizeFromAspect : public testing::TestWithParam<TSizeCase> {};

// The height is the width times the view's height over its width, rounded to the nearest pixel.
TEST_P(SizeFromAspect, LoneWidthTakesTheViewsAspectRounded) {
  const TSizeCase& c = GetParam();
  const TParsedOptions p = Parse({"locus", "--view", c.View, "--size", c.Size, "-o", "m.png"});
  ASSERT_TRUE(p.Ok) << p.Error;
  EXPECT_EQ(p.Options.Width, c.Width);
  EXPECT_EQ(p.Options.Height, c.Height);
}

// For a view of 3 by 1, 100 wide gives 33.3 and so 33; for 3 by 2 it gives 66.7 and so 67. A
// height that would round to 0 (1000 * 0.0001 = 0.1) becomes 1. When both sides are given, as in
// 7x9, they are taken as they stand, whatever the view's aspect.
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
  // 5 % of 2.5 is 0.125. The same margin is used above and below the segment, since 5 % of its own
  // height would be 0 and leave a view with no area.
  EXPECT_NEAR(p.Options.View.XMin, -0.125, 1e-12);
  EXPECT_NEAR(p.Options.View.XMax, 2.625, 1e-12);
  EXPECT_NEAR(p.Options.View.YMin, -0.125, 1e-12);
  EXPECT_NEAR(p.Options.View.YMax, 0.125, 1e-12);
  // The view is 2.75 by 0.25, so 1000 * 0.25 / 2.75 = 90.9 rounds to 91.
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
    {"attractor", "0.5+0.5", "-o", "x.png"},
    {"attractor", "0.5+i", "-o", "x.png"},
    {"attractor", "0.5+-0.5i", "-o", "x.png"},
    {"attractor", "+0.5i", "-o", "x.png"},
    {"attractor", "0.5i", "-o", "x.png"},
    {"attractor", "0.5,0.5i", "-o", "x.png"},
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
    {"attractor", "0.5,0.5", "--view", "0,1,1,1", "-o", "x.png"},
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
    {"attractor", "0.5,0.5", "-h=1", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--help=x", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--version=", "-o", "x.png"},
    {"attractor", "0.5,0.5", "--depth", "5", "-o", "x.png"},
    {"locus", "--points", "5", "-o", "x.png"},
    {"locus", "--style", "plain", "-o", "x.png"},
    {"locus", "0.5,0.5", "-o", "x.png"},
    {"attractor", "0.5,0.5"},
    {"attractor", "0.5,0.5", "-o"},
    {"attractor", "0.5,0.5", "-o", "x.png", "--size"},
};

// Only the refusal and the form of its message are checked here; the wording is held by the
// message tests further down. Some entries sit just beyond a limit: |b| a little over 1, a side of
// 32769, and a lone width of 10000 on a view four times as high as wide, which would need 40000
// rows.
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

// The accepted side of the limits in BadInputs: 32768 against 32769, and 10^13 points against one
// more. |b| may come close to 1 and may be 0.
TEST(RenderOptions, SidesAndCountsAtTheirLimitsAreTaken) {
  for (const std::vector<std::string_view>& args : {
           // The first entry spells out its type because the loop takes the list's element type
           // from it; the bare braces that follow have none of their own.
           std::vector<std::string_view>{"attractor", "0.5,0.5", "--size", "1x1", "-o", "x"},
           {"attractor", "0.5,0.5", "--size", "32768x32768", "-o", "x"},
           {"attractor", "0.5,0.5", "--points", "1", "-o", "x"},
           {"attractor", "0.5,0.5", "--points", "10000000000000", "-o", "x"},
           {"attractor", "0.999,0", "-o", "x"},
           {"attractor", "0,0", "-o", "x"},
           {"locus", "--depth", "1", "-o", "x"},
       }) {
    const TParsedOptions p = Parse(args);
    // The shortest entry has four words, so args[2] and args[3] exist for each of them.
    EXPECT_TRUE(p.Ok) << args[2] << " " << args[3] << ": " << p.Error;
  }
}

}  // namespace

namespace {

// The forms getopt_long takes, each giving the same options.
TEST(RenderOptions, GetoptForms) {
  // A value may follow its option, be joined with '=', or be glued to a short option as in
  // -ox.png; a long name may be cut short while it still fits one option only; and options may
  // come before the command. "--si" is as short as --size can get, since "--s" would fit --style
  // as well.
  for (const std::vector<std::string_view>& args : {
           std::vector<std::string_view>{"locus", "--size", "800", "-o", "x.png"},
           {"locus", "--size=800", "-o", "x.png"},
           {"locus", "--si=800", "-ox.png"},
           {"--output=x.png", "locus", "--siz", "800"},
           {"locus", "--output", "x.png", "--size=800"},
       }) {
    std::string line;
    for (const auto a : args) line += std::string(a) + " ";
    const TParsedOptions p = Parse(args);
    ASSERT_TRUE(p.Ok) << line << ": " << p.Error;
    EXPECT_EQ(p.Options.Kind, TPictureKind::Locus) << line;
    EXPECT_EQ(p.Options.Width, 800) << line;
    EXPECT_EQ(p.Options.Output, "x.png") << line;
  }
  // After --, an operand may start with '-'; a value is taken whatever it starts with.
  const TParsedOptions p =
      Parse({"attractor", "-o", "-", "--view", "-2,-1,-2,-1", "--", "-0.5,0.5"});
  // The lone "-" is the value of -o and the view's bounds are the value of --view, though both
  // begin with '-'; b comes after the "--".
  ASSERT_TRUE(p.Ok) << p.Error;
  EXPECT_EQ(p.Options.Output, "-");
  EXPECT_EQ(p.Options.BRe, -0.5);
  EXPECT_EQ(p.Options.View.XMin, -2.0);
  // After --, nothing is an option.
  const TParsedOptions after = Parse({"locus", "-o", "x.png", "--", "--size=800"});
  EXPECT_FALSE(after.Ok);
  // Past the "--" the word is a plain operand, and locus takes none, so it is refused as an
  // argument and not read as a size.
  EXPECT_EQ(after.Error, "unexpected argument '--size=800'");
}

// A request for help or the version is answered even when the rest could not be drawn: one line
// has a size of 0, others lack b, the output or the command itself. Short forms of the two names
// work too.
TEST(RenderOptions, HelpAndVersionAreAnswered) {
  for (const auto& [args, action] :
       std::vector<std::pair<std::vector<std::string_view>, TRenderAction>>{
           {{"--help"}, TRenderAction::Help},
           {{"-h"}, TRenderAction::Help},
           {{"--he"}, TRenderAction::Help},
           {{"locus", "--size", "0", "--help"}, TRenderAction::Help},
           {{"--version"}, TRenderAction::Version},
           {{"attractor", "--vers"}, TRenderAction::Version},
       }) {
    const TParsedOptions p = Parse(args);
    EXPECT_TRUE(p.Ok) << args[0] << ": " << p.Error;
    EXPECT_EQ(p.Action, action) << args[0];
  }
  // An ordinary command line asks for a picture.
  EXPECT_EQ(Parse({"locus", "-o", "x"}).Action, TRenderAction::Render);
  EXPECT_TRUE(RenderUsage().starts_with("Usage: quindel-render attractor RE,IM"));
}

// Each message says what is wrong: the words it must hold, and what it must not say.
struct TMessageCase {
  std::vector<std::string_view> Args;
  const char* Says;
  // Words that would show the wrong reason was given, or that a raw "nan" or "inf" reached the
  // user; empty when there is nothing to exclude.
  const char* NotSays;
};

TEST(RenderOptions, MessagesSayWhatIsWrong) {
  // The extreme views fail at different steps. From -1e308 to 1e308 the width itself overflows a
  // double; 1e400 is not finite as a bound; a width of 1e-300 under a height of 1 asks for far too
  // many rows; and a width of 1e308 is a valid number, but the height to match it at 1x32768 is
  // not. The ambiguous "--s" lists --style although locus does not take it, so names are matched
  // before the command's own options are checked. "-o" and "--output" count as one option given
  // twice.
  const std::vector<TMessageCase> cases = {
      {{"attractor", "-inf,0", "-o", "x"},
       "|b| must be below 1, and |-inf,0| is infinite",
       "option"},
      {{"attractor", "1e400,0", "-o", "x"}, "|b| must be below 1", "RE,IM"},
      {{"attractor", "nan,0", "-o", "x"}, "RE,IM or RE+IMi, not 'nan,0'", "below 1"},
      {{"locus", "--view", "-1e308,1e308,-1e308,1e308", "-o", "x"}, "too large", "nan"},
      {{"locus", "--view", "-1,1e400,-1,1", "-o", "x"}, "finite", "nan"},
      {{"locus", "--view", "0,1e-310,0,1e-310", "-o", "x"}, "too small", "nan"},
      {{"locus", "--view", "0,1e-300,0,1", "-o", "x"}, "more than 32768 pixels high", "inf"},
      {{"locus", "--view", "-1e308,0,-1,1", "--size", "1x32768", "-o", "x"},
       "too large to be widened",
       "inf"},
      {{"locus", "--size", "8", "--size", "9", "-o", "x"}, "option '--size' given twice", ""},
      {{"locus", "-o", "x", "--output=y"}, "option '--output' given twice", ""},
      {{"locus", "--quiet", "--quiet", "-o", "x"}, "option '--quiet' given twice", ""},
      {{"locus", "--s", "8", "-o", "x"}, "option '--s' is ambiguous: --size, --style", ""},
      {{"locus", "--quiet=yes", "-o", "x"}, "option '--quiet' takes no value", ""},
      {{"locus", "-o"}, "option '-o' needs a value", ""},
      {{"locus", "--size"}, "option '--size' needs a value", ""},
      {{"locus", "--bogus", "-o", "x"}, "unknown option '--bogus'", ""},
      {{"locus", "-x", "-o", "x"}, "unknown option '-x'", ""},
      {{"locus", "--points=5", "-o", "x"}, "unknown option '--points' for locus", ""},
      {{"locus", "--output="}, "--output needs a file name", ""},
  };
  for (const TMessageCase& c : cases) {
    std::string line;
    for (const auto a : c.Args) line += std::string(a) + " ";
    const TParsedOptions p = Parse(c.Args);
    EXPECT_FALSE(p.Ok) << line;
    EXPECT_NE(p.Error.find(c.Says), std::string::npos) << line << ": " << p.Error;
    // The empty string is found in any text, so searching for it would fail every case that
    // excludes nothing.
    if (*c.NotSays) {
      EXPECT_EQ(p.Error.find(c.NotSays), std::string::npos) << line << ": " << p.Error;
    }
  }
}

// 1e-400 lies below the smallest double above zero and rounds to 0. Text to number conversions may
// report that as a range error, as they do 1e400, but only the overflow is to be refused.
TEST(RenderOptions, NumbersTooSmallForADoubleAreTheirRoundedValue) {
  const TParsedOptions p = Parse({"attractor", "1e-400,0.5", "-o", "x"});
  ASSERT_TRUE(p.Ok) << p.Error;
  EXPECT_EQ(p.Options.BRe, 0.0);
  EXPECT_EQ(p.Options.BIm, 0.5);
  const TParsedOptions negative = Parse({"attractor", "-1e-400,-4e-320", "-o", "x"});
  ASSERT_TRUE(negative.Ok) << negative.Error;
  // The comparison holds for 0 and -0 alike, so the sign left by -1e-400 is not checked.
  EXPECT_EQ(negative.Options.BRe, 0.0);
  // -4e-320 is still a double, though one with few digits left, so it must come back near its
  // value and not as 0. The two bounds leave room for its rounding.
  EXPECT_GT(negative.Options.BIm, -5e-320);
  EXPECT_LT(negative.Options.BIm, 0.0);
}

// A picture of another aspect than its view gets the view widened about its centre, so that
// its pixels are square; a note says so when the user gave the view.
struct TAspectCase {
  std::vector<std::string_view> Args;
  double XMin, XMax, YMin, YMax;
  // Whether the user must be told of the widening.
  bool Note;
};

TEST(RenderOptions, ViewIsWidenedToThePicturesAspect) {
  // Only the axis that is too short for the picture grows. A view 4 wide and 1 high at 100x100
  // needs a height of 4, and about its centre 0.5 that is -1.5 to 2.5. At 1000 wide, a height of
  // 0.0001 gets a single row of 0.001, so 0.00005 plus and minus 0.0005. At 100x33 the exact
  // height would be 33.3 rows; the difference is mere rounding and changes nothing.
  const std::vector<TAspectCase> cases = {
      {{"locus", "--size", "200x100"}, -2, 2, -1, 1, false},
      {{"locus", "--size", "100x200"}, -1, 1, -2, 2, false},
      {{"locus", "--view", "-1,1,-1,1", "--size", "200x100"}, -2, 2, -1, 1, true},
      {{"locus", "--view", "0,4,0,1", "--size", "100x100"}, 0, 4, -1.5, 2.5, true},
      {{"locus", "--view", "0,1,0,0.0001", "--size", "1000"}, 0, 1, -0.00045, 0.00055, true},
      // The height a lone width gives, rounded, keeps the view as it is.
      {{"locus", "--view", "0,3,0,1", "--size", "100x33"}, 0, 3, 0, 1, false},
      {{"locus", "--view", "0,3,0,1", "--size", "100"}, 0, 3, 0, 1, false},
  };
  for (const TAspectCase& c : cases) {
    std::vector<std::string_view> args = c.Args;
    args.insert(args.end(), {"-o", "x.png"});
    std::string line;
    for (const auto a : c.Args) line += std::string(a) + " ";
    const TParsedOptions p = Parse(args);
    ASSERT_TRUE(p.Ok) << line << ": " << p.Error;
    const TPlaneView& v = p.Options.View;
    EXPECT_NEAR(v.XMin, c.XMin, 1e-12) << line;
    EXPECT_NEAR(v.XMax, c.XMax, 1e-12) << line;
    EXPECT_NEAR(v.YMin, c.YMin, 1e-12) << line;
    EXPECT_NEAR(v.YMax, c.YMax, 1e-12) << line;
    // No note comes for a default view, which the user did not choose, nor for a view that kept
    // its bounds.
    EXPECT_EQ(!p.Note.empty(), c.Note) << line << ": " << p.Note;
    if (c.Note) {
      EXPECT_NE(p.Note.find("widened"), std::string::npos) << p.Note;
    }
  }
  // The default view of an attractor is widened alike, without a note.
  const TParsedOptions p = Parse({"attractor", "0.5,0.5", "--size", "1000x300", "-o", "x"});
  ASSERT_TRUE(p.Ok) << p.Error;
  const TPlaneView& v = p.Options.View;
  // Square pixels: a column is as wide in the plane as a row is high.
  EXPECT_NEAR((v.XMax - v.XMin) / 1000, (v.YMax - v.YMin) / 300, 1e-15);
  EXPECT_EQ(p.Note, "");
}

}  // namespace

namespace {

// b as RE,IM or as the explorer's file names write it, RE+IMi.
TEST(RenderOptions, BInTheFormOfTheExplorersFileNames) {
  struct TCase {
    const char* Text;
    double Re, Im;
  };
  // The sign that parts the two numbers must be told from the sign of an exponent:
  // "-1E-05-2.5e-01i" splits before the 2.5, not after the E. The imaginary part keeps its own
  // sign, even on a zero.
  for (const TCase& c :
       {TCase{"0.5+0.5i", 0.5, 0.5}, TCase{"-0.2-0.3i", -0.2, -0.3}, TCase{"0.5-0i", 0.5, -0.0},
        TCase{"0+0i", 0, 0}, TCase{"1e-05+2e-05i", 1e-05, 2e-05},
        TCase{"-1E-05-2.5e-01i", -1e-5, -0.25}, TCase{"0.36-0.925i", 0.36, -0.925},
        TCase{"-0.5,0.25", -0.5, 0.25}}) {
    const TParsedOptions p = Parse({"attractor", c.Text, "-o", "x.png"});
    ASSERT_TRUE(p.Ok) << c.Text << ": " << p.Error;
    EXPECT_EQ(p.Options.BRe, c.Re) << c.Text;
    EXPECT_EQ(p.Options.BIm, c.Im) << c.Text;
    // -0.0 equals 0.0, so only the sign bit tells whether "0.5-0i" kept its minus.
    EXPECT_EQ(std::signbit(p.Options.BIm), std::signbit(c.Im)) << c.Text;
  }
}

// A bound above its partner mirrors the picture on that axis, as a view reversed by a zoom
// shows it; widening keeps each axis's direction.
TEST(RenderOptions, BoundsRunEitherWay) {
  struct TCase {
    const char* View;
    const char* Size;
    TPlaneView Expected;
  };
  // At 500x400 a view 5 by 4 already has the picture's aspect, so nothing is widened. At 200x100
  // the bounds 1 and -1 across become 2 and -2: the width doubles about the centre 0 and still
  // runs from the greater to the smaller.
  for (const TCase& c : {TCase{"3,-2,2,-2", "500x400", {3, -2, -2, 2}},
                         TCase{"3,-2,-2,2", "500x400", {3, -2, 2, -2}},
                         TCase{"-2,3,2,-2", "500x400", {-2, 3, -2, 2}},
                         TCase{"1,-1,1,-1", "200x100", {2, -2, -1, 1}},
                         TCase{"1,-1,-1,1", "100x200", {1, -1, 2, -2}}}) {
    const TParsedOptions p =
        Parse({"attractor", "0.5,0.5", "--view", c.View, "--size", c.Size, "-o", "x.png"});
    ASSERT_TRUE(p.Ok) << c.View << ": " << p.Error;
    // The views are compared exactly, which works because the bounds and the widened values here
    // are small whole numbers.
    EXPECT_EQ(p.Options.View, c.Expected) << c.View << " " << c.Size;
  }
  // A lone width takes the height from the view's aspect, whichever way its bounds run.
  const TParsedOptions p = Parse({"locus", "--view", "3,-2,2,-2", "--size", "500", "-o", "x"});
  ASSERT_TRUE(p.Ok) << p.Error;
  // The extents count by their size: 5 across and 4 up, so 500 * 4 / 5 = 400.
  EXPECT_EQ(p.Options.Height, 400);
}

// What the user gave comes back as the shell would quote it: one line, no control byte.
TEST(RenderOptions, MessagesQuoteWhatWasGivenAsTheShellWould) {
  struct TCase {
    std::vector<std::string_view> Args;
    std::string Message;
  };
  // Plain stretches stand between single quotes, and each control byte gets a $'\x..' piece of its
  // own, with no empty quotes where the text begins or ends with one. An apostrophe closes the
  // quotes, is escaped and opens them again. C2 9B is the UTF-8 form of a control character, so
  // both of its bytes are escaped although neither is an ASCII control. A shortened --he is named
  // in full in the message.
  const std::vector<TCase> cases = {
      {{"attractor", "0.5,0.5\n", "-o", "x.png"},
       "b must be RE,IM or RE+IMi, not '0.5,0.5'$'\\x0a'"},
      {{"attractor", "0.5,0.5", "--size", "\x1b[2J", "-o", "x.png"},
       "--size must be W or WxH with sides 1 to 32768, not $'\\x1b''[2J'"},
      {{"locus", "--view", "0,1,0,1\r\x07", "-o", "x.png"},
       "--view must be XMIN,XMAX,YMIN,YMAX, not '0,1,0,1'$'\\x0d'$'\\x07'"},
      {{"attractor", "0.5,0.5", "--style", "it's", "-o", "x.png"},
       "--style must be halves, plain or density, not 'it'\\''s'"},
      {{"locus\xc2\x9b", "-o", "x.png"}, "unknown command 'locus'$'\\xc2'$'\\x9b'"},
      {{"locus", "--vi\new", "-o", "x.png"}, "unknown option '--vi'$'\\x0a''ew'"},
      {{"locus", "-\x01", "-o", "x.png"}, "unknown option '-'$'\\x01'"},
      {{"locus", "-o", "x.png", "a b"}, "unexpected argument 'a b'"},
      {{"locus", "--threads", "lots", "-o", "x.png"}, "--threads must be 1 to 4096, not 'lots'"},
      {{"attractor", "0.5,0.5", "-h=1"}, "option '-h' takes no value"},
      {{"attractor", "0.5,0.5", "--help=x"}, "option '--help' takes no value"},
      {{"attractor", "0.5,0.5", "--he=x"}, "option '--help' takes no value"},
  };
  for (const TCase& c : cases) {
    const TParsedOptions p = Parse(c.Args);
    EXPECT_FALSE(p.Ok) << c.Message;
    // Compared whole, since one stray quote or raw byte is just what this test is after.
    EXPECT_EQ(p.Error, c.Message);
  }
}

// The file is always PNG: a name that says otherwise is refused, with a message that says so.
TEST(RenderOptions, OutputNamedForAnotherImageFormatIsRefused) {
  for (const std::string_view name :
       {"picture.jpg", "picture.JPEG", "a.jpe", "a.gif", "a.bmp", "a.tif", "a.tiff", "a.webp",
        "a.avif", "a.heic", "a.jxl", "dir.png/a.Jpg"}) {
    // Only the ending of the last path component counts, in any case: "dir.png/a.Jpg" is refused
    // although its folder is named like a PNG.
    const TParsedOptions p = Parse({"locus", "-o", name});
    EXPECT_FALSE(p.Ok) << name;
    EXPECT_NE(p.Error.find("the picture is written as PNG"), std::string::npos) << p.Error;
    // The message repeats the name as it was typed, capitals included.
    EXPECT_NE(p.Error.find(std::string("'") + std::string(name) + "'"), std::string::npos)
        << p.Error;
  }
  EXPECT_EQ(
      Parse({"locus", "-o", "picture.jpg"}).Error,
      "the picture is written as PNG, not JPEG: give a name ending in .png, not 'picture.jpg'");
  // Any other name is written as PNG under that name.
  for (const std::string_view name :
       {"a.png", "a.PNG", "a", "-", ".jpg", "a.jpg.png", "dir.jpg/a.png", "a.dat", "a.jpgx"}) {
    // None of these ends in another format's extension: ".jpg" is a hidden file's whole name,
    // "a.jpg.png" ends in .png, the .jpg of "dir.jpg/a.png" belongs to the folder, and "a.jpgx"
    // merely begins like one.
    const TParsedOptions p = Parse({"locus", "-o", name});
    EXPECT_TRUE(p.Ok) << name << ": " << p.Error;
    // The name stays as given; no .png is added to one that lacks it.
    EXPECT_EQ(p.Options.Output, name);
  }
}

}  // namespace

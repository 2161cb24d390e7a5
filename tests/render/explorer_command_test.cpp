// The explorer's quindel-render command lines as a user pastes them: through bash, read by
// quindel-render's own parser, they give back b, the view, the size, the points, the style and
// the file name exactly, whatever the file name holds.

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/number_text.h"
#include "model/picture_info.h"
#include "model/render_command.h"
#include "render/render_options.h"

namespace {

// The words bash makes of `line`, with quindel-render standing for a function that prints its
// arguments; a name that became a command would print more words, or fail the run.
std::vector<std::string> ShellWords(const std::string& line) {
  // A script of its own, as the tests run side by side.
  std::string script = ::testing::TempDir() + "explorer_command_XXXXXX";
  const int fd = mkstemp(script.data());
  EXPECT_GE(fd, 0);
  if (fd >= 0) close(fd);
  {
    std::ofstream out(script, std::ios::binary | std::ios::trunc);
    out << "set -e\nquindel-render() { printf '%s\\0' \"$@\"; }\n" << line << "\n";
  }
  std::FILE* pipe = popen(("bash --norc --noprofile '" + script + "'").c_str(), "r");
  std::string output;
  for (int c; pipe && (c = std::fgetc(pipe)) != EOF;) output += char(c);
  EXPECT_TRUE(pipe && pclose(pipe) == 0) << line;
  std::remove(script.c_str());
  std::vector<std::string> words;
  for (size_t start = 0, end; (end = output.find('\0', start)) != std::string::npos;
       start = end + 1)
    words.push_back(output.substr(start, end - start));
  return words;
}

TRenderOptions ReadBack(const TPictureRequest& r, const std::string& output) {
  const std::vector<std::string> words = ShellWords(RenderCommandLine(r, output));
  const std::vector<std::string_view> args(words.begin(), words.end());
  const TParsedOptions parsed = ParseRenderOptions(args, 1);
  EXPECT_TRUE(parsed.Ok) << parsed.Error << " in " << RenderCommandLine(r, output);
  return parsed.Options;
}

uint64_t Bits(double v) {
  return std::bit_cast<uint64_t>(v);
}

TEST(ExplorerCommand, AwkwardFileNamesComeBackWhole) {
  for (const std::string name :
       {"plain.png", "with space.png", "it's.png", "'", "$(touch pwned).png", "`id`;ls|x&y>z",
        "$HOME ~ * ? [a] {b,c} !! \\n \" #.png", "line\nbreak.png", "\nrm -rf x\n",
        "tab\tand\rreturn", "\x1b[31mred\x1b[0m.png", "\x15kill\x03line", "\xc3\xa9t\xc3\xa9.png",
        "\xc2\x9b"
        "31m.png",
        "bad\xff\xfe utf8", "-o", "--view"}) {
    TPictureRequest r;
    r.BRe = 0.5;
    r.BIm = 0.5;
    r.View = TPlaneView{.XMin = -1, .XMax = 2, .YMax = 1.5, .YMin = -0.5};
    EXPECT_EQ(ReadBack(r, name).Output, name);
  }
}

TEST(ExplorerCommand, EveryValueComesBackExactly) {
  std::mt19937_64 engine(2024);
  std::uniform_real_distribution<double> b(-0.7, 0.7), corner(-3, 3), extent(1e-12, 4);
  const TAttractorStyle styles[] = {TAttractorStyle::Halves, TAttractorStyle::Plain,
                                    TAttractorStyle::Density};
  const TAttractorStyle expected[] = {TAttractorStyle::Halves, TAttractorStyle::Plain,
                                      TAttractorStyle::Density};
  for (int i = 0; i < 30; ++i) {
    TPictureRequest r;
    r.BRe = b(engine);
    r.BIm = b(engine);
    const double x = corner(engine), y = corner(engine), w = extent(engine);
    r.View = TPlaneView{.XMin = x, .XMax = x + w, .YMax = y + w * 0.75, .YMin = y};
    // The view's own aspect, as the Julia pane's fitted view has: the renderer keeps it as given.
    r.Width = 400 + 4 * i;
    r.Height = 300 + 3 * i;
    r.PointsPerPixel = 1 + uint64_t(i) * 37;
    r.Style = styles[i % 3];
    const std::string output = "p " + std::to_string(i) + ".png";
    const TRenderOptions o = ReadBack(r, output);
    EXPECT_EQ(o.Kind, TPictureKind::Attractor);
    EXPECT_EQ(Bits(o.BRe), Bits(r.BRe));
    EXPECT_EQ(Bits(o.BIm), Bits(r.BIm));
    EXPECT_EQ(Bits(o.View.XMin), Bits(r.View.XMin));
    EXPECT_EQ(Bits(o.View.XMax), Bits(r.View.XMax));
    EXPECT_EQ(Bits(o.View.YMin), Bits(r.View.YMin));
    EXPECT_EQ(Bits(o.View.YMax), Bits(r.View.YMax));
    EXPECT_EQ(o.Width, r.Width);
    EXPECT_EQ(o.Height, r.Height);
    EXPECT_EQ(o.Points, r.PointsPerPixel * uint64_t(r.Width) * uint64_t(r.Height));
    EXPECT_EQ(o.Style, expected[i % 3]);
    EXPECT_EQ(o.Output, output);
  }
}

TEST(ExplorerCommand, ReversedViewComesBackAsShown) {
  TPictureRequest r;
  r.BRe = -0.3;
  r.BIm = 0.6;
  r.View = TPlaneView{.XMin = 0.4, .XMax = 0.1, .YMax = 0.2, .YMin = 0.44};
  const TRenderOptions o = ReadBack(r, "r.png");
  EXPECT_EQ(o.View, r.View);
  EXPECT_EQ(o.Height, 800);  // 1000 * 0.24 / 0.3: the aspect is the same either way
}

TEST(ExplorerCommand, DefaultsLeftToTheRenderer) {
  TPictureRequest r;
  r.BRe = 0.5;
  r.BIm = 0.5;
  r.View = TPlaneView{.XMin = -1, .XMax = 2, .YMax = 1.5, .YMin = -0.5};
  r.PointsPerPixel = 7;  // without a size, the renderer's own count
  const TRenderOptions o = ReadBack(r, "d.png");
  EXPECT_EQ(o.Width, TRenderOptions::DefaultWidth);
  EXPECT_EQ(o.Height, 667);  // 1000 * 2 / 3, rounded
  EXPECT_EQ(o.Points, TRenderOptions::DefaultPointsPerPixel * 1000 * 667);
}

}  // namespace

namespace {

// b as the explorer's file names write it is read by quindel-render as that b, exactly or to
// the digits written.
TEST(ExplorerCommand, BInTheFileNamesFormIsReadBack) {
  std::mt19937_64 engine(4321);
  std::uniform_real_distribution<double> part(-0.7, 0.7), exponent(-14, -3);
  for (int i = 0; i < 2000; ++i) {
    const double re = i % 7 == 0 ? -0.0 : part(engine), im = i % 5 == 0 ? -0.0 : part(engine);
    const double tolerance = i % 2 == 0 ? 0 : std::pow(10.0, exponent(engine));
    const std::string name = BName(re, im, tolerance);
    const TParsedOptions p = ParseRenderOptions({"attractor", name, "-o", "x.png"}, 1);
    ASSERT_TRUE(p.Ok) << name << ": " << p.Error;
    const std::string pair = BText(re, im, tolerance);
    const size_t comma = pair.find(',');
    EXPECT_EQ(Bits(p.Options.BRe), Bits(ReadNumber(pair.substr(0, comma)).Value)) << name;
    EXPECT_EQ(Bits(p.Options.BIm), Bits(ReadNumber(pair.substr(comma + 1)).Value)) << name;
  }
}

}  // namespace

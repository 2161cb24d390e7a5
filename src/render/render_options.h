#pragma once

// The command line of quindel-render, read into one value:
//   quindel-render attractor RE,IM [--view XMIN,XMAX,YMIN,YMAX] [--size W|WxH]
//                  [--method exact|chaos] [--points N] [--style halves|plain|density]
//                  [--threads N] [--quiet] -o FILE.png
//   quindel-render locus [--view XMIN,XMAX,YMIN,YMAX] [--size W|WxH] [--depth N]
//                  [--threads N] [--quiet] -o FILE.png
//   quindel-render --help | --version
// read as getopt_long reads them: options and operands in any order, `--option=value` or
// `--option value`, `-oFILE` or `-o FILE`, a long option by any prefix that names it alone,
// `--` before operands that start with '-'. An operand that starts with '-' and then reads as
// a number (-0.5,0.3) is an operand, not an option; an option that takes no value refuses one
// (-h=1, --help=x). b is RE,IM or, as the explorer's file names write it, RE+IMi (0.5+0.5i,
// -0.2-0.3i). The view's bounds may run either way on each axis, XMIN at the left edge and
// YMAX at the top, so that a view the explorer shows reversed is drawn as it shows it
// (mirrored). An output name whose extension names another image format (.jpg, .gif, ...) is
// refused, as the file is always PNG. Messages quote what the user gave as the shell would.
// Every default is filled in, the view is widened to the picture's aspect, and the view is
// held to the rule for a view that can be drawn (IsUsableView, which the explorer's panes
// follow too), so that the renderers get a complete description with square pixels.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/plane_view.h"

// The kind of picture, the command line's first operand: "attractor" or "locus".
enum class TPictureKind { Attractor, Locus };

enum class TAttractorStyle { Halves, Plain, Density };

// The style's name on the command line: "halves", "plain", "density".
std::string_view StyleName(TAttractorStyle style);

// How an attractor is drawn: exactly, every pixel that the set meets (exact_attractor.h), or
// by the chaos game, the points of random orbits (attractor_renderer.h). Without --method a
// picture is exact unless --points is given, which asks for the chaos game.
enum class TAttractorMethod { Exact, Chaos };

// The method's name on the command line: "exact", "chaos".
std::string_view MethodName(TAttractorMethod method);

// Everything the command line says about the picture to render, every default filled in.
struct TRenderOptions {
  static constexpr int MaxSide = 32768;
  static constexpr uint64_t MaxPoints = 10'000'000'000'000ull;
  static constexpr int DefaultWidth = 1000;
  static constexpr uint64_t DefaultPointsPerPixel = 100;
  static constexpr int DefaultDepth = 40;
  static constexpr int MaxThreads = 4096;
  static constexpr int MaxDepth = 1'000'000;

  TPictureKind Kind = TPictureKind::Attractor;
  double BRe = 0.0;
  double BIm = 0.0;
  TPlaneView View{};
  int Width = 0;
  int Height = 0;
  // The parser fills in the command line's default; a value built by hand is the chaos game of
  // its Points, as it always was.
  TAttractorMethod Method = TAttractorMethod::Chaos;
  // The chaos game's points; 0 for the exact method.
  uint64_t Points = 0;
  TAttractorStyle Style = TAttractorStyle::Halves;
  int Depth = DefaultDepth;
  int Threads = 1;
  bool Quiet = false;
  std::string Output;
};

// What the command line asks the program to do: render a picture, or answer --help or
// --version.
enum class TRenderAction { Render, Help, Version };

// The outcome of reading the arguments: the options, or the one-line message for standard
// error when the input is bad (the program then exits with code 2).
struct TParsedOptions {
  bool Ok = false;
  TRenderAction Action = TRenderAction::Render;
  TRenderOptions Options;
  std::string Error;
  // A one-line note for standard error when the program changed what the user gave: the
  // view widened to the picture's aspect. Empty when there is none.
  std::string Note;
};

// Reads the arguments after the program's name. `defaultThreads` is the number of cores.
TParsedOptions ParseRenderOptions(const std::vector<std::string_view>& args, int defaultThreads);

// The text of --help.
std::string RenderUsage();

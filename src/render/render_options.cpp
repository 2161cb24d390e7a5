#include "render/render_options.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "render/attractor_box.h"
#include "render/message_text.h"

namespace {

// A whole text as one finite decimal number.
std::optional<double> ParseReal(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A whole text as an unsigned decimal integer: digits only.
std::optional<uint64_t> ParseCount(std::string_view text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// `count` numbers separated by commas.
std::optional<std::vector<double>> ParseReals(std::string_view text, size_t count) {
  std::vector<double> values;
  for (;;) {
    const size_t comma = text.find(',');
    const auto value = ParseReal(text.substr(0, comma));
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

// An argument that names an option rather than giving a value: a negative number such as
// -0.5,0.3 is a value.
bool IsOption(std::string_view arg) {
  if (arg.size() < 2 || arg[0] != '-') return false;
  const char next = arg[1];
  return !((next >= '0' && next <= '9') || next == '.');
}

class TParser {
 public:
  TParser(const std::vector<std::string_view>& args, int defaultThreads)
      : Args(args), DefaultThreads(defaultThreads) {}

  TParsedOptions Parse() {
    if (Args.empty())
      return Fail("no command given: attractor RE,IM ... -o FILE.png or locus ... -o FILE.png");
    const std::string_view command = Args[0];
    if (command == "attractor")
      Options.Command = TRenderCommand::Attractor;
    else if (command == "locus")
      Options.Command = TRenderCommand::Locus;
    else
      return Fail(MessageText("unknown command '", command, "'"));
    const bool attractor = Options.Command == TRenderCommand::Attractor;
    Options.Threads = DefaultThreads;

    bool haveB = false, haveView = false, haveSize = false, havePoints = false;
    uint64_t points = 0;
    for (Next = 1; Next < Args.size();) {
      const std::string_view arg = Args[Next++];
      if (!IsOption(arg)) {
        if (!attractor || haveB) return Fail(MessageText("unexpected argument '", arg, "'"));
        const auto b = ParseReals(arg, 2);
        if (!b) return Fail(MessageText("b must be RE,IM, not '", arg, "'"));
        Options.BRe = (*b)[0];
        Options.BIm = (*b)[1];
        if (!(std::hypot(Options.BRe, Options.BIm) < 1.0))
          return Fail(MessageText("|b| must be below 1, and |", arg, "| is not"));
        haveB = true;
      } else if (arg == "-o") {
        if (!Value(arg)) return Result;
        Options.Output = std::string(Text);
        if (Options.Output.empty()) return Fail("-o needs a file name");
      } else if (arg == "--view") {
        if (!Value(arg)) return Result;
        const auto v = ParseReals(Text, 4);
        if (!v) return Fail(MessageText("--view must be XMIN,XMAX,YMIN,YMAX, not '", Text, "'"));
        Options.View = {(*v)[0], (*v)[1], (*v)[3], (*v)[2]};
        if (!(Options.View.XMin < Options.View.XMax) || !(Options.View.YMin < Options.View.YMax))
          return Fail(MessageText("--view needs XMIN < XMAX and YMIN < YMAX, not '", Text, "'"));
        haveView = true;
      } else if (arg == "--size") {
        if (!Value(arg) || !ParseSize()) return Result;
        haveSize = true;
      } else if (arg == "--threads") {
        if (!Value(arg)) return Result;
        const auto n = ParseCount(Text);
        if (!n || *n < 1 || *n > uint64_t(TRenderOptions::MaxThreads))
          return Fail(MessageText("--threads must be 1 to ", TRenderOptions::MaxThreads, ", not '",
                                  Text, "'"));
        Options.Threads = int(*n);
      } else if (arg == "--quiet") {
        Options.Quiet = true;
      } else if (attractor && arg == "--points") {
        if (!Value(arg)) return Result;
        const auto n = ParseCount(Text);
        if (!n || *n < 1 || *n > TRenderOptions::MaxPoints)
          return Fail(MessageText("--points must be 1 to 10^13, not '", Text, "'"));
        points = *n;
        havePoints = true;
      } else if (attractor && arg == "--style") {
        if (!Value(arg)) return Result;
        if (Text == "halves")
          Options.Style = TAttractorStyle::Halves;
        else if (Text == "plain")
          Options.Style = TAttractorStyle::Plain;
        else if (Text == "density")
          Options.Style = TAttractorStyle::Density;
        else
          return Fail(MessageText("--style must be halves, plain or density, not '", Text, "'"));
      } else if (!attractor && arg == "--depth") {
        if (!Value(arg)) return Result;
        const auto n = ParseCount(Text);
        if (!n || *n < 1 || *n > uint64_t(TRenderOptions::MaxDepth))
          return Fail(
              MessageText("--depth must be 1 to ", TRenderOptions::MaxDepth, ", not '", Text, "'"));
        Options.Depth = int(*n);
      } else {
        return Fail(MessageText("unknown option '", arg, "' for ", command));
      }
    }
    if (attractor && !haveB) return Fail("attractor needs b as RE,IM");
    if (Options.Output.empty()) return Fail("no output file given (-o FILE.png)");

    if (!haveView) {
      Options.View = attractor ? DefaultAttractorView(Options.BRe, Options.BIm)
                               : TPlaneView{-1.0, 1.0, 1.0, -1.0};
    }
    if (!haveSize) {
      Options.Width = TRenderOptions::DefaultWidth;
      Options.Height = 0;
    }
    if (Options.Height == 0 && !HeightFromAspect()) return Result;
    const uint64_t pixels = uint64_t(Options.Width) * uint64_t(Options.Height);
    Options.Points = havePoints ? points : TRenderOptions::DefaultPointsPerPixel * pixels;
    Result.Ok = true;
    Result.Options = Options;
    return Result;
  }

 private:
  TParsedOptions& Fail(std::string message) {
    Result.Ok = false;
    Result.Error = std::move(message);
    return Result;
  }

  // The value after an option; false (with the message) when there is none.
  bool Value(std::string_view option) {
    if (Next >= Args.size()) {
      Fail(MessageText(option, " needs a value"));
      return false;
    }
    Text = Args[Next++];
    return true;
  }

  // W or WxH; a lone W leaves the height to the view's aspect.
  bool ParseSize() {
    const size_t x = Text.find('x');
    const auto width = ParseCount(Text.substr(0, x));
    const auto height =
        x == std::string_view::npos ? std::optional<uint64_t>(0) : ParseCount(Text.substr(x + 1));
    const auto side = [](std::optional<uint64_t> n) {
      return n && *n >= 1 && *n <= uint64_t(TRenderOptions::MaxSide);
    };
    if (!side(width) || (x != std::string_view::npos && !side(height))) {
      Fail(MessageText("--size must be W or WxH with sides 1 to ", TRenderOptions::MaxSide,
                       ", not '", Text, "'"));
      return false;
    }
    Options.Width = int(*width);
    Options.Height = int(*height);
    return true;
  }

  bool HeightFromAspect() {
    const TPlaneView& v = Options.View;
    const double height = std::round(Options.Width * (v.YMax - v.YMin) / (v.XMax - v.XMin));
    if (!(height <= TRenderOptions::MaxSide)) {
      Fail(MessageText("the view's aspect makes the picture ", height, " high, above ",
                       TRenderOptions::MaxSide, "; give WxH"));
      return false;
    }
    Options.Height = std::max(1, int(height));
    return true;
  }

  const std::vector<std::string_view>& Args;
  const int DefaultThreads;
  size_t Next = 0;
  std::string_view Text;
  TRenderOptions Options;
  TParsedOptions Result;
};

}  // namespace

TParsedOptions ParseRenderOptions(const std::vector<std::string_view>& args, int defaultThreads) {
  return TParser(args, defaultThreads).Parse();
}

/*
 * Turns the argument list into a checked, complete description of the picture, or into a one-line
 * error. The parser works in two passes: it first sorts the arguments into operands and option
 * uses, then interprets them once the command is known, so an option may stand before the command
 * it depends on. Defaults come last and in a fixed order, because the view needs b, the height
 * needs the view and the default count of points needs the size. A reading step that fails leaves
 * its message in the shared result and returns false, which ends the parse.
 */
#include "render/render_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/number_text.h"
#include "engine/parameter.h"
#include "render/attractor_box.h"
#include "render/message_text.h"
#include "render/shell_quote.h"

namespace {

// A number as read from the command line.
enum class TNumberKind { Finite, Infinite, Malformed };

// The default kind is Malformed, so that ReadNumber refuses a text with a plain return {}.
struct TNumber {
  TNumberKind Kind = TNumberKind::Malformed;
  double Value = 0;
};

// A whole text as one decimal number. One too small for a double (1e-400) is taken as what
// it rounds to; one too large (1e400) is infinite, as are "inf" and "-inf"; "nan" is no number.
TNumber ReadNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no leading space or plus sign and stops at the first character that does not
  // fit, so comparing ptr with end is what refuses "0.5abc".
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ptr != end || ec == std::errc::invalid_argument) return {};
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone then; strtod gives what it rounds to: 0 or a
    // subnormal for an underflow, an infinity for an overflow.
    const std::string copy(text);
    // strtod reads up to a terminating zero, which a view into a longer argument lacks; hence the
    // copy.
    value = std::strtod(copy.c_str(), nullptr);
  }
  // from_chars reads "nan" without an error, so it has to be refused here.
  if (std::isnan(value)) return {};
  return {std::isinf(value) ? TNumberKind::Infinite : TNumberKind::Finite, value};
}

// `count` numbers separated by commas; Malformed when one is or when there are not `count`,
// else Infinite when one is.
TNumberKind ReadNumbers(std::string_view text, size_t count, std::vector<double>& values) {
  values.clear();
  TNumberKind kind = TNumberKind::Finite;
  // The loop goes on after an infinite number, since a malformed piece or a wrong count outranks
  // it: for a count of 2, "inf,x" and "inf,1,2" are both Malformed. An empty piece is malformed
  // too, so "1,2," fails at its third piece.
  for (;;) {
    const size_t comma = text.find(',');
    const TNumber n = ReadNumber(text.substr(0, comma));
    if (n.Kind == TNumberKind::Malformed) return TNumberKind::Malformed;
    if (n.Kind == TNumberKind::Infinite) kind = TNumberKind::Infinite;
    values.push_back(n.Value);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  // Unless the answer is Malformed, values holds exactly count numbers, which ReadB and ReadView
  // rely on when they index it.
  return values.size() == count ? kind : TNumberKind::Malformed;
}

// A whole text as an unsigned decimal integer: digits only.
std::optional<uint64_t> ParseCount(std::string_view text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // A number past 64 bits sets ec and is refused rather than wrapped; a sign is refused as well,
  // since from_chars takes none for an unsigned type.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// b as the explorer's file names write it, RE+IMi or RE-IMi ("0.5+0.5i", "-0.2-0.3i",
// "1e-05+2e-05i"), as the pair "RE,IM"; nothing when the text is not of that form.
std::optional<std::string> PairOfComplex(std::string_view text) {
  if (!text.ends_with('i')) return std::nullopt;
  text.remove_suffix(1);
  // The sign of the imaginary part: the last one that neither opens the text nor follows
  // an exponent's e.
  size_t sign = text.size();
  // Searches from the end. In "1e-05+2e-05" the last minus follows an e and is passed over, and
  // the plus at index 5 is taken, which gives "1e-05" and "2e-05".
  while (--sign > 0)
    if ((text[sign] == '+' || text[sign] == '-') && text[sign - 1] != 'e' && text[sign - 1] != 'E')
      break;
  // sign is 0 when no separating sign was found, as for "0.5i". The second test refuses a sign
  // with no digits after it, as in "0.5+i".
  if (sign == 0 || sign + 1 >= text.size()) return std::nullopt;
  const std::string_view re = text.substr(0, sign), im = text.substr(sign + 1);
  if (im[0] == '+' || im[0] == '-') return std::nullopt;
  // A plus is dropped because ReadNumber would refuse it, while a minus goes back in front:
  // "-0.2-0.3i" becomes "-0.2,-0.3".
  return MessageText(re, ",", text[sign] == '-' ? "-" : "", im);
}

// The image format other than PNG that a file name's extension names ("JPEG" for
// "picture.jpg"), in any case; empty for none.
std::string_view OtherImageFormat(std::string_view name) {
  // Looks at the last path component alone, so that the dot in "out.jpg/picture" does not count.
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
  name = name.substr(name.find_last_of('/') + 1);
  const size_t dot = name.find_last_of('.');
  // A dot that opens the name marks a hidden file rather than an extension, so ".gif" passes.
  if (dot == std::string_view::npos || dot == 0) return {};
  std::string extension(name.substr(dot + 1));
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  struct TFormat {
    std::string_view Extension, Name;
  };
  static constexpr TFormat Formats[] = {
      {"jpg", "JPEG"},  {"jpeg", "JPEG"},   {"jpe", "JPEG"},      {"jfif", "JPEG"},
      {"gif", "GIF"},   {"bmp", "BMP"},     {"dib", "BMP"},       {"tif", "TIFF"},
      {"tiff", "TIFF"}, {"webp", "WebP"},   {"avif", "AVIF"},     {"heic", "HEIF"},
      {"heif", "HEIF"}, {"jxl", "JPEG XL"}, {"jp2", "JPEG 2000"}, {"ico", "ICO"},
      {"tga", "TGA"},   {"ppm", "PPM"},     {"pgm", "PGM"},       {"pbm", "PBM"},
      {"pnm", "PNM"},   {"pcx", "PCX"},     {"exr", "OpenEXR"},   {"qoi", "QOI"},
      {"svg", "SVG"},   {"xpm", "XPM"},     {"psd", "PSD"},
  };
  // An extension that is not in the table gives an empty answer, and Parse then accepts the name;
  // "picture.dat" is written as it stands.
  for (const TFormat& format : Formats)
    if (extension == format.Extension) return format.Name;
  return {};
}

// An argument that starts with '-' and goes on as a number (-0.5,0.3, -inf,0, -1e-400,0) is
// an operand: a negative b. Anything else that starts with '-' is an option.
bool IsOption(std::string_view arg) {
  // A lone "-" is an operand here; as a file name it still works after -o, because TakeValue does
  // not ask this function.
  if (arg.size() < 2 || arg[0] != '-') return false;
  double value = 0;
  const char* end = arg.data() + arg.size();
  // Only how far from_chars got matters, not its error code: "-1e-400" is out of range, yet ptr
  // has moved, so it is an operand. For "-o" nothing is read and ptr stays at the start. A short
  // option named by a digit could therefore not be recognised.
  return std::from_chars(arg.data(), end, value).ptr == arg.data();
}

// The options, as getopt_long's table would hold them.
enum class TOptionId {
  View,
  Size,
  Method,
  Points,
  Style,
  Depth,
  Threads,
  Quiet,
  Output,
  Help,
  Version
};

struct TOptionSpec {
  TOptionId Id;
  std::string_view Long;  // without the leading "--"
  char Short;             // 0 for none
  bool TakesValue;
};

// Record tells options apart by their address in this table, so each option needs exactly one
// entry. The order here is also the order in which an ambiguous prefix lists its candidates: "--v"
// names --view, then --version.
constexpr std::array<TOptionSpec, 11> OptionSpecs = {{
    {TOptionId::View, "view", 0, true},
    {TOptionId::Size, "size", 0, true},
    {TOptionId::Method, "method", 0, true},
    {TOptionId::Points, "points", 0, true},
    {TOptionId::Style, "style", 0, true},
    {TOptionId::Depth, "depth", 0, true},
    {TOptionId::Threads, "threads", 0, true},
    {TOptionId::Quiet, "quiet", 0, false},
    {TOptionId::Output, "output", 'o', true},
    {TOptionId::Help, "help", 'h', false},
    {TOptionId::Version, "version", 0, false},
}};

// An option met on the command line: which one, as the user spelled it, and its value.
struct TOptionUse {
  const TOptionSpec* Spec = nullptr;
  // For a long option this is the full name even if a prefix was typed, so messages about "--vi"
  // speak of --view; for a short one it is the dash and its letter.
  std::string Spelling;
  std::string_view Value;
};

// Good for one call of Parse, because operands, uses and the result pile up in its fields. The
// views it keeps point into the caller's argument texts, which must outlive it.
class TParser {
 public:
  TParser(const std::vector<std::string_view>& args, int defaultThreads)
      : Args(args), DefaultThreads(defaultThreads) {}

  TParsedOptions Parse() {
    if (!ReadArguments()) return Result;
    // Help and version are answered before the command is looked for, so "--help" alone is enough.
    if (Asked != TRenderAction::Render) {
      Result.Ok = true;
      Result.Action = Asked;
      return Result;
    }
    if (Operands.empty())
      return Fail("no command given: attractor RE,IM ... -o FILE.png or locus ... -o FILE.png");
    const std::string_view command = Operands[0];
    if (command == "attractor")
      Options.Kind = TPictureKind::Attractor;
    else if (command == "locus")
      Options.Kind = TPictureKind::Locus;
    else
      return Fail(MessageText("unknown command ", QuotedForMessage(command)));
    const bool attractor = Options.Kind == TPictureKind::Attractor;
    Options.Threads = DefaultThreads;

    // The attractor takes exactly one operand after the command and the locus none; what is left
    // over is an error.
    bool haveB = false;
    for (size_t i = 1; i < Operands.size(); ++i) {
      const std::string_view arg = Operands[i];
      if (!attractor || haveB)
        return Fail(MessageText("unexpected argument ", QuotedForMessage(arg)));
      if (!ReadB(arg)) return Result;
      haveB = true;
    }

    bool haveView = false, haveSize = false, havePoints = false, haveMethod = false;
    uint64_t points = 0;
    for (const TOptionUse& use : Uses) {
      // ReadView and ParseSize read their value from Text, so it has to be set before the switch.
      Text = use.Value;
      switch (use.Spec->Id) {
        case TOptionId::Output:
          Options.Output = std::string(Text);
          if (Options.Output.empty()) return Fail(MessageText(use.Spelling, " needs a file name"));
          if (const std::string_view format = OtherImageFormat(Text); !format.empty())
            return Fail(MessageText("the picture is written as PNG, not ", format,
                                    ": give a name ending in .png, not ", QuotedForMessage(Text)));
          break;
        case TOptionId::View:
          if (!ReadView(use.Spelling)) return Result;
          haveView = true;
          break;
        case TOptionId::Size:
          if (!ParseSize(use.Spelling)) return Result;
          haveSize = true;
          break;
        case TOptionId::Threads: {
          const auto n = ParseCount(Text);
          // The range is checked on the 64-bit value before the cast: with a 32-bit int,
          // 4294967297 would otherwise turn into 1 thread.
          if (!n || *n < 1 || *n > uint64_t(TRenderOptions::MaxThreads))
            return Fail(MessageText(use.Spelling, " must be 1 to ", TRenderOptions::MaxThreads,
                                    ", not ", QuotedForMessage(Text)));
          Options.Threads = int(*n);
          break;
        }
        case TOptionId::Quiet:
          Options.Quiet = true;
          break;
        case TOptionId::Points: {
          if (!attractor) return NotFor(use, command);
          const auto n = ParseCount(Text);
          // The message spells the limit out as 10^13, so it has to change together with
          // MaxPoints.
          if (!n || *n < 1 || *n > TRenderOptions::MaxPoints)
            return Fail(
                MessageText(use.Spelling, " must be 1 to 10^13, not ", QuotedForMessage(Text)));
          // Kept aside, because the method may come later on the command line and Options.Points
          // must stay 0 unless the chaos game is chosen.
          points = *n;
          havePoints = true;
          break;
        }
        case TOptionId::Method:
          if (!attractor) return NotFor(use, command);
          if (Text == MethodName(TAttractorMethod::Exact))
            Options.Method = TAttractorMethod::Exact;
          else if (Text == MethodName(TAttractorMethod::Chaos))
            Options.Method = TAttractorMethod::Chaos;
          else
            return Fail(MessageText(use.Spelling, " must be exact or chaos, not '", Text, "'"));
          haveMethod = true;
          break;
        case TOptionId::Style:
          if (!attractor) return NotFor(use, command);
          {
            bool named = false;
            // A new style has to be added to this list and to the message below as well as to
            // StyleName, or the command line will not accept it.
            for (const TAttractorStyle style :
                 {TAttractorStyle::Halves, TAttractorStyle::Plain, TAttractorStyle::Density}) {
              if (Text != StyleName(style)) continue;
              Options.Style = style;
              named = true;
            }
            if (!named)
              return Fail(MessageText(use.Spelling, " must be halves, plain or density, not ",
                                      QuotedForMessage(Text)));
            break;
          }
        case TOptionId::Depth: {
          if (attractor) return NotFor(use, command);
          const auto n = ParseCount(Text);
          if (!n || *n < 1 || *n > uint64_t(TRenderOptions::MaxDepth))
            return Fail(MessageText(use.Spelling, " must be 1 to ", TRenderOptions::MaxDepth,
                                    ", not ", QuotedForMessage(Text)));
          Options.Depth = int(*n);
          break;
        }
        case TOptionId::Help:
        case TOptionId::Version:
          break;  // answered above
      }
    }
    if (attractor && !haveB) return Fail("attractor needs b as RE,IM");
    // Checked after the loop, so that the two options conflict in either order. --method chaos
    // without --points is fine and gets the default count.
    if (haveMethod && havePoints && Options.Method == TAttractorMethod::Exact)
      return Fail(
          "--points is the chaos game's count; --method exact draws every pixel the set "
          "meets and takes none");
    // The locus refuses both options, so it ends up as Exact here, which also keeps its Points at
    // 0 further down.
    if (!haveMethod)
      Options.Method = havePoints ? TAttractorMethod::Chaos : TAttractorMethod::Exact;
    // An empty name given with -o was refused in the loop, so empty here means that the option was
    // not given.
    if (Options.Output.empty()) return Fail("no output file given (-o FILE.png)");

    // The attractor's default view depends on b, which is known by now.
    if (!haveView) {
      Options.View = attractor ? DefaultAttractorView(Options.BRe, Options.BIm)
                               : TPlaneView{.XMin = -1.0, .XMax = 1.0, .YMax = 1.0, .YMin = -1.0};
    }
    // A height of 0 stands for "take it from the view". ParseSize leaves the same mark for a lone
    // W, so the next step serves both cases.
    if (!haveSize) {
      Options.Width = TRenderOptions::DefaultWidth;
      Options.Height = 0;
    }
    if (Options.Height == 0 && !HeightFromAspect()) return Result;
    // Needs the final width and height, and may replace Options.View.
    if (!SquarePixels(haveView)) return Result;
    // At the largest size, 32768x32768, this is 2^30 pixels and so 107,374,182,400 default points,
    // which need 64 bits and still lie below MaxPoints.
    const uint64_t pixels = uint64_t(Options.Width) * uint64_t(Options.Height);
    if (Options.Method == TAttractorMethod::Chaos)
      Options.Points = havePoints ? points : TRenderOptions::DefaultPointsPerPixel * pixels;
    // The options are handed over only here, so a failed parse returns them untouched, with their
    // initial values.
    Result.Ok = true;
    Result.Options = Options;
    return Result;
  }

 private:
  // Returns the result itself, so that Parse can report an error and leave in one statement.
  TParsedOptions& Fail(std::string message) {
    Result.Ok = false;
    Result.Error = std::move(message);
    return Result;
  }

  TParsedOptions& NotFor(const TOptionUse& use, std::string_view command) {
    return Fail(MessageText("unknown option ", QuotedForMessage(use.Spelling), " for ", command));
  }

  // Sorts the arguments into options with their values and operands, as getopt_long does;
  // false, with the message, for an unknown, ambiguous, repeated or incomplete option. --help
  // and --version end the reading.
  bool ReadArguments() {
    // Next is a field rather than a local, because TakeValue moves it past an argument used as an
    // option's value.
    bool optionsEnded = false;
    for (Next = 0; Next < Args.size();) {
      const std::string_view arg = Args[Next++];
      if (optionsEnded || !IsOption(arg)) {
        Operands.push_back(arg);
      } else if (arg == "--") {
        optionsEnded = true;
      } else if (arg.starts_with("--")) {
        if (!ReadLongOption(arg.substr(2))) return false;
      } else {
        if (!ReadShortOptions(arg.substr(1))) return false;
      }
      // Reading stops at a request for help or the version, so the order matters: "--help --bogus"
      // shows the help, "--bogus --help" is an error.
      if (Asked != TRenderAction::Render) return true;
    }
    return true;
  }

  // `text` is what follows "--": NAME or NAME=VALUE, NAME any prefix of one option's name.
  bool ReadLongOption(std::string_view text) {
    const size_t equals = text.find('=');
    const std::string_view name = text.substr(0, equals);
    const TOptionSpec* found = nullptr;
    std::string candidates;
    int matches = 0;
    for (const TOptionSpec& spec : OptionSpecs) {
      // An exact name wins at once and sets the count back to 1, so a name that also begins a
      // longer one would not be ambiguous.
      if (spec.Long == name) {
        found = &spec;
        matches = 1;
        break;
      }
      // Every name starts with the empty text, so without the first test "--=x" would be reported
      // as ambiguous instead of unknown.
      if (!name.empty() && spec.Long.starts_with(name)) {
        found = &spec;
        ++matches;
        candidates += MessageText(matches > 1 ? ", " : "", "--", spec.Long);
      }
    }
    const std::string spelling = MessageText("--", name);
    if (matches == 0) return FailRead(MessageText("unknown option ", QuotedForMessage(spelling)));
    if (matches > 1)
      return FailRead(
          MessageText("option ", QuotedForMessage(spelling), " is ambiguous: ", candidates));
    TOptionUse use{found, MessageText("--", found->Long), {}};
    // The text is split at its first "=", so "--output=a=b.png" gives "a=b.png". With "--output="
    // the value is empty and the next argument is not taken in its place; Parse then refuses the
    // empty name.
    if (equals != std::string_view::npos) {
      if (!found->TakesValue)
        return FailRead(MessageText("option ", QuotedForMessage(use.Spelling), " takes no value"));
      use.Value = text.substr(equals + 1);
    } else if (found->TakesValue && !TakeValue(use)) {
      return false;
    }
    return Record(std::move(use));
  }

  // `text` is what follows "-": one or more short options, the last of which may take the
  // rest of the argument, or the next argument, as its value (-oFILE, -o FILE).
  bool ReadShortOptions(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      const auto spec = std::find_if(OptionSpecs.begin(), OptionSpecs.end(),
                                     [&](const TOptionSpec& s) { return s.Short == text[i]; });
      const std::string spelling = MessageText("-", text.substr(i, 1));
      if (spec == OptionSpecs.end())
        return FailRead(MessageText("unknown option ", QuotedForMessage(spelling)));
      TOptionUse use{&*spec, spelling, {}};
      if (spec->TakesValue) {
        // The rest of the argument is the value as it stands, with no "=" removed: "-o=a.png"
        // names the file "=a.png".
        if (i + 1 < text.size())
          use.Value = text.substr(i + 1);
        else if (!TakeValue(use))
          return false;
        return Record(std::move(use));
      }
      // Has to come before Record: --help would otherwise end the reading, and "-h=1" would show
      // the help instead of an error.
      if (i + 1 < text.size() && text[i + 1] == '=')
        return FailRead(MessageText("option ", QuotedForMessage(spelling), " takes no value"));
      if (!Record(std::move(use))) return false;
      if (Asked != TRenderAction::Render) return true;
    }
    return true;
  }

  // The next argument, whatever it is, as the value of `use`.
  bool TakeValue(TOptionUse& use) {
    // Next already points past the option itself, so it is the index of the value.
    if (Next >= Args.size())
      return FailRead(MessageText("option ", QuotedForMessage(use.Spelling), " needs a value"));
    use.Value = Args[Next++];
    return true;
  }

  bool Record(TOptionUse use) {
    if (use.Spec->Id == TOptionId::Help) Asked = TRenderAction::Help;
    if (use.Spec->Id == TOptionId::Version) Asked = TRenderAction::Version;
    // Comparing the table entries rather than the spellings catches "-o a.png --output b.png" as
    // one option given twice.
    for (const TOptionUse& earlier : Uses)
      if (earlier.Spec == use.Spec)
        return FailRead(MessageText("option ", QuotedForMessage(use.Spelling), " given twice"));
    Uses.push_back(std::move(use));
    return true;
  }

  // Fail for the steps that return a bool: the message is stored in Result, and Parse returns that
  // as soon as it sees false.
  bool FailRead(std::string message) {
    Fail(std::move(message));
    return false;
  }

  bool ReadB(std::string_view arg) {
    std::vector<double> b;
    TNumberKind kind = ReadNumbers(arg, 2, b);
    // The pair is tried first. "0.5+0.5i" has no comma and does not read as one number, so it is
    // rewritten as "0.5,0.5" and read again; if that fails too, the message quotes the original
    // text.
    if (kind == TNumberKind::Malformed) {
      if (const std::optional<std::string> pair = PairOfComplex(arg))
        kind = ReadNumbers(*pair, 2, b);
    }
    switch (kind) {
      case TNumberKind::Malformed:
        return FailRead(MessageText("b must be RE,IM or RE+IMi, not ", QuotedForMessage(arg)));
      case TNumberKind::Infinite:
        return FailRead(MessageText("|b| must be below 1, and |", arg, "| is infinite"));
      case TNumberKind::Finite:
        break;
    }
    Options.BRe = b[0];
    Options.BIm = b[1];
    if (!InsideUnitDisc(Options.BRe, Options.BIm))
      return FailRead(MessageText("|b| must be below 1, and |", arg, "| is not"));
    return true;
  }

  bool ReadView(const std::string& option) {
    std::vector<double> v;
    switch (ReadNumbers(Text, 4, v)) {
      case TNumberKind::Malformed:
        return FailRead(
            MessageText(option, " must be XMIN,XMAX,YMIN,YMAX, not ", QuotedForMessage(Text)));
      case TNumberKind::Infinite:
        return FailRead(
            MessageText(option, " must be four finite numbers, not ", QuotedForMessage(Text)));
      case TNumberKind::Finite:
        break;
    }
    // Either bound of an axis may be the greater: the picture is then mirrored on that axis.
    Options.View = {v[0], v[1], v[3], v[2]};
    const TPlaneView& view = Options.View;
    // Equal X bounds would make HeightOfView divide by zero, and equal Y bounds would leave the
    // picture no height.
    if (view.XMin == view.XMax || view.YMin == view.YMax)
      return FailRead(MessageText(option,
                                  " needs XMIN other than XMAX and YMIN other than YMAX, not ",
                                  QuotedForMessage(Text)));
    // Finite bounds can still lie too far apart: 1e308 - -1e308 overflows a double to infinity.
    if (!std::isfinite(view.XMax - view.XMin) || !std::isfinite(view.YMax - view.YMin))
      return FailRead(MessageText(option, " ", QuotedForMessage(Text),
                                  " is too large: XMAX - XMIN and YMAX - YMIN must be finite"));
    return true;
  }

  // W or WxH; a lone W leaves the height to the view's aspect.
  bool ParseSize(const std::string& option) {
    // Splits at the first "x": "800x600" gives 800 and 600, "800" leaves the height at 0, and
    // "800x" and "1x2x3" fail because what follows the "x" is not a plain number.
    const size_t x = Text.find('x');
    const auto width = ParseCount(Text.substr(0, x));
    const auto height =
        x == std::string_view::npos ? std::optional<uint64_t>(0) : ParseCount(Text.substr(x + 1));
    const auto side = [](std::optional<uint64_t> n) {
      return n && *n >= 1 && *n <= uint64_t(TRenderOptions::MaxSide);
    };
    // The height is tested only when an "x" was given, so a typed 0 ("800x0") is refused and
    // cannot pass for the mark of a lone W.
    if (!side(width) || (x != std::string_view::npos && !side(height)))
      return FailRead(MessageText(option, " must be W or WxH with sides 1 to ",
                                  TRenderOptions::MaxSide, ", not ", QuotedForMessage(Text)));
    Options.Width = int(*width);
    Options.Height = int(*height);
    return true;
  }

  // The height that the view's aspect gives the width, rounded.
  double HeightOfView() const {
    const TPlaneView& v = Options.View;
    // fabs makes a mirrored view count like an upright one. A view 4 wide and 2 high at width 1000
    // gives 1000 * 2 / 4 = 500. The result stays a double, as an extreme aspect can exceed an int.
    return std::round(Options.Width * std::fabs((v.YMax - v.YMin) / (v.XMax - v.XMin)));
  }

  bool HeightFromAspect() {
    const double height = HeightOfView();
    // Written as a negated comparison so that a NaN is refused too, and placed before the cast to
    // int, which is undefined for a value out of range.
    if (!(height <= TRenderOptions::MaxSide))
      return FailRead(MessageText("the view's aspect makes the picture more than ",
                                  TRenderOptions::MaxSide, " pixels high; give WxH"));
    // A very flat view may round to 0 rows; it gets one, and SquarePixels then widens the view to
    // match.
    Options.Height = std::max(1, int(height));
    return true;
  }

  // Widens the view about its centre to the picture's aspect when the height is not the one
  // the view's aspect gives the width (rounded, as for a lone W), so that pixels are square;
  // then holds the view to the rule for a view that can be drawn, the one the window's panes
  // follow.
  bool SquarePixels(bool userView) {
    // A copy, because Options.View may be replaced below and the note shows both views.
    const TPlaneView given = Options.View;
    const TPaneSize size{double(Options.Width), double(Options.Height)};
    // The rounded heights are compared, so a view is not widened for less than a pixel: 3 wide and
    // 2 high at width 1000 gives 666.67, hence 667 rows, and stays as given.
    const bool widened = HeightOfView() != Options.Height;
    if (widened) Options.View = SquareView(given, size);
    const TPlaneView& v = Options.View;
    // The view is tested after the widening, since that is the one drawn and widening can push it
    // over the limit; the message for that case names the picture's size rather than the view.
    const TRangeFault x = RangeFault(v.XMin, v.XMax, size.Width);
    const TRangeFault y = RangeFault(v.YMax, v.YMin, size.Height);
    if (x == TRangeFault::TooLarge || y == TRangeFault::TooLarge)
      return FailRead(widened ? MessageText("the view is too large to be widened to the aspect of ",
                                            Options.Width, "x", Options.Height)
                              : MessageText("the view ", ViewText(v), " is too large to draw"));
    if (x == TRangeFault::TooSmall || y == TRangeFault::TooSmall)
      return FailRead(MessageText("the view ", ViewText(v), " is too small for ", Options.Width,
                                  "x", Options.Height, " pixels"));
    // A default view that gets widened brings no note, as the user did not give it.
    if (widened && userView)
      Result.Note = MessageText("the view ", ViewText(given), " is widened to ", ViewText(v),
                                " for square pixels at ", Options.Width, "x", Options.Height);
    return true;
  }

  const std::vector<std::string_view>& Args;
  const int DefaultThreads;
  // The index of the next argument to read, shared by ReadArguments and TakeValue.
  size_t Next = 0;
  std::vector<std::string_view> Operands;
  std::vector<TOptionUse> Uses;
  TRenderAction Asked = TRenderAction::Render;
  std::string_view Text;
  // Filled in step by step while parsing and copied into Result at the end of a successful parse.
  TRenderOptions Options;
  TParsedOptions Result;
};

}  // namespace

TParsedOptions ParseRenderOptions(const std::vector<std::string_view>& args, int defaultThreads) {
  return TParser(args, defaultThreads).Parse();
}

// The limits and defaults in this text (32768, 4096, 1000, 100, 40, the locus view) are typed in
// by hand and have to follow the constants in TRenderOptions and the defaults set in Parse.
std::string RenderUsage() {
  return "Usage: quindel-render attractor RE,IM [OPTION]... -o FILE.png\n"
         "       quindel-render locus [OPTION]... -o FILE.png\n"
         "Draws the attractor A(b) of z <- b*z + d (d = 0 or 1), for b = RE + i*IM with |b| < 1\n"
         "(given as RE,IM or as RE+IMi), or the locus of the b for which A(b) is connected, to an\n"
         "8-bit RGB PNG file.\n"
         "\n"
         "  -o, --output=FILE         the PNG file to write; - for standard output\n"
         "      --view=XMIN,XMAX,YMIN,YMAX\n"
         "                            the rectangle of the plane shown, XMIN at the left edge\n"
         "                            and YMAX at the top (attractor: its box widened by 5 %;\n"
         "                            locus: -1,1,-1,1); XMIN above XMAX or YMIN above YMAX\n"
         "                            mirrors the picture; widened to the picture's aspect so\n"
         "                            that pixels are square\n"
         "      --size=W|WxH          the picture's size in pixels, 1 to 32768 a side\n"
         "                            (default width 1000, height from the view)\n"
         "      --method=METHOD       attractor: exact, every pixel the set meets (the\n"
         "                            default), or chaos, the points of random orbits (the\n"
         "                            default when --points is given)\n"
         "      --points=N            attractor, chaos: the points plotted (default 100 a\n"
         "                            pixel)\n"
         "      --style=STYLE         attractor: halves (default), plain or density\n"
         "      --depth=N             locus: the steps a member survives (default 40)\n"
         "      --threads=N           the threads, 1 to 4096 (default: one a core)\n"
         "      --quiet               no progress bar, no closing line, no notes\n"
         "  -h, --help                show this help and exit\n"
         "      --version             show the version and exit\n"
         "\n"
         "Exit status: 0 written, 1 the output or the work failed, 2 bad input.\n"
         "See quindel-render(1).\n";
}

// Serves both directions: Parse compares the typed value with these names, and RenderDescription
// writes them into the picture's text, so renaming one changes both.
std::string_view StyleName(TAttractorStyle style) {
  switch (style) {
    case TAttractorStyle::Halves:
      return "halves";
    case TAttractorStyle::Plain:
      return "plain";
    case TAttractorStyle::Density:
      return "density";
  }
  // Reached only by a value that is none of the enumerators. With no default label in the switch,
  // a compiler can warn when a new style is left out.
  return "halves";
}

// The view returned refers to a string literal, so it stays valid for the whole run.
std::string_view MethodName(TAttractorMethod method) {
  return method == TAttractorMethod::Chaos ? "chaos" : "exact";
}

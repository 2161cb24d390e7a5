/*
 * Turns the text entries of a PNG file into a checked picture for the Julia pane, or into one
 * error message. OpenPictureFile reads the entries and hands them to ReadOpenedPicture, which
 * gathers the raw strings in a TWritten: from separate keys when "b" is present, from the
 * description otherwise. TCheck then parses and checks these strings in a fixed order and stops at
 * the first failure. TWritten holds views into the texts, not copies, so the texts must outlive
 * the check.
 */
#include "model/opened_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/number_text.h"
#include "engine/parameter.h"
#include "render/png_text_reader.h"
#include "render/shell_quote.h"

namespace {

constexpr std::string_view BKey = "b";
constexpr std::string_view ViewKey = "Julia view";
constexpr std::string_view ColourKey = "Colour mode";
constexpr std::string_view MethodKey = "Method";
constexpr std::string_view DescriptionKey = "Description";
constexpr std::string_view CommandKey = "Command";
// ReadPngTextFile is given this list, so a key looked up below belongs here too.
constexpr std::array<std::string_view, 6> Keys = {BKey,      ViewKey,        ColourKey,
                                                  MethodKey, DescriptionKey, CommandKey};

constexpr std::string_view AttractorStart = "attractor of b = ";
constexpr std::string_view LocusStart = "connectedness locus";
// The description's parts are joined by this; the numbers in them hold commas but no blank.
constexpr std::string_view PartSeparator = ", ";

// A value of the file as a message repeats it: quoted, and no longer than a line holds.
constexpr size_t QuotedBytesAtMost = 40;

std::string Quoted(std::string_view value) {
  if (value.size() <= QuotedBytesAtMost) return QuotedForMessage(value);
  // value[end] is the first byte left out. If a three-byte character fills bytes 39 to 41, byte 40
  // is a continuation byte, so the cut moves to 39 and the character is dropped whole.
  size_t end = QuotedBytesAtMost;
  // Not inside a character of UTF-8.
  while (end > 0 && (uint8_t(value[end]) & 0xC0) == 0x80) --end;
  return QuotedForMessage(value.substr(0, end)) + "...";
}

// The text under `key`; none when the file has none.
std::optional<std::string_view> Text(const std::vector<TPngText>& texts, std::string_view key) {
  // If a key occurs twice, the first entry wins.
  for (const TPngText& text : texts)
    if (text.Key == key) return text.Value;
  return std::nullopt;
}

// Numbers joined by commas, as many as `values` holds, each read whole; false otherwise.
template <size_t N>
bool ReadNumbers(std::string_view text, std::array<double, N>& values) {
  for (size_t i = 0; i < N; ++i) {
    // Each number but the last must end at a comma; the last takes all that remains, surplus
    // commas included. For two values, "0.5,0.1" splits into "0.5" and "0.1", while "0.5" alone
    // fails here.
    const size_t comma = i + 1 < N ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return false;
    const TNumberRead read = ReadNumber(text.substr(0, comma));
    if (!read.Ok()) return false;
    values[i] = read.Value;
    // After the last number comma equals text.size(), and removing one character more than the
    // text holds would be undefined.
    text.remove_prefix(std::min(text.size(), comma + 1));
  }
  return true;
}

// What the texts say, before it is checked.
struct TWritten {
  // An empty member stands for a value that is absent or blank; the checks do not tell the two
  // apart.
  std::string_view B, View, ColourMode, Method;
  // From a description's style, whose name a message gives.
  std::string_view Style;
};

// The description's parts into `written`; false when it describes no attractor, with the
// reason.
bool ReadDescription(std::string_view description, TWritten& written, std::string& error) {
  if (description.starts_with(LocusStart)) {
    error = "it is a picture of the connectedness locus, which has no b";
    return false;
  }
  if (!description.starts_with(AttractorStart)) {
    error = "it holds no b: it is not a picture that quindel saved or rendered";
    return false;
  }
  description.remove_prefix(AttractorStart.size());
  bool first = true;
  while (!description.empty()) {
    // Without a further separator find gives npos, which min turns into the rest of the text.
    // "0.5,0.1, view -1,1,-1,1, style plain" yields the parts "0.5,0.1", "view -1,1,-1,1" and
    // "style plain".
    const size_t end = std::min(description.find(PartSeparator), description.size());
    const std::string_view part = description.substr(0, end);
    description.remove_prefix(std::min(description.size(), end + PartSeparator.size()));
    const auto value = [&](std::string_view name, std::string_view& into) {
      if (!part.starts_with(name)) return false;
      into = part.substr(name.size());
      return true;
    };
    // The first part counts as b whatever it holds; CheckB judges it later.
    if (first) {
      written.B = part;
      first = false;
      continue;
    }
    // The chain stops at the first name that fits. A part that fits none is dropped, and a
    // repeated part replaces the earlier one.
    value("view ", written.View) || value("style ", written.Style) ||
        value("colour mode ", written.ColourMode) || value("method ", written.Method);
  }
  return true;
}

// The method that a quindel-render command line names: the word after "--method " or
// "--method="; empty when it names none.
std::string_view CommandMethod(std::string_view command) {
  // The leading blank keeps the option from matching inside a longer word. The form with a blank
  // is searched through the whole command first, so it wins over "--method=" wherever the two
  // stand.
  for (const std::string_view option : {" --method ", " --method="}) {
    const size_t at = command.find(option);
    if (at == std::string_view::npos) continue;
    const std::string_view rest = command.substr(at + option.size());
    return rest.substr(0, rest.find(' '));
  }
  return {};
}

// The file's view in a pane of `pane`, as TOpenedPicture says.
TPlaneView PaneView(const TPlaneView& view, TPaneSize pane) {
  const double column = std::fabs(view.XMax - view.XMin) / pane.Width;
  const double row = std::fabs(view.YMax - view.YMin) / pane.Height;
  // The difference in pixel size, summed over the longer side, may reach one pixel. With 500
  // pixels and a column of 0.01, a row of 0.01001 adds up to 0.005 and keeps the file's exact
  // limits; a row of 0.0101 adds up to 0.05 and the view is reshaped.
  if (std::fabs(column - row) * std::max(pane.Width, pane.Height) <= std::min(column, row))
    return view;
  return SquareView(view, pane);
}

// Parses and checks the gathered strings, keeping the message of the first failure in Error. It
// refers to the TWritten without copying it, so it must not outlive it.
class TCheck {
 public:
  TCheck(const TWritten& written, TPaneSize pane) : Written(written), Pane(pane) {}

  TOpenedPictureRead Run() {
    TOpenedPictureRead read;
    // The order decides which error is reported when several values are bad, as || skips the
    // checks after a failure.
    if (!CheckB(read.Picture) || !CheckView(read.Picture) || !CheckColourMode(read.Picture) ||
        !CheckMethod(read.Picture))
      read.Error = Error;
    return read;
  }

 private:
  bool Fail(std::string error) {
    Error = std::move(error);
    return false;
  }

  bool CheckB(TOpenedPicture& picture) {
    std::array<double, 2> b{};
    if (!ReadNumbers(Written.B, b))
      return Fail("its b " + Quoted(Written.B) + " is not two numbers RE,IM");
    if (!InsideUnitDisc(b[0], b[1]))
      return Fail("its b " + Quoted(Written.B) + " is outside the unit disc: |b| must be below 1");
    picture.BRe = b[0];
    picture.BIm = b[1];
    return true;
  }

  bool CheckView(TOpenedPicture& picture) {
    std::array<double, 4> v{};
    if (!ReadNumbers(Written.View, v))
      return Fail("its view " + Quoted(Written.View) + " is not four numbers XMIN,XMAX,YMIN,YMAX");
    // The text gives YMIN before YMAX, but designated initializers must follow the order of the
    // struct's members, hence v[3] before v[2].
    const TPlaneView view{.XMin = v[0], .XMax = v[1], .YMax = v[3], .YMin = v[2]};
    // Equal limits go first because the next test needs a direction on both axes. There 1,-1,1,-1
    // passes as a half turn, while -1,1,1,-1 counts as mirrored.
    if (view.XMin == view.XMax || view.YMin == view.YMax)
      return Fail("its view " + Quoted(Written.View) + " is empty");
    // A zoom turns a view by a half turn, both axes at once; one axis alone would mirror it.
    if ((view.XMin < view.XMax) != (view.YMin < view.YMax))
      return Fail("its view " + Quoted(Written.View) +
                  " is mirrored (one axis reversed), which the Julia pane does not show");
    // The range test applies to the view as the pane will draw it, after any widening, while the
    // messages quote the file's own text.
    const TPlaneView shown = PaneView(view, Pane);
    if (!IsUsableView(shown, Pane)) {
      // One axis that is too large settles the message; every other fault is reported as too
      // small.
      const bool large = RangeFault(shown.XMin, shown.XMax, Pane.Width) == TRangeFault::TooLarge ||
                         RangeFault(shown.YMax, shown.YMin, Pane.Height) == TRangeFault::TooLarge;
      if (large) return Fail("its view " + Quoted(Written.View) + " is too large to draw");
      return Fail("its view " + Quoted(Written.View) +
                  " is too small to draw in the Julia pane's " + NumberText(Pane.Width) + " x " +
                  NumberText(Pane.Height) + " pixels");
    }
    picture.JuliaView = shown;
    return true;
  }

  bool CheckColourMode(TOpenedPicture& picture) {
    // A colour mode outranks a style. When both are empty this branch is taken too, and fails with
    // the colour mode's message.
    if (!Written.ColourMode.empty() || Written.Style.empty()) {
      if (Written.ColourMode != "on" && Written.ColourMode != "off")
        return Fail("its colour mode " + Quoted(Written.ColourMode) + " is neither on nor off");
      picture.ColorMode = Written.ColourMode == "on";
      return true;
    }
    if (Written.Style != "halves" && Written.Style != "plain" && Written.Style != "density")
      return Fail("its style " + Quoted(Written.Style) + " is not halves, plain or density");
    picture.ColorMode = Written.Style == "halves";
    return true;
  }

  bool CheckMethod(TOpenedPicture& picture) {
    if (Written.Method.empty()) {
      picture.Method = TAttractorMethod::Chaos;
      return true;
    }
    for (const TAttractorMethod method : {TAttractorMethod::Exact, TAttractorMethod::Chaos})
      if (Written.Method == MethodName(method)) {
        picture.Method = method;
        return true;
      }
    return Fail("its method " + Quoted(Written.Method) + " is neither exact nor chaos");
  }

  const TWritten& Written;
  const TPaneSize Pane;
  std::string Error;
};

}  // namespace

std::span<const std::string_view> OpenedPictureKeys() {
  // The span stays valid for the whole run, as Keys has static storage.
  return Keys;
}

TOpenedPictureRead ReadOpenedPicture(const std::vector<TPngText>& texts, TPaneSize pane) {
  TWritten written;
  TOpenedPictureRead failed;
  if (const std::optional<std::string_view> b = Text(texts, BKey)) {
    // Save picture's text: its three keys, and the method if it has one.
    written.B = *b;
    for (const auto& [key, into] :
         {std::pair{ViewKey, &written.View}, std::pair{ColourKey, &written.ColourMode}}) {
      const std::optional<std::string_view> text = Text(texts, key);
      if (!text) {
        failed.Error = "it holds b but no \"" + std::string(key) + "\"";
        return failed;
      }
      *into = *text;
    }
    // The method: its own key, else the description's, else the command line's.
    written.Method = Text(texts, MethodKey).value_or("");
    // The description is read into a separate TWritten so that only its method is used, never its
    // b or view. One that describes no attractor is no error here, so its reason is discarded.
    TWritten described;
    std::string ignored;
    if (const std::optional<std::string_view> description = Text(texts, DescriptionKey);
        written.Method.empty() && description && ReadDescription(*description, described, ignored))
      written.Method = described.Method;
    if (written.Method.empty())
      written.Method = CommandMethod(Text(texts, CommandKey).value_or(""));
  } else if (const std::optional<std::string_view> description = Text(texts, DescriptionKey)) {
    if (!ReadDescription(*description, written, failed.Error)) return failed;
    // The file's own key replaces a method found in the description.
    if (const std::optional<std::string_view> method = Text(texts, MethodKey))
      written.Method = *method;
    if (written.View.empty() || (written.Style.empty() && written.ColourMode.empty())) {
      failed.Error = "its description gives no view or no style";
      return failed;
    }
  } else {
    failed.Error = "it holds no b: it is not a picture that quindel saved or rendered";
    return failed;
  }
  return TCheck(written, pane).Run();
}

TOpenedPictureRead OpenPictureFile(const std::string& path, TPaneSize pane) {
  const TPngTextRead texts = ReadPngTextFile(path, Keys);
  TOpenedPictureRead read =
      texts.Ok() ? ReadOpenedPicture(texts.Texts, pane) : TOpenedPictureRead{texts.Error, {}};
  // The path is added only here, so ReadOpenedPicture's errors stay clauses that fit any source.
  if (!read.Ok()) read.Error = "cannot open " + QuotedForMessage(path) + ": " + read.Error;
  return read;
}

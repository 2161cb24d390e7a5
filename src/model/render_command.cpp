/*
 * Turns a picture request into the words of a quindel-render command. RenderCommandArguments
 * decides which options appear, and RenderCommandLine joins its words into one quoted line, so the
 * text shown to a user and the words the render job parses come from the same list.
 */
#include "model/render_command.h"

#include <limits>

#include "engine/number_text.h"
#include "render/shell_quote.h"

namespace {

// The count of points for the whole picture, held at the largest count rather than wrapping.
uint64_t PictureCount(uint64_t perPixel, int width, int height) {
  // Both sides must be above 0, since the next step divides by their product; the caller checks
  // that.
  const uint64_t pixels = uint64_t(width) * uint64_t(height);
  constexpr uint64_t Most = std::numeric_limits<uint64_t>::max();
  // Dividing first finds the overflow before it happens. For 800x600 at 100 per pixel the product
  // is 48000000.
  return perPixel > Most / pixels ? Most : perPixel * pixels;
}

}  // namespace

std::string BText(double bRe, double bIm, double tolerance) {
  return NumberText(bRe, tolerance) + "," + NumberText(bIm, tolerance);
}

std::vector<std::string> RenderCommandArguments(const TPictureRequest& r,
                                                const std::string& output) {
  std::vector<std::string> words = {"attractor", BText(r.BRe, r.BIm, r.BTolerance), "--view",
                                    ViewText(r.View, r.ViewTolerance)};
  if (r.Width > 0) {
    words.push_back("--size");
    words.push_back(std::to_string(r.Width));
    if (r.Height > 0) {
      // Appended piece by piece: GCC 12 at -O3 takes "text" + std::string for an overlapping
      // copy.
      words.back() += 'x';
      words.back() += std::to_string(r.Height);
    }
    // The total can be worked out only when both sides are known, so a request without a height
    // leaves the count out even if it has points per pixel.
    if (r.Method == TAttractorMethod::Chaos && r.Height > 0 && r.PointsPerPixel > 0) {
      words.push_back("--points");
      words.push_back(std::to_string(PictureCount(r.PointsPerPixel, r.Width, r.Height)));
    }
  }
  words.push_back("--method");
  words.push_back(std::string(MethodName(r.Method)));
  words.push_back("--style");
  words.push_back(std::string(StyleName(r.Style)));
  words.push_back("-o");
  words.push_back(output);
  return words;
}

std::string RenderCommandLine(const TPictureRequest& r, const std::string& output) {
  std::string line = "quindel-render";
  for (const std::string& word : RenderCommandArguments(r, output)) {
    line += ' ';
    // Quoting word by word keeps a file name with spaces as one argument.
    line += ShellQuoted(word);
  }
  return line;
}

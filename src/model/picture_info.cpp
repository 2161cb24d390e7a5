/*
 * Builds the names and text entries of pictures from the b, tolerances and size in a request.
 * BName feeds both offered names, while PictureText uses the text helpers of render_command, so
 * the entries and the command spell b and the view alike.
 */
#include "model/picture_info.h"

#include "engine/number_text.h"
#include "model/render_command.h"

std::string LargerPictureName(std::string_view savedName) {
  // With no slash, find_last_of gives npos and npos + 1 wraps to 0, which keeps the whole name.
  std::string_view name = savedName.substr(savedName.find_last_of('/') + 1);
  constexpr std::string_view Png = ".png";
  if (name.size() > Png.size() && name.ends_with(Png)) name.remove_suffix(Png.size());
  // Reached by an empty name or one ending in a slash: "a/" gives "quindel-large.png".
  if (name.empty()) name = "quindel";
  return std::string(name) + "-large.png";
}

std::string BName(double bRe, double bIm, double tolerance) {
  const std::string im = NumberText(bIm, tolerance);
  // A negative im brings its own sign, so only the others need a plus between the parts.
  return NumberText(bRe, tolerance) + (im.starts_with('-') ? "" : "+") + im + "i";
}

std::string SavedPictureName(const TPictureRequest& picture) {
  return "quindel-" + BName(picture.BRe, picture.BIm, picture.BTolerance) + ".png";
}

std::string RenderedPictureName(const TPictureRequest& picture) {
  return "quindel-" + BName(picture.BRe, picture.BIm, picture.BTolerance) + "-" +
         std::to_string(picture.Width) + "x" + std::to_string(picture.Height) + ".png";
}

std::vector<TPictureText> PictureText(const TPictureRequest& picture, std::string_view savedName) {
  const std::string b = BText(picture.BRe, picture.BIm, picture.BTolerance);
  const std::string view = ViewText(picture.View, picture.ViewTolerance);
  const std::string colour = picture.Style == TAttractorStyle::Halves ? "on" : "off";
  return {
      {"Software", "quindel"},
      {"Description", "attractor of b = " + b + ", view " + view + ", colour mode " + colour},
      {"b", b},
      {"Julia view", view},
      {"Colour mode", colour},
      {"Command", RenderCommandLine(picture, LargerPictureName(savedName))},
  };
}

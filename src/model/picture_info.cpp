#include "model/picture_info.h"

#include "engine/number_text.h"
#include "model/render_command.h"

std::string LargerPictureName(std::string_view savedName) {
  std::string_view name = savedName.substr(savedName.find_last_of('/') + 1);
  constexpr std::string_view Png = ".png";
  if (name.size() > Png.size() && name.ends_with(Png)) name.remove_suffix(Png.size());
  if (name.empty()) name = "quindel";
  return std::string(name) + "-large.png";
}

std::vector<TPictureText> PictureText(const TPictureFacts& f) {
  const std::string b = BText(f.BRe, f.BIm);
  const std::string view = ViewText(f.JuliaView);
  const std::string colour = f.ColorMode ? "on" : "off";
  TPictureRequest larger;
  larger.BRe = f.BRe;
  larger.BIm = f.BIm;
  larger.View = f.JuliaView;
  larger.Width = f.Width * LargerPictureScale;
  larger.Height = f.Height * LargerPictureScale;
  larger.Style = f.ColorMode ? TAttractorStyle::Halves : TAttractorStyle::Plain;
  return {
      {"Software", "quindel"},
      {"Description", "attractor of b = " + b + ", view " + view + ", colour mode " + colour},
      {"b", b},
      {"Julia view", view},
      {"Colour mode", colour},
      {"Command", RenderCommandLine(larger, LargerPictureName(f.SavedName))},
  };
}

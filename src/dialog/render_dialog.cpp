#include "dialog/render_dialog.h"

#include <charconv>
#include <string>

#include "dialog/render_control_ids.h"
#include "render/render_options.h"

namespace {

// Counts the terminating zero: at most 19 characters, enough for any count of points.
constexpr unsigned TextLimit = 20;

// The whole text as a decimal count, blanks around it allowed; none when it is not one.
bool ReadCount(const std::string& text, uint64_t& value) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const size_t last = text.find_last_not_of(' ');
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  const auto result = std::from_chars(begin, end, value);
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

std::string CheckPictureRequest(const TPictureRequest& c) {
  const std::string sides = "a whole number from 1 to " + std::to_string(TRenderOptions::MaxSide);
  if (c.Width < 1 || c.Width > TRenderOptions::MaxSide) return "Width: " + sides;
  if (c.Height < 1 || c.Height > TRenderOptions::MaxSide) return "Height: " + sides;
  const uint64_t pixels = uint64_t(c.Width) * uint64_t(c.Height);
  const uint64_t most = TRenderOptions::MaxPoints / pixels;
  if (c.PointsPerPixel < 1 || c.PointsPerPixel > most)
    return "Points per pixel: a whole number from 1 to " + std::to_string(most) +
           " for this size";
  return {};
}

TRenderDialog::TRenderDialog(TWindow* parent, TPictureRequest& picture)
    : TDialog(parent, "RENDERBOX"), Picture(picture) {
  WidthEdit = std::make_unique<TEdit>(this, ID_RENDER_WIDTH, TextLimit);
  HeightEdit = std::make_unique<TEdit>(this, ID_RENDER_HEIGHT, TextLimit);
  PointsEdit = std::make_unique<TEdit>(this, ID_RENDER_POINTS, TextLimit);
  Halves = std::make_unique<TRadioButton>(this, ID_STYLE_HALVES);
  Plain = std::make_unique<TRadioButton>(this, ID_STYLE_PLAIN);
  Density = std::make_unique<TRadioButton>(this, ID_STYLE_DENSITY);
}

TRenderDialog::~TRenderDialog() = default;

void TRenderDialog::SetupWindow() {
  TDialog::SetupWindow();
  SetDlgItemText(ID_RENDER_WIDTH, std::to_string(Picture.Width).c_str());
  SetDlgItemText(ID_RENDER_HEIGHT, std::to_string(Picture.Height).c_str());
  SetDlgItemText(ID_RENDER_POINTS, std::to_string(Picture.PointsPerPixel).c_str());
  switch (Picture.Style) {
    case TAttractorStyle::Halves:
      Halves->Check();
      break;
    case TAttractorStyle::Plain:
      Plain->Check();
      break;
    case TAttractorStyle::Density:
      Density->Check();
      break;
  }
}

void TRenderDialog::CloseWindow(int retValue) {
  if (retValue == IDOK && !ApplyFields()) return;
  TDialog::CloseWindow(retValue);
}

bool TRenderDialog::ApplyFields() {
  const auto text = [this](int id) {
    char buffer[TextLimit] = {};
    GetDlgItemText(id, buffer, int(TextLimit));
    return std::string(buffer);
  };
  TPictureRequest read = Picture;
  uint64_t width = 0, height = 0;
  // A field that holds no count fails the check below as out of range.
  read.Width = ReadCount(text(ID_RENDER_WIDTH), width) && width <= uint64_t(TRenderOptions::MaxSide)
                   ? int(width)
                   : 0;
  read.Height =
      ReadCount(text(ID_RENDER_HEIGHT), height) && height <= uint64_t(TRenderOptions::MaxSide)
          ? int(height)
          : 0;
  if (!ReadCount(text(ID_RENDER_POINTS), read.PointsPerPixel)) read.PointsPerPixel = 0;
  read.Style = Density->GetCheck() == BF_CHECKED ? TAttractorStyle::Density
               : Plain->GetCheck() == BF_CHECKED ? TAttractorStyle::Plain
                                                 : TAttractorStyle::Halves;
  if (const std::string error = CheckPictureRequest(read); !error.empty()) {
    MessageBox(error.c_str(), "Render picture", MB_OK);
    return false;
  }
  Picture = read;
  return true;
}

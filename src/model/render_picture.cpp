/*
 * Converts between a picture request and the three texts of the render dialog. RenderTexts fills
 * the fields; ReadRenderPicture parses them, checks the sides first and then the points, whose
 * limit depends on the sides. Unreadable text becomes 0, which lies below each range, so one range
 * check covers both bad text and bad numbers.
 */
#include "model/render_picture.h"

#include <charconv>

#include "render/render_options.h"

namespace {

TRenderResult Refuse(TRenderField field, const std::string& reason) {
  TRenderResult result;
  result.Field = field;
  result.Message = std::string(FieldLabel(field)) + ": " + reason;
  return result;
}

// The whole text as a decimal count, blanks around it allowed; false when it is not one.
bool ReadCount(std::string_view text, uint64_t& value) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const size_t last = text.find_last_not_of(' ');
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // For an unsigned type from_chars takes no sign, so "-5" and "+5" fail, as does a number too
  // large for 64 bits. The test of ptr refuses leftovers: "12a" stops at the "a". In that case
  // value already holds 12, so callers must not use it after false.
  const auto result = std::from_chars(begin, end, value);
  return result.ec == std::errc() && result.ptr == end;
}

// A side: a count from 1 to quindel-render's largest; 0 when the text holds none.
int ReadSide(std::string_view text) {
  uint64_t side = 0;
  // The range is checked before the cast, so the int cannot overflow.
  return ReadCount(text, side) && side <= uint64_t(TRenderOptions::MaxSide) ? int(side) : 0;
}

}  // namespace

std::string_view FieldLabel(TRenderField field) {
  // The order must follow TRenderField, whose value is the index.
  static constexpr std::string_view Labels[RenderFieldCount] = {"Width", "Height",
                                                                "Points per pixel"};
  return Labels[size_t(field)];
}

TRenderTexts RenderTexts(const TPictureRequest& picture) {
  const uint64_t points =
      picture.PointsPerPixel > 0 ? picture.PointsPerPixel : TRenderOptions::DefaultPointsPerPixel;
  return {std::to_string(picture.Width), std::to_string(picture.Height), std::to_string(points)};
}

TRenderResult ReadRenderPicture(const TRenderTexts& texts, TAttractorStyle style,
                                TAttractorMethod method, const TPictureRequest& picture) {
  TPictureRequest read = picture;
  // A field that holds no count fails its range below.
  read.Width = ReadSide(texts[size_t(TRenderField::Width)]);
  read.Height = ReadSide(texts[size_t(TRenderField::Height)]);
  // A failed read may leave the request's old count or the leading digits of the text, so it is
  // set to 0 to fail the range check.
  if (!ReadCount(texts[size_t(TRenderField::Points)], read.PointsPerPixel)) read.PointsPerPixel = 0;
  read.Style = style;
  read.Method = method;

  const std::string sides = "a whole number from 1 to " + std::to_string(TRenderOptions::MaxSide);
  if (read.Width < 1) return Refuse(TRenderField::Width, sides);
  if (read.Height < 1) return Refuse(TRenderField::Height, sides);
  // Returns before the points are checked, so whatever that field holds cannot refuse an exact
  // picture.
  if (method == TAttractorMethod::Exact) {
    read.PointsPerPixel = 0;
    TRenderResult result;
    result.Ok = true;
    result.Picture = read;
    return result;
  }
  const uint64_t pixels = uint64_t(read.Width) * uint64_t(read.Height);
  // Both sides are at least 1 here, so the division is defined. Dividing the limit also avoids a
  // product that could overflow: with a limit of 10^13, 4000x3000 allows 833333 per pixel.
  const uint64_t most = TRenderOptions::MaxPoints / pixels;
  if (read.PointsPerPixel < 1 || read.PointsPerPixel > most)
    return Refuse(TRenderField::Points,
                  "a whole number from 1 to " + std::to_string(most) + " for this size");

  TRenderResult result;
  result.Ok = true;
  result.Picture = read;
  return result;
}

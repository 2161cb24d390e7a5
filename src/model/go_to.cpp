/*
 * Converts a picture's b and view bounds into six editable texts, and six texts back into a b and
 * a view or the first complaint about them. Both directions index by TGoToField, so the enum, the
 * label table and the list in GoToTexts must keep one order. ReadGoTo parses every field before
 * comparing any, then chooses a view and checks that it can be drawn. Nothing is kept between
 * calls.
 */
#include "model/go_to.h"

#include <algorithm>
#include <cmath>

#include "engine/number_text.h"
#include "engine/parameter.h"

namespace {

// Ok and Target keep their defaults, so a refusal carries no usable target. The reason is worded
// to follow the label, as in "XMin: must be below XMax".
TGoToResult Refuse(TGoToField field, std::string_view reason) {
  TGoToResult result;
  result.Field = field;
  result.Message = std::string(FieldLabel(field)) + ": " + std::string(reason);
  return result;
}

// Whether each bound of `a` lies within one pixel of the same bound of `b`.
bool WithinAPixel(const TPlaneView& a, const TPlaneView& b, TPaneSize pane) {
  // The pixel size comes from `b`, so the order of the arguments matters: 4 units across 800
  // columns allow 0.005 at each side.
  const double column = std::fabs(b.XMax - b.XMin) / pane.Width;
  const double row = std::fabs(b.YMax - b.YMin) / pane.Height;
  return std::fabs(a.XMin - b.XMin) <= column && std::fabs(a.XMax - b.XMax) <= column &&
         std::fabs(a.YMax - b.YMax) <= row && std::fabs(a.YMin - b.YMin) <= row;
}

// Why the range from `low` to `high` cannot be drawn across `pixels`, to follow the label of
// the range's minimum.
std::string FaultText(TRangeFault fault, std::string_view maximum, double pixels,
                      std::string_view across) {
  // Every other fault gets the "too close" wording, so callers must rule out None first.
  if (fault == TRangeFault::TooLarge) return "too far from " + std::string(maximum) + " to draw";
  return "too close to " + std::string(maximum) + " to draw in " + NumberText(pixels) +
         std::string(across);
}

}  // namespace

std::string_view FieldLabel(TGoToField field) {
  static constexpr std::string_view Labels[GoToFieldCount] = {"Re(b)", "Im(b)", "XMin",
                                                              "XMax",  "YMin",  "YMax"};
  return Labels[size_t(field)];
}

TGoToTexts GoToTexts(const TPictureRequest& picture) {
  const TPlaneView& view = picture.View;
  const double b = picture.BTolerance, bound = picture.ViewTolerance;
  return {NumberText(picture.BRe, b),
          NumberText(picture.BIm, b),
          NumberText(std::min(view.XMin, view.XMax), bound),
          NumberText(std::max(view.XMin, view.XMax), bound),
          NumberText(std::min(view.YMin, view.YMax), bound),
          NumberText(std::max(view.YMin, view.YMax), bound)};
}

TGoToResult ReadGoTo(const TGoToTexts& texts, TPaneSize pane) {
  std::array<double, GoToFieldCount> values{};
  for (size_t i = 0; i < GoToFieldCount; ++i) {
    const TNumberRead read = ReadNumber(texts[i]);
    // A bad YMax is therefore reported even when |b| is also too large.
    if (!read.Ok()) return Refuse(TGoToField(i), read.Error);
    values[i] = read.Value;
  }
  const auto value = [&](TGoToField field) { return values[size_t(field)]; };
  const double bRe = value(TGoToField::ReB), bIm = value(TGoToField::ImB);
  const double xMin = value(TGoToField::XMin), xMax = value(TGoToField::XMax);
  const double yMin = value(TGoToField::YMin), yMax = value(TGoToField::YMax);
  if (!InsideUnitDisc(bRe, bIm)) return Refuse(TGoToField::ReB, "|b| must be below 1");
  // Written as a negation, this refuses equal bounds as well as reversed ones.
  if (!(xMin < xMax)) return Refuse(TGoToField::XMin, "must be below XMax");
  if (!(yMin < yMax)) return Refuse(TGoToField::YMin, "must be below YMax");

  const TPlaneView typed{.XMin = xMin, .XMax = xMax, .YMax = yMax, .YMin = yMin};
  // FitView takes the corners as left, top, right, bottom, so yMax goes before yMin.
  const TPlaneView fitted = FitView(pane, xMin, yMax, xMax, yMin);
  // A typed view is kept only against a fitted view that can be drawn: against one beyond
  // the doubles, every bound would lie within its infinite pixel.
  const TPlaneView view =
      IsUsableView(fitted, pane) && WithinAPixel(typed, fitted, pane) ? typed : fitted;
  // The chosen view is tested, not the typed one, since fitting may have changed its bounds. If
  // both axes fail, the columns are reported.
  if (const TRangeFault fault = RangeFault(view.XMin, view.XMax, pane.Width);
      fault != TRangeFault::None)
    return Refuse(TGoToField::XMin, FaultText(fault, "XMax", pane.Width, " columns"));
  if (const TRangeFault fault = RangeFault(view.YMax, view.YMin, pane.Height);
      fault != TRangeFault::None)
    return Refuse(TGoToField::YMin, FaultText(fault, "YMax", pane.Height, " rows"));

  TGoToResult result;
  // Field still holds its default ReB here, so it means something only when Ok is false.
  result.Ok = true;
  result.Target = TGoToTarget{bRe, bIm, view};
  return result;
}

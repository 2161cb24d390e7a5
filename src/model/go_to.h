#pragma once

// Go to: the six fields of its dialog, Re(b), Im(b) and the Julia view's XMin, XMax, YMin,
// YMax in that order, read into a b to freeze and a view to show, or the reason they cannot be.

#include <array>
#include <string>
#include <string_view>

#include "engine/plane_view.h"
#include "model/picture_request.h"

// The fields in their tab order.
enum class TGoToField { ReB, ImB, XMin, XMax, YMin, YMax };
constexpr size_t GoToFieldCount = 6;

// The field's label: "Re(b)", "Im(b)", "XMin", "XMax", "YMin", "YMax".
std::string_view FieldLabel(TGoToField field);

// The fields' texts, indexed by TGoToField.
using TGoToTexts = std::array<std::string, GoToFieldCount>;

// The texts the dialog opens with for the picture the Julia pane shows
// (TExplorer::JuliaPicture): b and the view's bounds, each within the picture's tolerance for
// it (NumberText: the fewest digits within PixelShare of the pixel it came from, or exactly
// what was typed). A reversed view is shown as the region it shows, its lesser bound as the
// minimum, so that OK shows the region upright.
TGoToTexts GoToTexts(const TPictureRequest& picture);

// Where Go to goes.
struct TGoToTarget {
  double BRe = 0;
  double BIm = 0;
  TPlaneView JuliaView{};
};

// The fields read: the target, or the first field at fault (in tab order of the checks) and
// the message naming it, such as "XMin: not a number".
struct TGoToResult {
  bool Ok = false;
  TGoToTarget Target;
  TGoToField Field = TGoToField::ReB;
  std::string Message;
};

// Reads the fields for a Julia pane of `pane`. The checks, first failure reported: each field
// a finite number (in the field order); |b| < 1 (reported at Re(b)); XMin below XMax and YMin
// below YMax (at XMin, YMin); the view drawable in the pane (IsUsableView, at XMin or YMin for
// the axis that fails). The rectangle typed becomes the view with YMax at the top row, fitted
// to the pane's square pixels by FitView (all of it visible, centred) unless it has the pane's
// aspect already, to within one pixel at each bound: then it is taken exactly as typed, so
// that OK on the texts GoToTexts gave keeps the view it was given.
TGoToResult ReadGoTo(const TGoToTexts& texts, TPaneSize pane);

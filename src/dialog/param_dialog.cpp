/*
 * Shows the view's current sizes, colour mode and iteration count for editing, and hands them back
 * as one set. SetupWindow fills the controls from the view; OK sends them through ApplyFields,
 * which either stores the whole set or leaves the view untouched. The verdict is kept in Accepted,
 * from which CanClose answers.
 */
#include "dialog/param_dialog.h"

#include <array>
#include <cstdio>

#include "dialog/param_control_ids.h"
#include "dialog/parse_int.h"

namespace {

// Counts the terminating zero: at most 9 characters.
constexpr unsigned TextLimit = 10;

}  // namespace

TParamDialog::TParamDialog(TWindow* parent, TParamTarget* view)
    : TDialog(parent, "PARAMBOX"), View(view) {
  IterationsEdit = std::make_unique<TEdit>(this, ID_ITERATIONS, TextLimit);
  ParamWidthEdit = std::make_unique<TEdit>(this, ID_PARAM_WIDTH, TextLimit);
  ParamHeightEdit = std::make_unique<TEdit>(this, ID_PARAM_HEIGHT, TextLimit);
  JuliaWidthEdit = std::make_unique<TEdit>(this, ID_JULIA_WIDTH, TextLimit);
  JuliaHeightEdit = std::make_unique<TEdit>(this, ID_JULIA_HEIGHT, TextLimit);
  JuliaGroup = std::make_unique<TGroupBox>(this, ID_JULIA_GROUP);
  ParamGroup = std::make_unique<TGroupBox>(this, ID_PARAM_GROUP);
  ColorsCheck = std::make_unique<TCheckBox>(this, ID_COLORS);
  Accepted = true;
}

TParamDialog::~TParamDialog() = default;

void TParamDialog::SetupWindow() {
  TDialog::SetupWindow();
  auto setInt = [this](int id, int value) {
    // The longest 32-bit value, -2147483648, takes 11 characters and the zero, so it fits.
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    SetDlgItemText(id, text);
  };
  const TParamValues v = View->GetParameters();
  setInt(ID_PARAM_WIDTH, v.ParamWidth);
  setInt(ID_PARAM_HEIGHT, v.ParamHeight);
  setInt(ID_JULIA_WIDTH, v.JuliaWidth);
  setInt(ID_JULIA_HEIGHT, v.JuliaHeight);
  setInt(ID_ITERATIONS, v.Iterations);
  // The box shows the current colour mode, so that OK without touching it keeps the mode.
  ColorsCheck->SetCheck(v.ColorMode ? BF_CHECKED : BF_UNCHECKED);
}

void TParamDialog::CloseWindow(int retValue) {
  // Any result but IDOK skips ApplyFields, so leaving that way stores nothing and also clears an
  // earlier refusal. The verdict must be set before the base call, so that CanClose never answers
  // with an old one.
  Accepted = retValue != IDOK || ApplyFields();
  TDialog::CloseWindow(retValue);
}

bool TParamDialog::ApplyFields() {
  // All five texts first; an empty one refuses the lot.
  constexpr std::array<int, 5> Ids = {ID_PARAM_WIDTH, ID_PARAM_HEIGHT, ID_JULIA_WIDTH,
                                      ID_JULIA_HEIGHT, ID_ITERATIONS};
  std::array<std::array<char, TextLimit>, 5> texts{};
  for (size_t i = 0; i < Ids.size(); ++i)
    if (GetDlgItemText(Ids[i], texts[i].data(), int(TextLimit)) == 0) return false;

  // The indices follow the order of Ids. Nine digits give at most 999999999, which a 32-bit int
  // holds.
  const int w1 = ParseInt(texts[0].data());
  const int h1 = ParseInt(texts[1].data());
  const int w2 = ParseInt(texts[2].data());
  const int h2 = ParseInt(texts[3].data());
  const int n = ParseInt(texts[4].data());
  const bool c = ColorsCheck->GetCheck() == BF_CHECKED;

  // Every range is checked before anything is stored.
  auto isSize = [](int v) { return 0 < v && v < 10000; };
  // Sizes run from 1 to 9999, iterations from 1 to 999999: 10000 is refused as a width but taken
  // as a count.
  if (!isSize(w1) || !isSize(h1) || !isSize(w2) || !isSize(h2) || !(0 < n && n < 1000000))
    return false;

  // Filled by position, the colour mode before the count; two swapped sizes would still compile.
  View->SetParameters(TParamValues{w1, h1, w2, h2, c, n});
  return true;
}

bool TParamDialog::CanClose() {
  return Accepted;
}

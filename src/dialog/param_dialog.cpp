/*
 * Shows the view's parameters in five edit fields and a check box, and on OK writes them back as
 * one set. SetupWindow copies the values from the view to the controls, and CloseWindow has
 * ApplyFields carry them back. Accepted keeps the outcome of the last closing attempt, and
 * CanClose returns it.
 */
#include "dialog/param_dialog.h"

#include <optional>

#include "dialog/field_texts.h"
#include "dialog/param_control_ids.h"

namespace {

// Counts the terminating zero: at most 9 characters.
constexpr unsigned TextLimit = 10;

// The fields' controls, in TParamField's order.
constexpr int FieldIds[ParamFieldCount] = {ID_PARAM_WIDTH, ID_PARAM_HEIGHT, ID_JULIA_WIDTH,
                                           ID_JULIA_HEIGHT, ID_ITERATIONS};

}  // namespace

TParamDialog::TParamDialog(TWindow* parent, TParamTarget* view)
    : TDialog(parent, "PARAMBOX"), View(view) {
  // The edits need not follow FieldIds here: texts are filled and read by control id.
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
  const TParamValues v = View->GetParameters();
  SetFieldTexts(*this, FieldIds, ParamTexts(v));
  // The box shows the current colour mode, so that OK without touching it keeps the mode.
  ColorsCheck->SetCheck(v.ColorMode ? BF_CHECKED : BF_UNCHECKED);
}

void TParamDialog::CloseWindow(int retValue) {
  // Anything but IDOK skips ApplyFields, so Cancel stores nothing and makes Accepted true again
  // after a refused OK.
  Accepted = retValue != IDOK || ApplyFields();
  TDialog::CloseWindow(retValue);
}

bool TParamDialog::ApplyFields() {
  const std::optional<TParamValues> values = ReadParamValues(
      GetFieldTexts(*this, FieldIds, TextLimit), ColorsCheck->GetCheck() == BF_CHECKED);
  // One bad field empties the whole result, so the view keeps all its old values.
  if (!values) return false;
  View->SetParameters(*values);
  return true;
}

bool TParamDialog::CanClose() {
  return Accepted;
}

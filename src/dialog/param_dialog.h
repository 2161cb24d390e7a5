#pragma once

// The parameter dialog "PARAMBOX": edits the view's pane sizes, colour mode and number of
// orbit steps per batch. OK stores all of them at once, or nothing if any is out of range.

#include <memory>

#include "dialog/param_target.h"
#include "platform/check_box.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/group_box.h"

class TParamDialog : public TDialog {
 public:
  // The dialog belongs to parent and edits the values of view.
  TParamDialog(TWindow* parent, TParamTarget* view);
  ~TParamDialog() override;

  void CloseWindow(int retValue) override;
  void SetupWindow() override;
  bool CanClose() override;

  TParamTarget* View;  // not owned
  std::unique_ptr<TEdit> IterationsEdit;
  std::unique_ptr<TEdit> ParamWidthEdit;
  std::unique_ptr<TEdit> ParamHeightEdit;
  std::unique_ptr<TEdit> JuliaWidthEdit;
  std::unique_ptr<TEdit> JuliaHeightEdit;
  std::unique_ptr<TGroupBox> JuliaGroup;
  std::unique_ptr<TGroupBox> ParamGroup;
  std::unique_ptr<TCheckBox> ColorsCheck;
  bool Accepted;

 private:
  // Reads the five fields and the check box (ReadParamValues); when all are valid, stores them
  // in the view (rebuilding it if a size or the colour mode changed) and returns true.
  bool ApplyFields();
};

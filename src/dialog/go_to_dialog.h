#pragma once

// The Go to dialog "GOTOBOX": b and the Julia pane's view typed as numbers. OK (or Enter)
// reads the six fields; a field at fault is named in a message box and the dialog stays open
// with nothing taken, otherwise the dialog ends with the place to go to.

#include <array>
#include <memory>
#include <optional>

#include "dialog/go_to_control_ids.h"
#include "model/go_to.h"
#include "platform/dialog.h"
#include "platform/edit.h"

class TGoToDialog : public TDialog {
 public:
  // The dialog belongs to parent and opens with the texts; it reads them for a Julia pane of
  // the given size.
  TGoToDialog(TWindow* parent, const TGoToTexts& texts, TPaneSize juliaPane);
  ~TGoToDialog() override;

  void SetupWindow() override;
  void CloseWindow(int retValue) override;
  bool CanClose() override;

  // Where to go, once OK has read the fields without a fault; none before, or after Cancel.
  const std::optional<TGoToTarget>& Target() const { return Place; }

 private:
  TGoToTexts Texts;
  TPaneSize JuliaPane;
  std::array<std::unique_ptr<TEdit>, GoToFieldCount> Fields;
  std::optional<TGoToTarget> Place;
  bool Accepted = true;
};

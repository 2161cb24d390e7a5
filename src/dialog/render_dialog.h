#pragma once

// The render dialog "RENDERBOX": the size, the points per pixel, the method and the style of
// the picture that Render picture draws; it opens on the exact method, whose picture is
// complete at any view (the points per pixel are the chaos game's). OK reads the fields; a field at
// fault is named in a message box and the dialog stays open with nothing taken, otherwise the
// dialog ends with the picture.

#include <memory>
#include <optional>

#include "model/render_picture.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/radio_button.h"

class TRenderDialog : public TDialog {
 public:
  // The dialog belongs to parent and opens with the size, the points per pixel and the style
  // of `picture`, which it reads into a copy of `picture`.
  TRenderDialog(TWindow* parent, const TPictureRequest& picture);
  ~TRenderDialog() override;

  void SetupWindow() override;
  void CloseWindow(int retValue) override;
  bool CanClose() override;

  // The picture to render, once OK has read the fields without a fault; none before, or after
  // Cancel.
  const std::optional<TPictureRequest>& Picture() const { return Read; }

 private:
  const TPictureRequest Given;
  std::unique_ptr<TEdit> WidthEdit;
  std::unique_ptr<TEdit> HeightEdit;
  std::unique_ptr<TEdit> PointsEdit;
  std::unique_ptr<TRadioButton> Exact;
  std::unique_ptr<TRadioButton> Chaos;
  std::unique_ptr<TRadioButton> Halves;
  std::unique_ptr<TRadioButton> Plain;
  std::unique_ptr<TRadioButton> Density;
  std::optional<TPictureRequest> Read;
  bool Accepted = true;
};

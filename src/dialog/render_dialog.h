#pragma once

// The render dialog "RENDERBOX": the size, the points per pixel and the style of the picture
// that Render picture draws. OK takes all of them at once, or keeps the dialog open with a
// message naming the first field out of range.

#include <cstdint>
#include <memory>

#include "model/picture_request.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/radio_button.h"

// Checks a picture's size and points per pixel against what quindel-render takes: each side
// from 1 to its largest, at least one point per pixel, and no more points in all than its
// largest count. Empty when the picture is good; otherwise the message, which names the field.
std::string CheckPictureRequest(const TPictureRequest& picture);

class TRenderDialog : public TDialog {
 public:
  // The dialog belongs to parent and edits the size, the points per pixel and the style of
  // `picture`, which OK overwrites.
  TRenderDialog(TWindow* parent, TPictureRequest& picture);
  ~TRenderDialog() override;

  void SetupWindow() override;
  void CloseWindow(int retValue) override;

 private:
  // Reads and checks the fields; stores them in the picture when all are good.
  bool ApplyFields();

  TPictureRequest& Picture;
  std::unique_ptr<TEdit> WidthEdit;
  std::unique_ptr<TEdit> HeightEdit;
  std::unique_ptr<TEdit> PointsEdit;
  std::unique_ptr<TRadioButton> Halves;
  std::unique_ptr<TRadioButton> Plain;
  std::unique_ptr<TRadioButton> Density;
};

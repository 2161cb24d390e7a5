#pragma once

// The render dialog "RENDERBOX": the size, the points per pixel and the style of the picture
// that Render picture draws. OK takes all of them at once, or keeps the dialog open with a
// message naming the first field out of range.

#include <cstdint>
#include <memory>

#include "model/render_command.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/radio_button.h"

// What the dialog edits.
struct TRenderChoice {
  int Width = 0;
  int Height = 0;
  uint64_t PointsPerPixel = 0;
  TAttractorStyle Style = TAttractorStyle::Halves;
  friend bool operator==(const TRenderChoice&, const TRenderChoice&) = default;
};

// Checks a choice against what quindel-render takes: each side from 1 to its largest, at
// least one point per pixel, and no more points in all than its largest count. Empty when
// the choice is good; otherwise the message, which names the field.
std::string CheckRenderChoice(const TRenderChoice& choice);

class TRenderDialog : public TDialog {
 public:
  // The dialog belongs to parent and edits `choice`, which OK overwrites.
  TRenderDialog(TWindow* parent, TRenderChoice& choice);
  ~TRenderDialog() override;

  void SetupWindow() override;
  void CloseWindow(int retValue) override;

 private:
  // Reads and checks the fields; stores them in the choice when all are good.
  bool ApplyFields();

  TRenderChoice& Choice;
  std::unique_ptr<TEdit> WidthEdit;
  std::unique_ptr<TEdit> HeightEdit;
  std::unique_ptr<TEdit> PointsEdit;
  std::unique_ptr<TRadioButton> Halves;
  std::unique_ptr<TRadioButton> Plain;
  std::unique_ptr<TRadioButton> Density;
};

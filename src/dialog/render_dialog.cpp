/*
 * Turns a given picture request into control settings and, on OK, the settings into a new request.
 * SetupWindow fills the controls from Given; CloseWindow reads them back, and either keeps the
 * picture in Read or shows the fault and sets Accepted to false. CanClose returns that flag, and
 * Given itself never changes, so each OK starts from the same request.
 */
#include "dialog/render_dialog.h"

#include "dialog/field_texts.h"
#include "dialog/render_control_ids.h"

namespace {

// Counts the terminating zero: at most 19 characters, enough for any count of points.
constexpr unsigned TextLimit = 20;

// The fields' controls, in TRenderField's order.
constexpr int RenderFieldIds[RenderFieldCount] = {ID_RENDER_WIDTH, ID_RENDER_HEIGHT,
                                                  ID_RENDER_POINTS};

}  // namespace

TRenderDialog::TRenderDialog(TWindow* parent, const TPictureRequest& picture)
    : TDialog(parent, "RENDERBOX"), Given(picture) {
  WidthEdit = std::make_unique<TEdit>(this, ID_RENDER_WIDTH, TextLimit);
  HeightEdit = std::make_unique<TEdit>(this, ID_RENDER_HEIGHT, TextLimit);
  PointsEdit = std::make_unique<TEdit>(this, ID_RENDER_POINTS, TextLimit);
  Exact = std::make_unique<TRadioButton>(this, ID_METHOD_EXACT);
  Chaos = std::make_unique<TRadioButton>(this, ID_METHOD_CHAOS);
  Halves = std::make_unique<TRadioButton>(this, ID_STYLE_HALVES);
  Plain = std::make_unique<TRadioButton>(this, ID_STYLE_PLAIN);
  Density = std::make_unique<TRadioButton>(this, ID_STYLE_DENSITY);
}

TRenderDialog::~TRenderDialog() = default;

void TRenderDialog::SetupWindow() {
  TDialog::SetupWindow();
  const TRenderTexts texts = RenderTexts(Given);
  for (size_t i = 0; i < RenderFieldCount; ++i) SetDlgItemText(RenderFieldIds[i], texts[i].c_str());
  // Set whatever method Given carries; only the style below is taken over from it.
  Exact->Check();
  switch (Given.Style) {
    case TAttractorStyle::Halves:
      Halves->Check();
      break;
    case TAttractorStyle::Plain:
      Plain->Check();
      break;
    case TAttractorStyle::Density:
      Density->Check();
      break;
  }
}

void TRenderDialog::CloseWindow(int retValue) {
  // Reset on each attempt: after a refused OK the flag is still false, and Cancel would otherwise
  // be refused too.
  Accepted = true;
  if (retValue == IDOK) {
    // Halves is the fallback: it is chosen when neither Density nor Plain is checked, without
    // asking its own button. The method below falls back to Exact likewise.
    const TAttractorStyle style = Density->GetCheck() == BF_CHECKED ? TAttractorStyle::Density
                                  : Plain->GetCheck() == BF_CHECKED ? TAttractorStyle::Plain
                                                                    : TAttractorStyle::Halves;
    const TAttractorMethod method =
        Chaos->GetCheck() == BF_CHECKED ? TAttractorMethod::Chaos : TAttractorMethod::Exact;
    const TRenderResult result =
        ReadRenderPicture(GetFieldTexts(*this, RenderFieldIds, TextLimit), style, method, Given);
    if (result.Ok) {
      // Read is filled only here, so it stays empty after a refused OK or a Cancel.
      Read = result.Picture;
    } else {
      MessageBox(result.Message.c_str(), "Render picture", MB_OK);
      Accepted = false;
    }
  }
  TDialog::CloseWindow(retValue);
}

bool TRenderDialog::CanClose() {
  return Accepted;
}

#include "dialog/go_to_dialog.h"

#include "dialog/field_texts.h"

namespace {

// Counts the terminating zero. The shortest exact decimal of a double takes at most 24
// characters; the room beyond lets a longer text be typed and refused by its reading.
constexpr unsigned TextLimit = 64;

}  // namespace

TGoToDialog::TGoToDialog(TWindow* parent, const TGoToTexts& texts, TPaneSize juliaPane)
    : TDialog(parent, "GOTOBOX"), Texts(texts), JuliaPane(juliaPane) {
  for (size_t i = 0; i < GoToFieldCount; ++i)
    Fields[i] = std::make_unique<TEdit>(this, GoToFieldIds[i], TextLimit);
}

TGoToDialog::~TGoToDialog() = default;

void TGoToDialog::SetupWindow() {
  TDialog::SetupWindow();
  SetFieldTexts(*this, GoToFieldIds, Texts);
}

void TGoToDialog::CloseWindow(int retValue) {
  Accepted = true;
  if (retValue == IDOK) {
    const TGoToResult result = ReadGoTo(GetFieldTexts(*this, GoToFieldIds, TextLimit), JuliaPane);
    if (result.Ok) {
      Place = result.Target;
    } else {
      MessageBox(result.Message.c_str(), "Go to", MB_OK);
      Accepted = false;
    }
  }
  TDialog::CloseWindow(retValue);
}

bool TGoToDialog::CanClose() {
  return Accepted;
}

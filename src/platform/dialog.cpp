/*
 * Runs a dialog built from a named template. Execute creates the window, blocks in the peer's
 * modal loop and destroys the window again. Meanwhile Command turns button ids into an end of that
 * loop or into a dispatched event.
 */
#include "dialog.h"

#include <algorithm>
#include <cstring>

#include "backend.h"
#include "dialog_peer.h"
#include "resources.h"

TDialog::TDialog(TWindow* parent, const char* templateName)
    : TWindow(parent, nullptr), TemplateName(templateName ? templateName : "") {}

TDialog::~TDialog() {
  Destroy();
}

std::unique_ptr<TWindowPeer> TDialog::CreatePeer() {
  const TDialogTemplate* dialogTemplate = Resources().FindDialog(TemplateName);
  if (!dialogTemplate) return nullptr;
  TWindow* parent = GetParent();
  auto peer =
      Backend().CreateDialogPeer(*this, *dialogTemplate, parent ? parent->GetPeer() : nullptr);
  DialogPeer = peer.get();
  return peer;
}

int TDialog::Execute() {
  // -1 means that the dialog is already open or could not be created.
  if (IsWindow() || !Create()) return -1;
  // The application's loop is suspended meanwhile, so its idle call does not run.
  const int result = DialogPeer->RunModal();
  Destroy();
  return result;
}

void TDialog::SetupWindow() {
  TWindow::SetupWindow();
}

void TDialog::CloseWindow(int retValue) {
  if (IsWindow() && CanClose()) DialogPeer->End(retValue);
}

bool TDialog::CanClose() {
  return TWindow::CanClose();
}

// OK goes through CloseWindow, so CanClose can refuse it; Cancel ends the dialog without asking.
void TDialog::Command(int id) {
  if (!IsWindow()) return;
  if (id == IDOK)
    CloseWindow(IDOK);
  else if (id == IDCANCEL)
    DialogPeer->End(IDCANCEL);
  else
    Dispatch(TEvent{TEventKind::Command, unsigned(id), {}});
}

void TDialog::SetDlgItemText(int id, const char* text) {
  if (IsWindow()) DialogPeer->SetItemText(id, text ? text : "");
}

int TDialog::GetDlgItemText(int id, char* text, int size) const {
  if (!text || size <= 0) return 0;
  std::string value;
  if (IsWindow()) DialogPeer->GetItemText(id, value);
  // One byte is kept for the NUL. With size 4 and the bytes 61 62 C3 A9, length starts at 3; byte
  // 3 is a continuation byte, so it drops to 2.
  int length = std::min<int>(size - 1, int(value.size()));
  // A cut never splits a character.
  while (length > 0 && length < int(value.size()) && (uint8_t(value[length]) & 0xC0) == 0x80)
    --length;
  std::memcpy(text, value.data(), size_t(length));
  text[length] = '\0';
  return length;
}

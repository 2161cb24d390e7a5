/*
 * Hands the file dialogs and the pictures folder query to the backend, passing the owner's peer,
 * or null when there is no owner.
 */
#include "file_dialog.h"

#include "backend.h"
#include "window.h"

std::optional<std::string> GetSaveFileName(TWindow* owner, const TSaveFileRequest& request) {
  return Backend().GetSaveFileName(owner ? owner->GetPeer() : nullptr, request);
}

std::optional<std::string> GetOpenFileName(TWindow* owner, const TOpenFileRequest& request) {
  return Backend().GetOpenFileName(owner ? owner->GetPeer() : nullptr, request);
}

std::string PicturesFolder() {
  return Backend().PicturesFolder();
}

/*
 * Both calls go straight to the backend; a null owner is passed as a null peer.
 */
#include "file_dialog.h"

#include "backend.h"
#include "window.h"

std::optional<std::string> GetSaveFileName(TWindow* owner, const TSaveFileRequest& request) {
  return Backend().GetSaveFileName(owner ? owner->GetPeer() : nullptr, request);
}

std::string PicturesFolder() {
  return Backend().PicturesFolder();
}

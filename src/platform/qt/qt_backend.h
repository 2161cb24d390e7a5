/*
 * Declares the Qt implementation of the backend interface. It has no fields of its own: what lasts
 * between calls lives in the peers, which are handed to the caller through unique_ptr. The
 * signatures name no Qt types, so callers can work through the neutral interface alone.
 */
#pragma once

// The Qt backend: makes every peer the neutral half of the layer asks for (Backend() in
// platform/backend.h returns it).

#include "platform/backend.h"

class TQtBackend : public TBackend {
 public:
  std::unique_ptr<TAppPeer> CreateAppPeer(TCommandLine& commandLine) override;
  std::unique_ptr<TWindowPeer> CreateWindowPeer(TWindow& window, TWindowPeer* parent) override;
  std::unique_ptr<TFramePeer> CreateFramePeer(TFrameWindow& frame,
                                              const TResourceSet& resources) override;
  std::unique_ptr<TDialogPeer> CreateDialogPeer(TDialog& dialog,
                                                const TDialogTemplate& dialogTemplate,
                                                TWindowPeer* owner) override;
  // Returns null if the peer holds no dialog widget or the dialog has no control with the id, so
  // the result needs a check before use.
  std::unique_ptr<TControlPeer> CreateControlPeer(TWindowPeer& dialog, int id) override;
  // Blocks until the menu closes, running events meanwhile; the chosen id is returned, not sent to
  // the owner.
  std::optional<unsigned> TrackPopupMenu(const std::vector<TPopupMenuItem>& items,
                                         TPoint screenPoint, TWindowPeer* owner) override;
  // Blocks until the user answers; empty when cancelled.
  std::optional<std::string> GetSaveFileName(TWindowPeer* owner,
                                             const TSaveFileRequest& request) override;
  std::optional<std::string> GetOpenFileName(TWindowPeer* owner,
                                             const TOpenFileRequest& request) override;
  std::string PicturesFolder() override;
  std::unique_ptr<TProgressPeer> CreateProgressPeer(TWindowPeer* owner, const std::string& title,
                                                    const std::string& text) override;

  void SetClipboardText(const std::string& text) override;
  void Beep() override;
};

// The application's peer on a QApplication (app_peer.cpp).
std::unique_ptr<TAppPeer> CreateAppPeer(TCommandLine& commandLine);

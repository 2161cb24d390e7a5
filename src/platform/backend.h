#pragma once

// The backend: the one factory for every peer the neutral half of the layer asks for. The
// backend linked into the program defines Backend() (the Qt one in platform/qt); a test of the
// neutral half links a fake one of its own instead.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app_peer.h"
#include "control_peer.h"
#include "dialog_peer.h"
#include "frame_peer.h"
#include "geometry.h"
#include "popup_menu_item.h"
#include "progress_peer.h"
#include "window_peer.h"

class TDialog;
class TFrameWindow;
class TWindow;
struct TDialogTemplate;
struct TResourceSet;
struct TOpenFileRequest;
struct TSaveFileRequest;

class TBackend {
 public:
  TBackend() = default;
  virtual ~TBackend() = default;
  TBackend(const TBackend&) = delete;
  TBackend& operator=(const TBackend&) = delete;

  // The application's peer; commandLine outlives it.
  virtual std::unique_ptr<TAppPeer> CreateAppPeer(TCommandLine& commandLine) = 0;
  // A window showing its surface and reporting its input to it, inside parent if there is one.
  virtual std::unique_ptr<TWindowPeer> CreateWindowPeer(TWindow& window, TWindowPeer* parent) = 0;
  // A top-level frame with the frame's caption, its menu bar and icon from resources.
  virtual std::unique_ptr<TFramePeer> CreateFramePeer(TFrameWindow& frame,
                                                      const TResourceSet& resources) = 0;
  // A dialog's window with the template's controls, owned by owner's top-level window.
  virtual std::unique_ptr<TDialogPeer> CreateDialogPeer(TDialog& dialog,
                                                        const TDialogTemplate& dialogTemplate,
                                                        TWindowPeer* owner) = 0;
  // The control with the id in the dialog's window; null when there is none.
  virtual std::unique_ptr<TControlPeer> CreateControlPeer(TWindowPeer& dialog, int id) = 0;
  // Shows a modal popup menu with its top-left corner at the screen point, owned by owner;
  // returns the chosen item's id, none when dismissed.
  virtual std::optional<unsigned> TrackPopupMenu(const std::vector<TPopupMenuItem>& items,
                                                 TPoint screenPoint, TWindowPeer* owner) = 0;

  // Files and work that goes on: the save and open dialogs, run modally and owned by owner's
  // top-level window (the chosen path, none when cancelled); the user's pictures folder (the
  // home folder when there is none); a shown modeless progress window owned by owner's
  // top-level window.
  virtual std::optional<std::string> GetSaveFileName(TWindowPeer* owner,
                                                     const TSaveFileRequest& request) = 0;
  virtual std::optional<std::string> GetOpenFileName(TWindowPeer* owner,
                                                     const TOpenFileRequest& request) = 0;
  virtual std::string PicturesFolder() = 0;
  virtual std::unique_ptr<TProgressPeer> CreateProgressPeer(TWindowPeer* owner,
                                                            const std::string& title,
                                                            const std::string& text) = 0;
  // The system clipboard's text becomes `text`, for other programs to paste.
  virtual void SetClipboardText(const std::string& text) = 0;
  // The system's warning sound.
  virtual void Beep() = 0;
};

// The backend linked into the program.
TBackend& Backend();

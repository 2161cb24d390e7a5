#pragma once

// A backend for the tests of the layer's neutral half: its peers do what a test scripts and
// note what the layer asked of them, in one log.

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/file_dialog.h"

class TFakeBackend : public TBackend {
 public:
  // Everything the layer asked, in order ("events", "events wait", "show l,t,r,b", ...).
  std::vector<std::string> Log;
  // The application's peer.
  std::chrono::nanoseconds FrameInterval = std::chrono::milliseconds(16);
  bool MenuOpen = false;
  // Called by ProcessEvents, with its wait argument: the test's input and window manager.
  std::function<void(bool wait)> OnEvents;
  // The wakes of the loop asked for, from any thread.
  std::atomic<int> Wakes{0};
  // What the next TakeEvents returns (then false again).
  bool InputDelivered = false;
  // Tasks posted to any peer, run by ProcessEvents after OnEvents.
  std::vector<std::function<void()>> Posted;
  // The client area every window peer reports.
  TRect ClientRect{0, 0, 100, 80};
  // Dialogs: what the running dialog's user does, and the texts of its controls by id.
  std::function<void(TDialog&)> OnRunModal;
  std::map<int, std::string> ItemTexts;
  std::map<int, int> TextLimits;
  std::map<int, int> Checks;
  // The popup menu: the id the user chooses (none: dismissed), and the items last shown.
  std::optional<unsigned> PopupChoice;
  std::vector<TPopupMenuItem> PopupItems;
  // A frame peer cannot be made (the backend's window fails).
  bool FailFrames = false;
  // The save dialog: the path the user chooses (none: cancelled), and the request last shown.
  std::optional<std::string> SaveFileChoice;
  std::optional<TSaveFileRequest> SaveFileShown;
  // The open dialog likewise.
  std::optional<std::string> OpenFileChoice;
  std::optional<TOpenFileRequest> OpenFileShown;
  std::string Pictures = "/home/user/Pictures";
  // The progress window: whether Cancel has been pressed; it logs "progress N" for its bar.
  bool ProgressCancelled = false;

  // Back to the state above, for the next test.
  void Reset();
  // Runs the posted tasks, as the backend's event processing does.
  void RunPosted();

  std::unique_ptr<TAppPeer> CreateAppPeer(TCommandLine& commandLine) override;
  std::unique_ptr<TWindowPeer> CreateWindowPeer(TWindow& window, TWindowPeer* parent) override;
  std::unique_ptr<TFramePeer> CreateFramePeer(TFrameWindow& frame,
                                              const TResourceSet& resources) override;
  std::unique_ptr<TDialogPeer> CreateDialogPeer(TDialog& dialog,
                                                const TDialogTemplate& dialogTemplate,
                                                TWindowPeer* owner) override;
  std::unique_ptr<TControlPeer> CreateControlPeer(TWindowPeer& dialog, int id) override;
  std::optional<unsigned> TrackPopupMenu(const std::vector<TPopupMenuItem>& items,
                                         TPoint screenPoint, TWindowPeer* owner) override;
  std::optional<std::string> GetSaveFileName(TWindowPeer* owner,
                                             const TSaveFileRequest& request) override;
  std::optional<std::string> GetOpenFileName(TWindowPeer* owner,
                                             const TOpenFileRequest& request) override;
  std::string PicturesFolder() override { return Pictures; }
  std::unique_ptr<TProgressPeer> CreateProgressPeer(TWindowPeer* owner, const std::string& title,
                                                    const std::string& text) override;
  // Logged as "clipboard <text>" and "beep".
  void SetClipboardText(const std::string& text) override;
  void Beep() override;
};

// The backend the layer uses in these tests.
TFakeBackend& FakeBackend();

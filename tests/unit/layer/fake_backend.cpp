/*
 * Plays the part of the windowing system for tests: one static TFakeBackend holds the answers a
 * test has scripted and the log of what was asked of it. Its Create methods hand out small peers
 * that keep a reference to that object, so they read its fields at the moment of each call and a
 * test may change an answer while a peer is alive. Posted tasks wait in a queue until
 * ProcessEvents or the test itself runs them. The object outlives a single test, so Reset has to
 * come before each one.
 */
#include "fake_backend.h"

#include <utility>

#include "platform/dialog.h"
#include "platform/frame_window.h"
#include "platform/resources.h"

namespace {

// The static is built on the first call and then shared: Backend() and FakeBackend() both return
// it, which is how a test sees what the layer did.
TFakeBackend& Fake() {
  static TFakeBackend backend;
  return backend;
}

// TKind is the peer interface to derive from, so one set of bodies serves plain windows, frames,
// dialogs and controls.
template <class TKind>
class TFakePeerOf : public TKind {
 public:
  explicit TFakePeerOf(TFakeBackend& backend) : Backend(backend) {}
  TRect GetClientRect() const override { return Backend.ClientRect; }
  // The offsets differ by axis so that a missing conversion or swapped coordinates show up: (3, 4)
  // becomes (1003, 2004).
  TPoint ClientToScreen(TPoint p) const override { return TPoint{p.x + 1000, p.y + 2000}; }
  void SetCaption(const std::string& title) override { Backend.Log.push_back("caption " + title); }
  void SetCapture() override { Backend.Log.push_back("capture"); }
  void ReleaseCapture() override { Backend.Log.push_back("release"); }
  void ShowSurface(const TRect& r) override {
    Backend.Log.push_back("show " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                          std::to_string(r.right) + "," + std::to_string(r.bottom));
  }
  bool IsIconic() const override { return false; }
  // Only queues the task, so the code that posts it finishes first. The queue has no lock, unlike
  // the atomic Wakes.
  void Post(std::function<void()> task) override { Backend.Posted.push_back(std::move(task)); }

 protected:
  TFakeBackend& Backend;
};

class TFakeAppPeer : public TAppPeer {
 public:
  explicit TFakeAppPeer(TFakeBackend& backend) : Backend(backend) {}
  std::chrono::nanoseconds FrameInterval() const override { return Backend.FrameInterval; }
  void BeforeIdle() override {}
  bool MenuOpen() const override { return Backend.MenuOpen; }
  // OnEvents comes before RunPosted, so tasks posted by the scripted input run within the same
  // call. A true wait is logged and passed on but does not block here.
  void ProcessEvents(bool wait) override {
    Backend.Log.push_back(wait ? "events wait" : "events");
    if (Backend.OnEvents) Backend.OnEvents(wait);
    Backend.RunPosted();
  }
  void Wake() override { ++Backend.Wakes; }
  // Reads and clears in one step: a test's true is reported once, then false until it is set
  // again.
  bool TakeEvents() override { return std::exchange(Backend.InputDelivered, false); }
  // Answers IDOK at once. The detail is added only when there is one: title "A", text "b" and
  // detail "c" log "box A: b / c".
  int MessageBox(TWindow*, const std::string& text, const std::string& title, unsigned,
                 const std::string& detail) override {
    Backend.Log.push_back("box " + title + ": " + text + (detail.empty() ? "" : " / " + detail));
    return IDOK;
  }

 private:
  TFakeBackend& Backend;
};

class TFakeFramePeer : public TFakePeerOf<TFramePeer> {
 public:
  using TFakePeerOf::TFakePeerOf;
  void SetClient(TWindowPeer&) override { Backend.Log.push_back("client"); }
  void Show(bool maximized) override {
    Backend.Log.push_back(maximized ? "show maximized" : "show normal");
  }
  void CheckMenuItem(unsigned id, bool checked) override {
    Backend.Log.push_back("check " + std::to_string(id) + (checked ? " on" : " off"));
  }
  void EnableMenuItem(unsigned id, bool enabled) override {
    Backend.Log.push_back("enable " + std::to_string(id) + (enabled ? " on" : " off"));
  }
};

class TFakeDialogPeer : public TFakePeerOf<TDialogPeer> {
 public:
  TFakeDialogPeer(TFakeBackend& backend, TDialog& dialog) : TFakePeerOf(backend), Dialog(dialog) {}
  // The callback acts as the user and runs to its end, even after a call to End. If nothing called
  // End, the result is -1.
  int RunModal() override {
    if (Backend.OnRunModal) Backend.OnRunModal(Dialog);
    return Result.value_or(-1);
  }
  void End(int result) override {
    Backend.Log.push_back("end " + std::to_string(result));
    // The first result stands: End(1) followed by End(2) logs both, but RunModal returns 1.
    if (!Result) Result = result;
  }
  bool SetItemText(int id, const std::string& text) override {
    // The keys of ItemTexts decide which controls exist. The check must precede operator[], which
    // would add the missing id as a new control.
    if (!Backend.ItemTexts.contains(id)) return false;
    Backend.ItemTexts[id] = text;
    return true;
  }
  bool GetItemText(int id, std::string& text) const override {
    const auto found = Backend.ItemTexts.find(id);
    if (found == Backend.ItemTexts.end()) return false;
    text = found->second;
    return true;
  }

 private:
  TDialog& Dialog;
  std::optional<int> Result;
};

class TFakeControlPeer : public TFakePeerOf<TControlPeer> {
 public:
  TFakeControlPeer(TFakeBackend& backend, int id) : TFakePeerOf(backend), Id(id) {}
  void SetTextLimit(int characters) override { Backend.TextLimits[Id] = characters; }
  void SetCheck(int state) override { Backend.Checks[Id] = state; }
  // The state is kept in the backend by id, so it outlasts the peer until Reset. An id that was
  // never set reads as 0.
  int GetCheck() const override {
    const auto found = Backend.Checks.find(Id);
    return found == Backend.Checks.end() ? 0 : found->second;
  }

 private:
  int Id;
};

class TFakeProgressPeer : public TProgressPeer {
 public:
  TFakeProgressPeer(TFakeBackend& backend, const std::string& title) : Backend(backend) {
    Backend.Log.push_back("progress window " + title);
  }
  // Logged from the destructor, so a test can tell when the window went relative to the other
  // calls.
  ~TFakeProgressPeer() override { Backend.Log.push_back("progress window closed"); }
  void SetProgress(int permille, const std::string& timeLeft) override {
    Backend.Log.push_back("progress " + std::to_string(permille) +
                          (timeLeft.empty() ? "" : ", " + timeLeft));
  }
  bool CancelPressed() const override { return Backend.ProgressCancelled; }

 private:
  TFakeBackend& Backend;
};

}  // namespace

TBackend& Backend() {
  return Fake();
}

TFakeBackend& FakeBackend() {
  return Fake();
}

// Repeats the initial values from the class by hand; a field added there must be added here too,
// or its value leaks into the next test.
void TFakeBackend::Reset() {
  Log.clear();
  FrameInterval = std::chrono::milliseconds(16);
  MenuOpen = false;
  OnEvents = nullptr;
  InputDelivered = false;
  Wakes = 0;
  Posted.clear();
  ClientRect = TRect(0, 0, 100, 80);
  OnRunModal = nullptr;
  ItemTexts.clear();
  TextLimits.clear();
  Checks.clear();
  PopupChoice.reset();
  PopupItems.clear();
  FailFrames = false;
  SaveFileChoice.reset();
  SaveFileShown.reset();
  OpenFileChoice.reset();
  OpenFileShown.reset();
  Pictures = "/home/user/Pictures";
  ProgressCancelled = false;
}

void TFakeBackend::RunPosted() {
  while (!Posted.empty()) {
    auto task = std::move(Posted.front());
    // The task is moved out and erased before it runs, because it may post again and reallocate
    // the vector. Such new tasks run in this same loop, in order, so a task that always reposts
    // itself would keep it going forever.
    Posted.erase(Posted.begin());
    task();
  }
}

std::unique_ptr<TAppPeer> TFakeBackend::CreateAppPeer(TCommandLine&) {
  return std::make_unique<TFakeAppPeer>(*this);
}

std::unique_ptr<TWindowPeer> TFakeBackend::CreateWindowPeer(TWindow&, TWindowPeer*) {
  return std::make_unique<TFakePeerOf<TWindowPeer>>(*this);
}

std::unique_ptr<TFramePeer> TFakeBackend::CreateFramePeer(TFrameWindow& frame,
                                                          const TResourceSet&) {
  // Fails before logging, so a refused frame leaves no "frame" entry.
  if (FailFrames) return nullptr;
  Log.push_back("frame " + frame.GetCaption());
  return std::make_unique<TFakeFramePeer>(*this);
}

std::unique_ptr<TDialogPeer> TFakeBackend::CreateDialogPeer(TDialog& dialog, const TDialogTemplate&,
                                                            TWindowPeer*) {
  return std::make_unique<TFakeDialogPeer>(*this, dialog);
}

std::unique_ptr<TControlPeer> TFakeBackend::CreateControlPeer(TWindowPeer&, int id) {
  // A null peer means the dialog has no such control, so a test must list its ids in ItemTexts
  // before the controls are created.
  if (!ItemTexts.contains(id)) return nullptr;
  return std::make_unique<TFakeControlPeer>(*this, id);
}

std::optional<unsigned> TFakeBackend::TrackPopupMenu(const std::vector<TPopupMenuItem>& items,
                                                     TPoint screenPoint, TWindowPeer*) {
  PopupItems = items;
  Log.push_back("popup at " + std::to_string(screenPoint.x) + "," + std::to_string(screenPoint.y));
  return PopupChoice;
}

std::optional<std::string> TFakeBackend::GetSaveFileName(TWindowPeer*,
                                                         const TSaveFileRequest& request) {
  // The request is kept whether or not a choice is scripted, so a cancelled dialog can be checked
  // as well.
  SaveFileShown = request;
  Log.push_back("save dialog " + request.Folder + " " + request.FileName);
  return SaveFileChoice;
}

std::optional<std::string> TFakeBackend::GetOpenFileName(TWindowPeer*,
                                                         const TOpenFileRequest& request) {
  OpenFileShown = request;
  Log.push_back("open dialog " + request.Folder);
  return OpenFileChoice;
}

std::unique_ptr<TProgressPeer> TFakeBackend::CreateProgressPeer(TWindowPeer*,
                                                                const std::string& title,
                                                                const std::string&) {
  return std::make_unique<TFakeProgressPeer>(*this, title);
}

void TFakeBackend::SetClipboardText(const std::string& text) {
  Log.push_back("clipboard " + text);
}

void TFakeBackend::Beep() {
  Log.push_back("beep");
}

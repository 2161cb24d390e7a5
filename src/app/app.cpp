#include "app/app.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>

#include "engine/digit_generator.h"
#include "platform/frame_window.h"
#include "resources/resources.h"
#include "view/win.h"

TApp::TApp() : TApplication(nullptr) {
  SetResources(ProgramResources());
  // While batches run, the event queue is looked at no more often than this: a look costs a
  // system call and the toolkit's own bookkeeping, a tenth of a default batch of 5000 steps,
  // and input waits at most this long for it.
  SetIdlePollInterval(std::chrono::microseconds(200));
}

std::unique_ptr<TWin> TApp::MakeView() {
  return std::make_unique<TWin>(std::make_unique<TExplorer>());
}

void TApp::InitMainWindow() {
  // The process's one seeding of the orbit's digits, from the calendar time, before the model
  // that draws from them exists.
  DigitGenerator().Seed(static_cast<uint32_t>(std::time(nullptr)));
  auto view = MakeView();
  View = view.get();
  // The map's workers wake the loop when finished tiles wait: once the picture is at rest, the
  // idle calls stop and the loop sleeps until then.
  View->Model().SetLocusNotice([this] { Wake(); });
  // So do the exact picture's workers when drawn pieces wait.
  View->Model().SetExactNotice([this] { Wake(); });
  auto frame = std::make_unique<TFrameWindow>(nullptr, "Dozi Rora Vorozode", std::move(view));
  TFrameWindow* f = frame.get();
  SetMainWindow(std::move(frame));
  f->AssignMenu("Menu");
  View->SetMenuFrame(*f);
  f->SetIconSm("ICONE");
  f->SetIcon("ICONE");
  f->EnableKBHandler();
  nCmdShow = SW_SHOWMAXIMIZED;
}

// One batch per idle call, none while a selection is being dragged, and the map's finished
// tiles. Called again while the picture can still change or map tiles wait; not while the frame
// is minimised or a selection is being dragged (no batch can run then), nor once the picture has
// all but stopped changing (TPictureWatch), until input (the loop's count restarts at 0) wakes it.
bool TApp::IdleAction(long idleCount) {
  // A picture being rendered is followed even while the frame is minimised.
  View->FollowRenderJob();
  if (idleCount == 0) View->WakeRendering();
  if (TFrameWindow* frame = GetMainWindow(); frame && frame->IsIconic()) return false;
  return View->IdleWork();
}

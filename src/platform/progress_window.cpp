/*
 * Relays progress and cancel state through a backend peer; without one, updates are dropped and
 * cancel reads false.
 */
#include "progress_window.h"

#include <algorithm>
#include <cmath>

#include "backend.h"
#include "progress_peer.h"
#include "window.h"

TProgressWindow::TProgressWindow(TWindow* owner, const std::string& title, const std::string& text)
    : Peer(Backend().CreateProgressPeer(owner ? owner->GetPeer() : nullptr, title, text)) {}

// Defined here because unique_ptr's deleter needs TProgressPeer complete.
TProgressWindow::~TProgressWindow() = default;

void TProgressWindow::SetProgress(double fraction, const std::string& timeLeft) {
  // Clamped, then rounded: 0.4567 gives 457, 1.2 gives 1000.
  if (Peer) Peer->SetProgress(int(std::lround(std::clamp(fraction, 0.0, 1.0) * 1000.0)), timeLeft);
}

bool TProgressWindow::CancelPressed() const {
  return Peer && Peer->CancelPressed();
}

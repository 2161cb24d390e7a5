#pragma once

// What a progress window asks of the backend: its window, shown from its making to its
// deletion.

#include <string>

class TProgressPeer {
 public:
  TProgressPeer() = default;
  virtual ~TProgressPeer() = default;
  TProgressPeer(const TProgressPeer&) = delete;
  TProgressPeer& operator=(const TProgressPeer&) = delete;

  // The bar's share, in thousandths, and the time left as it reads.
  virtual void SetProgress(int permille, const std::string& timeLeft) = 0;
  // The Cancel button, Esc or the close box has been used.
  virtual bool CancelPressed() const = 0;
};

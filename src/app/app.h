#pragma once

// The application: builds the frame with the view as its client, and keeps the view
// rendering whenever no input waits.

#include "platform/application.h"

class TWin;

class TApp : public TApplication {
 public:
  // Hands the application the program's resources.
  TApp();
  ~TApp() override = default;

  bool IdleAction(long idleCount) override;
  void InitMainWindow() override;

  // The view; the frame owns it as its client.
  TWin* View = nullptr;
};

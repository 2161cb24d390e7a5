#pragma once

// The application: builds the frame with the view as its client, and keeps the view
// rendering whenever no input waits.

#include <memory>

#include "platform/application.h"

class TWin;

class TApp : public TApplication {
 public:
  // Hands the application the program's resources.
  TApp();
  ~TApp() override = default;

  bool IdleAction(long idleCount) override;
  void InitMainWindow() override;

 protected:
  // The view that InitMainWindow puts in the frame: one with the program's model. A benchmark
  // gives a view of its own that counts its paints.
  virtual std::unique_ptr<TWin> MakeView();

 private:
  // The view tests hand an application a view of their own.
  friend struct TAppTestSeam;

  // The view; the frame owns it as its client.
  TWin* View = nullptr;
};

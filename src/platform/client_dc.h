#pragma once

// A DC on a window's whole client area, drawing straight onto its surface and screen.

#include "dc.h"

class TWindow;

class TClientDC : public TDC {
 public:
  explicit TClientDC(TWindow& window);
  ~TClientDC() override;

 private:
  TWindow& Window;
};

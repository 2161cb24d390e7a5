#pragma once

// A DC on a window's whole client area, drawing straight onto its surface and screen.

#include "surface_dc.h"

class TWindow;

class TClientDC : public TSurfaceDC {
 public:
  explicit TClientDC(TWindow& window);
  ~TClientDC() override;

 private:
  TWindow& Window;
};

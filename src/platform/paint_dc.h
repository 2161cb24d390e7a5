#pragma once

// The DC that a window's Paint receives: its surface, clipped to the update region.

#include "dc.h"

class TWindow;

class TPaintDC : public TDC {
 public:
  TPaintDC(TWindow& window, const TRegion& updateRegion);
  ~TPaintDC() override;

 private:
  TWindow& Window;
};

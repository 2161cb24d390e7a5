#pragma once

// A DC drawing into a window's retained surface, clipped to a region of it.

#include "dc.h"
#include "region.h"
#include "surface.h"

class TSurfaceDC : public TDC {
 public:
  TSurfaceDC(TSurface& surface, const TRegion& clip);
};

/*
 * Hands the DC a target that points into the surface's own pixels.
 */
#include "surface_dc.h"

TSurfaceDC::TSurfaceDC(TSurface& surface, const TRegion& clip) {
  SetTarget(surface.Target(), clip);
}

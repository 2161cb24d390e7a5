#pragma once

// A set of pixels as a list of disjoint rectangles: a window's update region and a DC's clip.

#include <vector>

#include "geometry.h"

class TRegion {
 public:
  TRegion() = default;
  explicit TRegion(const TRect& r);

  void Add(const TRect& r);        // union
  void Intersect(const TRect& r);  // keep only what lies inside r
  void Clear() { Rects.clear(); }
  bool IsEmpty() const { return Rects.empty(); }
  bool Contains(TPoint p) const;
  TRect Bounds() const;
  const std::vector<TRect>& GetRects() const { return Rects; }  // disjoint, none empty

 private:
  std::vector<TRect> Rects;
};

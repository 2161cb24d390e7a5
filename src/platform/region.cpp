#include "region.h"

#include <algorithm>

namespace {

// Appends to out the parts of r that lie outside cut: up to four rectangles (a band above,
// a band below, and the pieces left and right of cut between them).
void AppendDifference(const TRect& r, const TRect& cut, std::vector<TRect>& out) {
  const TRect overlap = r.Intersect(cut);
  if (overlap.IsEmpty()) {
    out.push_back(r);
    return;
  }
  if (r.top < overlap.top) out.emplace_back(r.left, r.top, r.right, overlap.top);
  if (overlap.bottom < r.bottom) out.emplace_back(r.left, overlap.bottom, r.right, r.bottom);
  if (r.left < overlap.left) out.emplace_back(r.left, overlap.top, overlap.left, overlap.bottom);
  if (overlap.right < r.right) {
    out.emplace_back(overlap.right, overlap.top, r.right, overlap.bottom);
  }
}

}  // namespace

TRegion::TRegion(const TRect& r) {
  if (!r.IsEmpty()) Rects.push_back(r);
}

void TRegion::Add(const TRect& r) {
  if (r.IsEmpty()) return;
  // What the new rectangle covers entirely goes; the rest is cut out of the new one.
  std::erase_if(Rects, [&](const TRect& e) { return r.Contains(e); });
  std::vector<TRect> pieces{r};
  std::vector<TRect> next;
  for (const TRect& e : Rects) {
    next.clear();
    for (const TRect& p : pieces) AppendDifference(p, e, next);
    pieces.swap(next);
    if (pieces.empty()) return;
  }
  Rects.insert(Rects.end(), pieces.begin(), pieces.end());
}

void TRegion::Intersect(const TRect& r) {
  for (TRect& e : Rects) e = e.Intersect(r);
  std::erase_if(Rects, [](const TRect& e) { return e.IsEmpty(); });
}

bool TRegion::Contains(TPoint p) const {
  return std::any_of(Rects.begin(), Rects.end(), [&](const TRect& e) { return e.Contains(p); });
}

TRect TRegion::Bounds() const {
  TRect b;
  for (const TRect& e : Rects) b = b.Union(e);
  return b;
}

#pragma once

// What an operation of the model leaves to be shown afresh: rectangles of the client area, or
// the whole of it, and whether the user waits for that paint (it is then not paced to the
// display). The window takes it after each operation and invalidates it.

#include <array>

#include "platform/geometry.h"

class TDamage {
 public:
  static constexpr int MaxRects = 4;

  void Add(const TRect& rect) {
    if (Whole || rect.IsEmpty()) return;
    for (int i = 0; i < Count; ++i)
      if (Rects[size_t(i)].Contains(rect)) return;
    if (Count < MaxRects)
      Rects[size_t(Count++)] = rect;
    else
      Rects[MaxRects - 1] = Rects[MaxRects - 1].Union(rect);
  }
  void AddWhole() {
    Whole = true;
    Count = 0;
  }
  void SetUrgent() { Urgent = true; }

  bool IsWhole() const { return Whole; }
  bool IsUrgent() const { return Urgent; }
  bool IsEmpty() const { return !Whole && Count == 0; }
  int RectCount() const { return Count; }
  const TRect& RectAt(int i) const { return Rects[size_t(i)]; }

 private:
  std::array<TRect, MaxRects> Rects{};
  int Count = 0;
  bool Whole = false;
  bool Urgent = false;
};

#pragma once

// Points and rectangles in device pixels: x to the right, y downward.
// A rectangle's right and bottom edges are exclusive.

#include <algorithm>
#include <cstdint>

struct TPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr TRect() = default;
  constexpr TRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(TPoint p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  constexpr bool Contains(const TRect& r) const {
    return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
  }
  constexpr TRect Intersect(const TRect& r) const {
    TRect i(std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
            std::min(bottom, r.bottom));
    return i.IsEmpty() ? TRect() : i;
  }
  // Smallest rectangle holding both; an empty rectangle adds nothing.
  constexpr TRect Union(const TRect& r) const {
    if (r.IsEmpty()) return *this;
    if (IsEmpty()) return r;
    return TRect(std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
                 std::max(bottom, r.bottom));
  }
  friend bool operator==(const TRect&, const TRect&) = default;
};

// A rectangle in 64 bits, for shapes whose boxes reach far beyond any target (the guide
// circles of a deep zoom). Edges as TRect's.
struct TRect64 {
  int64_t left = 0;
  int64_t top = 0;
  int64_t right = 0;
  int64_t bottom = 0;

  constexpr TRect64() = default;
  constexpr TRect64(int64_t l, int64_t t, int64_t r, int64_t b)
      : left(l), top(t), right(r), bottom(b) {}
  constexpr TRect64(const TRect& r) : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}
  friend bool operator==(const TRect64&, const TRect64&) = default;
};

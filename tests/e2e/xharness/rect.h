#pragma once

#include <ostream>

namespace xharness {

// A point on the screen or in a window, in pixels (x to the right, y downward).
struct Point {
  int X = 0;
  int Y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle of pixels: columns X to X + Width - 1, rows Y to Y + Height - 1.
struct Rect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;

  int Right() const { return X + Width; }
  int Bottom() const { return Y + Height; }
  bool Empty() const { return Width <= 0 || Height <= 0; }
  bool Contains(Point p) const { return p.X >= X && p.X < Right() && p.Y >= Y && p.Y < Bottom(); }
  Point Center() const { return {X + Width / 2, Y + Height / 2}; }
  Rect Offset(int dx, int dy) const { return {X + dx, Y + dy, Width, Height}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The overlap of two rectangles; empty when they do not meet.
inline Rect Intersect(const Rect& a, const Rect& b) {
  const int left = a.X > b.X ? a.X : b.X;
  const int top = a.Y > b.Y ? a.Y : b.Y;
  const int right = a.Right() < b.Right() ? a.Right() : b.Right();
  const int bottom = a.Bottom() < b.Bottom() ? a.Bottom() : b.Bottom();
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

inline std::ostream& operator<<(std::ostream& out, const Point& p) {
  return out << "(" << p.X << "," << p.Y << ")";
}

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.X << "," << r.Y << " " << r.Width << "x" << r.Height << ")";
}

}  // namespace xharness

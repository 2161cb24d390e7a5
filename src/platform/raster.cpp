#include "raster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

using TFormat = TPixelTarget::TFormat;

bool IsDrawable(const TPixelTarget& t) {
  return t.Bits != nullptr && t.Width > 0 && t.Height > 0 &&
         (t.Format == TFormat::Indexed8 || t.Format == TFormat::Rgb32);
}

uint8_t* Row(const TPixelTarget& t, int y) {
  const int row = t.BottomUp ? t.Height - 1 - y : y;
  return t.Bits + std::ptrdiff_t(row) * t.Stride;
}

// The colour bits of an Rgb32 pixel; XOR leaves the alpha byte alone.
constexpr uint32_t RgbMask = 0x00FFFFFFu;

void Combine(const TPixelTarget& t, int x, int y, uint32_t pixel, TMix mix) {
  uint8_t* row = Row(t, y);
  if (t.Format == TFormat::Indexed8) {
    uint8_t& p = row[x];
    p = mix == TMix::XorPen ? uint8_t(p ^ pixel) : uint8_t(pixel);
  } else {
    uint32_t& p = reinterpret_cast<uint32_t*>(row)[x];
    p = mix == TMix::XorPen ? p ^ (pixel & RgbMask) : pixel;
  }
}

// Writes pixels x0 .. x1 - 1 of row y, x0 < x1, all inside the target.
void CombineSpan(const TPixelTarget& t, int y, int x0, int x1, uint32_t pixel, TMix mix) {
  uint8_t* row = Row(t, y);
  if (t.Format == TFormat::Indexed8) {
    if (mix == TMix::XorPen) {
      for (int x = x0; x < x1; ++x) row[x] = uint8_t(row[x] ^ pixel);
    } else {
      std::memset(row + x0, int(pixel & 0xFF), size_t(x1 - x0));
    }
  } else {
    uint32_t* p = reinterpret_cast<uint32_t*>(row);
    if (mix == TMix::XorPen) {
      const uint32_t bits = pixel & RgbMask;
      for (int x = x0; x < x1; ++x) p[x] ^= bits;
    } else {
      std::fill(p + x0, p + x1, pixel);
    }
  }
}

bool ClipContains(const TRegion& clip, int x, int y) {
  return clip.Contains(TPoint{x, y});
}

// The bounding box of the pixels written so far.
class TBounds {
 public:
  void Add(int left, int top, int right, int bottom) {
    Left = std::min(Left, left);
    Top = std::min(Top, top);
    Right = std::max(Right, right);
    Bottom = std::max(Bottom, bottom);
  }
  void Add(const TRect& r) { Add(r.left, r.top, r.right, r.bottom); }
  TRect Get() const { return Left < Right ? TRect(Left, Top, Right, Bottom) : TRect(); }

 private:
  int Left = INT_MAX;
  int Top = INT_MAX;
  int Right = INT_MIN;
  int Bottom = INT_MIN;
};

// Row y, columns x0 .. x1 - 1 (64-bit, possibly far outside), within vis and the clip.
void SpanThroughClip(const TPixelTarget& t, const TRegion& clip, const TRect& vis, int y,
                     int64_t x0, int64_t x1, uint32_t pixel, TMix mix, TBounds& written) {
  x0 = std::max<int64_t>(x0, vis.left);
  x1 = std::min<int64_t>(x1, vis.right);
  if (x0 >= x1) return;
  for (const TRect& r : clip.GetRects()) {
    if (y < r.top || y >= r.bottom) continue;
    const int a = int(std::max<int64_t>(x0, r.left));
    const int b = int(std::min<int64_t>(x1, r.right));
    if (a >= b) continue;
    CombineSpan(t, y, a, b, pixel, mix);
    written.Add(a, y, b, y + 1);
  }
}

// The ellipse through the centres of the extreme pixels of a box, in doubled coordinates
// relative to the box's centre, so that every pixel centre has integer coordinates: the
// semi-axes are A2 = width - 1 and B2 = height - 1, and a column's offset X2 has the parity of
// A2. A pixel counts as inside when the corner of its cell nearest the centre lies strictly
// inside the ellipse; the outline is the inside pixels with a 4-neighbour outside.
class TEllipseShape {
 public:
  TEllipseShape(int64_t a2, int64_t b2)
      : A2(a2), B2(b2), Parity(a2 & 1), Exact(a2 < (int64_t(1) << 31) && b2 < (int64_t(1) << 31)) {}

  int64_t ColumnParity() const { return Parity; }

  // The outermost column offset of the inside pixels in the row whose cell corner lies at
  // cy2 (0 <= cy2 < B2). The innermost column always counts as inside.
  int64_t RowExtent(int64_t cy2) const {
    // The row's half width hw2 = A2 sqrt(1 - (cy2 / B2)^2); the corner X2 - 1 must lie
    // strictly below it.
    const int64_t kMax = (A2 - Parity) / 2;
    const double s = std::sqrt(std::max(0.0, double(B2 - cy2) * double(B2 + cy2))) / double(B2);
    int64_t k;
    if (Exact || s <= 0.5) {
      const double hw2 = double(A2) * s;
      k = int64_t(std::ceil((hw2 + 1.0 - double(Parity)) / 2.0)) - 1;
    } else {
      // Near the box's sides the width's shortfall A2 - hw2 = A2 t^2 / (1 + s), t = cy2 / B2,
      // keeps the precision that the width itself loses in a box beyond 2^53 pixels.
      const double t = double(cy2) / double(B2);
      const double shortfall = double(A2) * t * t / (1.0 + s);
      k = kMax - (int64_t(std::floor((shortfall - 1.0) / 2.0)) + 1);
    }
    k = std::clamp<int64_t>(k, 0, kMax);
    int64_t x2 = Parity + 2 * k;
    // Boxes within 2^31 pixels settle the estimate with the exact test; beyond, the test in
    // doubles could not tell the corners apart, and the estimate stands.
    if (Exact) {
      while (x2 + 2 <= A2 && Inside(x2 + 1, cy2)) x2 += 2;
      while (x2 > Parity && !Inside(x2 - 1, cy2)) x2 -= 2;
    }
    return x2;
  }

 private:
  // Whether the point (cx2, cy2), both >= 0, lies strictly inside the ellipse (Exact only).
  bool Inside(int64_t cx2, int64_t cy2) const {
    using U128 = unsigned __int128;
    const U128 a = U128(A2) * U128(A2);
    const U128 b = U128(B2) * U128(B2);
    return U128(cx2) * U128(cx2) * b + U128(cy2) * U128(cy2) * a < a * b;
  }

  int64_t A2;
  int64_t B2;
  int64_t Parity;
  bool Exact;
};

}  // namespace

TRect VisibleBounds(const TPixelTarget& target, const TRegion& clip) {
  if (!IsDrawable(target)) return TRect();
  return clip.Bounds().Intersect(TRect(0, 0, target.Width, target.Height));
}

TRect FillRect(const TPixelTarget& target, const TRegion& clip, const TRect& rect, uint32_t pixel) {
  if (!IsDrawable(target)) return TRect();
  const TRect area = rect.Intersect(TRect(0, 0, target.Width, target.Height));
  if (area.IsEmpty()) return TRect();
  TBounds written;
  for (const TRect& c : clip.GetRects()) {
    const TRect r = area.Intersect(c);
    if (r.IsEmpty()) continue;
    for (int y = r.top; y < r.bottom; ++y) {
      CombineSpan(target, y, r.left, r.right, pixel, TMix::CopyPen);
    }
    written.Add(r);
  }
  return written.Get();
}

TRect PutPixel(const TPixelTarget& target, const TRegion& clip, int x, int y, uint32_t pixel,
               TMix mix) {
  if (!IsDrawable(target) || x < 0 || y < 0 || x >= target.Width || y >= target.Height ||
      !ClipContains(clip, x, y)) {
    return TRect();
  }
  Combine(target, x, y, pixel, mix);
  return TRect(x, y, x + 1, y + 1);
}

TLineResult DrawLine(const TPixelTarget& target, const TRegion& clip, TPoint from, TPoint to,
                     const TLineStyle& style, int phase) {
  const int64_t dx = int64_t(to.x) - from.x;
  const int64_t dy = int64_t(to.y) - from.y;
  const int64_t adx = dx < 0 ? -dx : dx;
  const int64_t ady = dy < 0 ? -dy : dy;
  const int64_t n = std::max(adx, ady);  // pixels drawn: one per step along the major axis
  phase = ((phase % DotPeriod) + DotPeriod) % DotPeriod;

  TLineResult result;
  result.Phase = int((phase + n % DotPeriod) % DotPeriod);
  const TRect vis = VisibleBounds(target, clip);
  if (n == 0 || vis.IsEmpty()) return result;

  // Step i (0 <= i < n) lies at major + i * majorStep and at the minor offset
  // round(i * dm / n), halves rounded up: floor((2 * i * dm + n) / (2 * n)).
  const bool xMajor = adx >= ady;
  const int64_t major0 = xMajor ? from.x : from.y;
  const int64_t minor0 = xMajor ? from.y : from.x;
  const int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t dm = xMajor ? ady : adx;
  const int64_t lo = xMajor ? vis.left : vis.top;
  const int64_t hi = xMajor ? vis.right : vis.bottom;
  const int64_t minorLo = xMajor ? vis.top : vis.left;
  const int64_t minorHi = xMajor ? vis.bottom : vis.right;

  // Only the steps whose major coordinate is visible.
  int64_t iBegin, iEnd;
  if (majorStep > 0) {
    iBegin = std::max<int64_t>(0, lo - major0);
    iEnd = std::min<int64_t>(n, hi - major0);
  } else {
    iBegin = std::max<int64_t>(0, major0 - hi + 1);
    iEnd = std::min<int64_t>(n, major0 - lo + 1);
  }
  if (iBegin >= iEnd) return result;

  using U128 = unsigned __int128;
  const U128 start = U128(2) * U128(iBegin) * U128(dm) + U128(n);
  const int64_t twoN = 2 * n;
  int64_t minor = minor0 + minorStep * int64_t(start / U128(twoN));
  int64_t error = int64_t(start % U128(twoN));
  if (dm == 0 && (minor < minorLo || minor >= minorHi)) return result;

  TBounds written;
  for (int64_t i = iBegin; i < iEnd; ++i) {
    if (minor >= minorLo && minor < minorHi) {
      const int64_t major = major0 + majorStep * i;
      const int x = int(xMajor ? major : minor);
      const int y = int(xMajor ? minor : major);
      if (ClipContains(clip, x, y)) {
        const bool dot = !style.Dotted || (phase + i) % DotPeriod < DotLength;
        Combine(target, x, y, dot ? style.Pixel : style.GapPixel, style.Mix);
        written.Add(x, y, x + 1, y + 1);
      }
    } else if (minorStep > 0 ? minor >= minorHi : minor < minorLo) {
      break;  // gone past the visible part for good
    }
    error += 2 * dm;
    if (error >= twoN) {
      error -= twoN;
      minor += minorStep;
    }
  }
  result.Written = written.Get();
  return result;
}

TRect DrawEllipse(const TPixelTarget& target, const TRegion& clip, const TRect64& box,
                  const TLineStyle& style) {
  const int64_t left = box.left, top = box.top, right = box.right, bottom = box.bottom;
  const auto inRange = [](int64_t v) {
    return v >= -MaxEllipseCoordinate && v <= MaxEllipseCoordinate;
  };
  if (!inRange(left) || !inRange(top) || !inRange(right) || !inRange(bottom)) return TRect();
  const int64_t w = right - left;
  const int64_t h = bottom - top;
  TRect vis = VisibleBounds(target, clip);
  if (w <= 0 || h <= 0 || vis.IsEmpty()) return TRect();
  // The visible part of the box; it lies inside the target, so it fits an int.
  vis = TRect(int(std::clamp<int64_t>(left, vis.left, vis.right)),
              int(std::clamp<int64_t>(top, vis.top, vis.bottom)),
              int(std::clamp<int64_t>(right, vis.left, vis.right)),
              int(std::clamp<int64_t>(bottom, vis.top, vis.bottom)));
  if (vis.IsEmpty()) return TRect();

  TBounds written;
  // Dotted pens draw the outline solid: the program only draws its circles with solid pens.
  const uint32_t pixel = style.Pixel;
  if (w == 1 || h == 1) {  // a flat box: the ellipse is the box itself
    for (int y = vis.top; y < vis.bottom; ++y) {
      SpanThroughClip(target, clip, vis, y, left, right, pixel, style.Mix, written);
    }
    return written.Get();
  }

  const TEllipseShape shape(w - 1, h - 1);
  const int64_t b2 = h - 1;
  const int64_t p = shape.ColumnParity();
  const int64_t c2 = left + right - 1;  // twice the centre column
  const int64_t d2 = top + bottom - 1;  // twice the centre row
  for (int y = vis.top; y < vis.bottom; ++y) {
    const int64_t y2 = std::abs(2 * int64_t(y) - d2);
    // Outline pixels of this row: from just outside the next row outward (or from the
    // middle for the outermost row) to this row's own extent.
    const int64_t extent = shape.RowExtent(std::max<int64_t>(0, y2 - 1));
    const int64_t first = y2 + 2 > b2 ? p : std::min(shape.RowExtent(y2 + 1) + 2, extent);
    SpanThroughClip(target, clip, vis, y, (c2 + first) / 2, (c2 + extent) / 2 + 1, pixel, style.Mix,
                    written);
    // The mirror half; a middle column (offset 0) belongs to the right half only.
    const int64_t firstLeft = p == 0 ? std::max<int64_t>(first, 2) : first;
    if (firstLeft <= extent) {
      SpanThroughClip(target, clip, vis, y, (c2 - extent) / 2, (c2 - firstLeft) / 2 + 1, pixel,
                      style.Mix, written);
    }
  }
  return written.Get();
}

TRect CopyIndexedRows(const TPixelTarget& target, const TRegion& clip, const TRect& dest,
                      TPoint src, const TIndexedSource& source, const uint32_t* lut) {
  if (!IsDrawable(target) || source.Bits == nullptr || dest.IsEmpty()) return TRect();
  const int64_t dh = int64_t(dest.bottom) - dest.top;
  // Destination row dest.top + k shows the source's bottom-up scan line src.y + dh - 1 - k,
  // column dest.left + i the source column src.x + i.
  const int64_t scanLo = std::max(0, source.FirstScan);
  const int64_t scanHi =
      std::min<int64_t>(source.Height, int64_t(source.FirstScan) + source.NumScans);
  const int64_t colLo = std::max<int64_t>(0, -int64_t(src.x));
  const int64_t colHi =
      std::min<int64_t>(int64_t(dest.right) - dest.left, int64_t(source.Width) - src.x);
  const int64_t rowLo = std::max<int64_t>(0, src.y + dh - scanHi);
  const int64_t rowHi = std::min<int64_t>(dh, src.y + dh - scanLo);
  if (scanLo >= scanHi || colLo >= colHi || rowLo >= rowHi) return TRect();
  // Everything here lies inside dest, so it fits an int.
  const TRect allowed = TRect(int(dest.left + colLo), int(dest.top + rowLo), int(dest.left + colHi),
                              int(dest.top + rowHi))
                            .Intersect(TRect(0, 0, target.Width, target.Height));
  if (allowed.IsEmpty()) return TRect();

  TBounds written;
  for (const TRect& c : clip.GetRects()) {
    const TRect r = allowed.Intersect(c);
    if (r.IsEmpty()) continue;
    const int64_t srcX = int64_t(src.x) + (r.left - dest.left);
    const int width = r.Width();
    for (int y = r.top; y < r.bottom; ++y) {
      const int64_t scan = src.y + dh - 1 - (int64_t(y) - dest.top);
      const uint8_t* from =
          source.Bits + std::ptrdiff_t(scan - source.FirstScan) * source.Stride + srcX;
      uint8_t* row = Row(target, y);
      if (target.Format == TFormat::Rgb32) {
        uint32_t* to = reinterpret_cast<uint32_t*>(row) + r.left;
        for (int i = 0; i < width; ++i) to[i] = lut[from[i]];
      } else {
        uint8_t* to = row + r.left;
        for (int i = 0; i < width; ++i) to[i] = uint8_t(lut[from[i]]);
      }
    }
    written.Add(r);
  }
  return written.Get();
}

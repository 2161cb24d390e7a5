#pragma once

// The pixel work of the DCs: pure functions over a TPixelTarget, clipped to a region.
// A device pixel is a value as the target stores it: a palette index on Indexed8 targets,
// 0xFFRRGGBB on Rgb32 targets. Each function returns the bounding box of the pixels it wrote
// (empty when it wrote none).

#include <cstdint>

#include "geometry.h"
#include "pixel_target.h"
#include "region.h"

// How a pen's pixels combine with the target's: the mix modes a DC's SetROP2 selects.
enum class TMix { CopyPen, XorPen };

// A dotted pen's pattern: DotLength pixels in the pen's colour, then DotLength in the gap colour.
constexpr int DotLength = 3;
constexpr int DotPeriod = 2 * DotLength;

// How a line or an outline is drawn.
struct TLineStyle {
  uint32_t Pixel = 0;  // the pen's colour
  TMix Mix = TMix::CopyPen;
  bool Dotted = false;
  uint32_t GapPixel = 0;  // dotted only: the gaps' colour (the background colour)
};

// The part of the target that clip lets through, as one bounding box.
TRect VisibleBounds(const TPixelTarget& target, const TRegion& clip);

// Sets every pixel of rect that lies inside clip and the target to pixel.
TRect FillRect(const TPixelTarget& target, const TRegion& clip, const TRect& rect, uint32_t pixel);

// Combines one pixel with the target's pixel at (x, y): CopyPen replaces it, XorPen xors it
// (on Rgb32 only the colour bits, so the alpha byte stays 0xFF).
TRect PutPixel(const TPixelTarget& target, const TRegion& clip, int x, int y, uint32_t pixel,
               TMix mix);

// A one-pixel, 8-connected line from `from` to `to`, leaving out `to`. phase is the dotted
// pattern's position at `from`; the result's phase is the one at `to`, so that a path's next
// line carries the pattern on. Costs time in proportion to the visible part of the line.
struct TLineResult {
  TRect Written;
  int Phase = 0;
};
TLineResult DrawLine(const TPixelTarget& target, const TRegion& clip, TPoint from, TPoint to,
                     const TLineStyle& style, int phase);

// The largest distance from 0 of a box coordinate that DrawEllipse takes: the box's
// arithmetic then stays within 64 bits.
constexpr int64_t MaxEllipseCoordinate = int64_t(1) << 61;

// The outline of the ellipse inscribed in box (pixels box.left .. box.right - 1 and
// box.top .. box.bottom - 1): 8-connected, symmetric about both axes of the box, touching its
// four sides, every pixel written once. Costs time in proportion to the visible part only,
// whatever the box's size. A box with a coordinate beyond MaxEllipseCoordinate draws nothing.
TRect DrawEllipse(const TPixelTarget& target, const TRegion& clip, const TRect64& box,
                  const TLineStyle& style);

// An 8-bit, bottom-up source image: rows of indices, row 0 at the bottom.
struct TIndexedSource {
  const uint8_t* Bits = nullptr;  // the first byte of scan line FirstScan
  int Width = 0;
  int Height = 0;     // the whole image's height in rows
  int Stride = 0;     // bytes per row
  int FirstScan = 0;  // the bottom-up index of the first row that Bits holds
  int NumScans = 0;   // how many rows Bits holds
};

// Copies the source rectangle whose lower-left corner is src (bottom-up coordinates) and
// whose size is dest's to dest, mapping each index through lut (256 device pixels).
// Clipped to clip, the target, the source image and the rows the source holds.
TRect CopyIndexedRows(const TPixelTarget& target, const TRegion& clip, const TRect& dest,
                      TPoint src, const TIndexedSource& source, const uint32_t* lut);

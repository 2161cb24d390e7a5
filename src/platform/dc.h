#pragma once

// A device context: the drawing state (pen, brush, mix mode, current position, palette,
// clip) over a block of pixels, and the drawing operations. The pixel work itself is done
// by the pure functions of raster.h.

#include <cstdint>

#include "color.h"
#include "di_bitmap.h"
#include "geometry.h"
#include "palette.h"
#include "pen.h"
#include "pixel_target.h"
#include "raster.h"
#include "region.h"

// What PatBlt fills with: the DC's brush, or white.
enum class TRasterOp { PatCopy, Whiteness };

// DrawText formats used by the program: 0 is left-aligned at the top, no word breaking.
constexpr unsigned DT_TOPLEFT = 0;

class TDC {
 public:
  virtual ~TDC() = default;
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;

  void SelectObject(const TPen& pen);
  // Selects a palette: palette-index colours are looked up in it from now on. The palette must
  // outlive its selection.
  void SelectObject(const TPalette& palette);
  int RealizePalette();
  TMix SetROP2(TMix mode);  // returns the previous mode

  // PatCopy fills with the DC's brush (white unless changed), Whiteness with white.
  bool PatBlt(int x, int y, int width, int height, TRasterOp rop);
  bool MoveToEx(int x, int y);
  // Draws from the current position to (x, y) with the pen, leaving out (x, y) itself;
  // (x, y) becomes the current position. Dotted pens carry their pattern on along a path.
  bool LineTo(int x, int y);
  // The outline of the ellipse inscribed in box; when start and end coincide, the whole
  // ellipse. Costs time in proportion to the visible part only.
  bool Arc(const TRect& box, TPoint start, TPoint end);
  // The same for a box in 64 bits, which may reach far beyond the target (see DrawEllipse).
  bool Arc(const TRect64& box, TPoint start, TPoint end);
  // Copies an 8-bit bottom-up bitmap's rows to dest (its left, top and size), mapping each
  // index through info's colour table; clipped to the DC's clip. Returns the scan lines set.
  int SetDIBitsToDevice(const TRect& dest, TPoint src, int startScan, int numScans,
                        const uint8_t* bits, const TBitmapInfo& info, TColorUse usage);
  // Draws text (count -1: up to the NUL) in the text colour on the background colour, through
  // the installed text renderer (see text_renderer.h; none draws nothing and returns 0),
  // clipped to rect and to the DC's clip. Only on 32-bit targets.
  int DrawText(const char* text, int count, const TRect& rect, unsigned format);

  const TRegion& GetClip() const { return Clip; }
  // Bounding box of every pixel written through this DC so far.
  TRect GetDamage() const { return Damage; }

 protected:
  TDC() = default;
  void SetTarget(const TPixelTarget& target, const TRegion& clip);
  const TPixelTarget& GetTarget() const { return Target; }

 private:
  uint32_t DevicePixel(TColor color) const;  // a colour as the target stores it

  TPixelTarget Target;
  TRegion Clip;
  TRect Damage;
  TPen Pen{TColor(0, 0, 0)};
  TColor BrushColor{255, 255, 255};
  TColor BkColor{255, 255, 255};
  TColor TextColor{0, 0, 0};
  TMix Mix = TMix::CopyPen;
  TPoint Position;
  int DotPhase = 0;  // where a dotted pen's pattern stands along the current path
  const TPaletteEntries* Palette = nullptr;  // selected palette, or the system palette
};

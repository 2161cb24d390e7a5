/*
 * Turns drawing calls into raster work on one block of pixels. SetTarget comes first: it fixes the
 * block and the clip and empties the damage box. A drawing call then converts its colours to
 * device pixels, passes the target and clip to a raster function or the text renderer, and unites
 * the box it touched with the damage. Pen, mix mode, palette, position and dot phase stay in the
 * DC between calls, so the order of calls matters.
 */
#include "dc.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "raster.h"
#include "text_renderer.h"

namespace {

using TFormat = TPixelTarget::TFormat;

constexpr uint32_t OpaqueAlpha = 0xFF000000u;
constexpr uint32_t WhiteRgb32 = 0xFFFFFFFFu;
constexpr int PaletteSize = 256;

uint32_t Rgb32(uint8_t r, uint8_t g, uint8_t b) {
  return OpaqueAlpha | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

}  // namespace

void TDC::SetTarget(const TPixelTarget& target, const TRegion& clip) {
  Target = target;
  Clip = clip;
  // Cutting the clip to the target keeps a caller's larger region from naming pixels outside the
  // block.
  Clip.Intersect(TRect(0, 0, target.Width, target.Height));
  Damage = TRect();
}

// An 8-bit target stores a palette index as it is, without looking at the selected palette, and
// matches an RGB colour to its own table. A 32-bit target looks the index up in the selected
// palette. With the system palette, TColor(255, 0, 0) becomes 249 on the first and 0xFFFF0000 on
// the second, and palette index 249 gives the same two values.
uint32_t TDC::DevicePixel(TColor color) const {
  if (Target.Format == TFormat::Indexed8) {
    if (color.IsPaletteIndex()) return color.Index();
    const TPaletteEntries& table = Target.Colors ? *Target.Colors : SystemPalette();
    return NearestIndex(table, color.Red(), color.Green(), color.Blue());
  }
  if (color.IsPaletteIndex()) {
    const TPaletteEntries& entries = Palette ? *Palette : SystemPalette();
    const TPaletteEntry& e = entries[color.Index()];
    return Rgb32(e.Red, e.Green, e.Blue);
  }
  return Rgb32(color.Red(), color.Green(), color.Blue());
}

void TDC::SelectObject(const TPen& pen) {
  Pen = pen;
}

void TDC::SelectObject(const TPalette& palette) {
  Palette = &palette.GetEntries();
}

// Nothing to map: the palette's colours are used as they are.
int TDC::RealizePalette() {
  return Palette ? PaletteSize : 0;
}

TMix TDC::SetROP2(TMix mode) {
  const TMix previous = Mix;
  Mix = mode;
  return previous;
}

bool TDC::PatBlt(int x, int y, int width, int height, TRasterOp rop) {
  uint32_t pixel;
  if (rop == TRasterOp::PatCopy) {
    pixel = DevicePixel(BrushColor);
  } else if (rop == TRasterOp::Whiteness) {
    pixel = Target.Format == TFormat::Indexed8 ? SystemIndex::White : WhiteRgb32;
  } else {
    return false;
  }
  // A negative size extends the rectangle to the left or upward.
  int64_t left = x, top = y, right = int64_t(x) + width, bottom = int64_t(y) + height;
  // For example, x = 10 and width = -4 give 10 and 6, swapped to 6 and 10. The sums are made in 64
  // bits, so x + width cannot overflow.
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const TRect bounds(0, 0, Target.Width, Target.Height);
  // Clamping comes before the narrowing to int, so no coordinate wraps. A rectangle wholly outside
  // the target collapses to an empty one at its edge.
  const auto clamp = [](int64_t v, int lo, int hi) { return int(std::clamp<int64_t>(v, lo, hi)); };
  const TRect rect(clamp(left, bounds.left, bounds.right), clamp(top, bounds.top, bounds.bottom),
                   clamp(right, bounds.left, bounds.right),
                   clamp(bottom, bounds.top, bounds.bottom));
  Damage = Damage.Union(FillRect(Target, Clip, rect, pixel));
  return true;
}

bool TDC::MoveToEx(int x, int y) {
  Position = TPoint{x, y};
  // A new path starts its dot pattern afresh; LineTo alone carries the phase on.
  DotPhase = 0;
  return true;
}

bool TDC::LineTo(int x, int y) {
  TLineStyle style;
  style.Pixel = DevicePixel(Pen.GetColor());
  style.Mix = Mix;
  style.Dotted = Pen.GetStyle() == TPenStyle::Dot;
  // The gaps of a dotted pen are drawn in the background colour (opaque background).
  if (style.Dotted) style.GapPixel = DevicePixel(BkColor);
  const TPoint to{x, y};
  // DrawLine needs the old position and phase, so both are replaced only afterwards.
  const TLineResult r = DrawLine(Target, Clip, Position, to, style, DotPhase);
  Damage = Damage.Union(r.Written);
  DotPhase = r.Phase;
  Position = to;
  return true;
}

// Only whole ellipses are drawn: the program never draws a partial arc, so start and end
// are not looked at.
bool TDC::Arc(const TRect& box, TPoint start, TPoint end) {
  return Arc(TRect64(box), start, end);
}

bool TDC::Arc(const TRect64& box, TPoint /*start*/, TPoint /*end*/) {
  TLineStyle style;
  style.Pixel = DevicePixel(Pen.GetColor());
  style.Mix = Mix;
  // The corners may come in either order: left = 30 and right = 10 become 10 and 30. The current
  // position and the dot phase are left alone.
  const TRect64 normal(std::min(box.left, box.right), std::min(box.top, box.bottom),
                       std::max(box.left, box.right), std::max(box.top, box.bottom));
  Damage = Damage.Union(DrawEllipse(Target, Clip, normal, style));
  return true;
}

int TDC::SetDIBitsToDevice(const TRect& dest, TPoint src, int startScan, int numScans,
                           const uint8_t* bits, const TBitmapInfo& info, TColorUse usage) {
  const TBitmapInfoHeader& h = info.Header;
  // Refused input returns 0 and leaves pixels and damage untouched. Top-down bitmaps, whose height
  // is negative, are among the refused.
  if (bits == nullptr || h.BitCount != 8 || h.Width <= 0 || h.Height <= 0 || numScans <= 0 ||
      Target.Format == TFormat::None) {
    return 0;
  }
  // The device pixel of each index.
  uint32_t lut[PaletteSize];
  const bool rgb32 = Target.Format == TFormat::Rgb32;
  if (usage == TColorUse::PalColors) {
    // The table holds indices into the selected palette; this layer's tables are the identity.
    const TPaletteEntries& entries = Palette ? *Palette : SystemPalette();
    const TPaletteEntries& table = Target.Colors ? *Target.Colors : SystemPalette();
    // Bitmap index i is taken as palette entry i; info's colour table is not read in this mode.
    for (int i = 0; i < PaletteSize; ++i) {
      const TPaletteEntry& e = entries[i];
      lut[i] = rgb32 ? Rgb32(e.Red, e.Green, e.Blue) : NearestIndex(table, e.Red, e.Green, e.Blue);
    }
  } else if (rgb32) {
    for (int i = 0; i < PaletteSize; ++i) {
      const TRgbQuad& c = info.Colors[i];
      lut[i] = Rgb32(c.Red, c.Green, c.Blue);
    }
  } else {
    const TPaletteEntries& table = Target.Colors ? *Target.Colors : SystemPalette();
    for (int i = 0; i < PaletteSize; ++i) {
      const TRgbQuad& c = info.Colors[i];
      // Comparing entry i first matters when a table repeats a colour: if 0 and 40 are both black,
      // index 40 stays 40, where NearestIndex would return 0.
      const TPaletteEntry& e = table[i];
      // Same colour table: the indices stay as they are.
      lut[i] = e.Red == c.Red && e.Green == c.Green && e.Blue == c.Blue
                   ? uint32_t(i)
                   : NearestIndex(table, c.Red, c.Green, c.Blue);
    }
  }
  TIndexedSource source;
  source.Bits = bits;
  source.Width = h.Width;
  source.Height = h.Height;
  // Rows are expected with padding to a multiple of 4 bytes, so a width of 5 means a stride of 8.
  source.Stride = TDiBitmap::StrideFor(h.Width);
  source.FirstScan = startScan;
  source.NumScans = numScans;
  Damage = Damage.Union(CopyIndexedRows(Target, Clip, dest, src, source, lut));
  // This is the count asked for, even when the clip hid some or all of the rows.
  return numScans;
}

int TDC::DrawText(const char* text, int count, const TRect& rect, unsigned /*format*/) {
  if (text == nullptr || Target.Format != TFormat::Rgb32 || rect.IsEmpty()) return 0;
  TTextRenderer* renderer = GetTextRenderer();
  if (renderer == nullptr) return 0;
  const size_t length = count < 0 ? std::strlen(text) : size_t(count);
  renderer->RenderText(Target, Clip, rect, std::string_view(text, length), DevicePixel(TextColor));
  // The damage takes the whole visible rectangle, not just the glyphs' extent.
  Damage = Damage.Union(rect.Intersect(Clip.Bounds()));
  return rect.Height();
}

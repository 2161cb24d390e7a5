#pragma once

// The off-screen 8-bit image that holds both panes: a DIB with its memory DC and palette. All
// three are the drawing floor's pure types: the model draws its frame lines and guide circles
// through the DC (pens given as colours take the nearest entry of the image's colour table)
// and plots palette indices straight into the bits; the window copies the bits to its surface
// through the palette.

#include <cstdint>
#include <memory>

#include "platform/di_bitmap.h"
#include "platform/memory_dc.h"
#include "platform/palette.h"

class SimpleDIB : public TDiBitmap {
 public:
  SimpleDIB(int width, int height);
  ~SimpleDIB() override;

  // Null when the image cannot be created (its pixel memory cannot be had).
  static std::unique_ptr<SimpleDIB> Create(int width, int height);

  // The image's geometry held by value, for loops that plot many points: the byte stores
  // may alias anything, so a loop that read the geometry from the image would reload it
  // after every store.
  struct TPlotter {
    uint8_t* Bits;
    int Width;
    int Height;
    size_t Stride;
    // The pixels of row y, counted downward from the top as the DC counts it (0 <= y < Height):
    // the rows are stored bottom-up.
    uint8_t* Row(int y) const { return Bits + size_t(Height - 1 - y) * Stride; }
    // Stores a palette index at (x, y), y counted downward; points outside are ignored.
    void SetPixel(int x, int y, uint8_t index) const {
      if (x < 0 || x >= Width || y < 0 || y >= Height) return;
      Row(y)[x] = index;
    }
  };
  TPlotter Plotter() {
    return TPlotter{GetBits(), GetInfo().Header.Width, GetInfo().Header.Height, size_t(Stride())};
  }

  // Row y of the image, as TPlotter::Row.
  uint8_t* Row(int y) { return Plotter().Row(y); }
  const uint8_t* Row(int y) const { return const_cast<SimpleDIB*>(this)->Row(y); }

  void SetPixel(int x, int y, uint8_t index) { Plotter().SetPixel(x, y, index); }

  // The DC holds plain pointers into the bitmap's bits and the palette's colours and releases
  // nothing. Declared after the palette, it is destroyed before it (members go in reverse order
  // of declaration, the bitmap base last), so none of its pointers outlives what it points to.
  std::unique_ptr<TPalette> Palette;
  TMemoryDC Dc;
};

#pragma once

// A pen as a value: selecting it into a DC copies it, so the DC's pen stays valid
// after the TPen object is gone.

#include "color.h"

enum class TPenStyle { Solid, Dot };

class TPen {
 public:
  explicit TPen(TColor color, int width = 1, TPenStyle style = TPenStyle::Solid)
      : Color(color), Width(width), Style(style) {}

  TColor GetColor() const { return Color; }
  int GetWidth() const { return Width; }
  TPenStyle GetStyle() const { return Style; }

 private:
  TColor Color;
  int Width;
  TPenStyle Style;
};

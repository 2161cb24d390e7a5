#pragma once

// The palette indices the render kernels store, one per kind of point, and the one of the
// background they plot over. The caller chooses them: it knows the palette of the image it plots
// into.

#include <cstdint>

struct TPlotColours {
  uint8_t Plain = 0;  // plain mode: z
  uint8_t Green = 0;  // colour mode: b*z, the image of the attractor under digit 0
  uint8_t Red = 0;    // colour mode: b*z + 1, the image under digit 1
  // What a pixel no point has reached holds: a watched batch that stores over it has grown the
  // picture (plot_watch.h).
  uint8_t Background = 0;
};

// The indices a caller gets when it names none (quindel-render's images use them). The window
// hands the kernel its own palette's.
constexpr uint8_t PlainIndex = 0;
constexpr uint8_t GreenIndex = 250;
constexpr uint8_t RedIndex = 249;
constexpr uint8_t BackgroundIndex = 255;
constexpr TPlotColours DefaultPlotColours{PlainIndex, GreenIndex, RedIndex, BackgroundIndex};

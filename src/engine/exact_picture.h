#pragma once

// What the exact renderer (exact_renderer.h) draws: for each pixel of a pane, which halves of
// the attractor A(b) meet it, or the measure that it holds.

#include <cstdint>
#include <vector>

// Plain: the pixels A meets. Halves: the pixels b A meets (digit d0 = 0, the first half),
// those b A + 1 meets (d0 = 1), and both: the overlap. Density: the invariant measure of
// each pixel, the share of the chaos game's points that land in it in the long run.
enum class TExactStyle { Plain, Halves, Density };

// A pixel's marks: b A meets it, b A + 1 meets it. In the plain style a pixel that A meets
// has both (it is met by A, whichever half).
constexpr uint8_t FirstHalfMark = 1;
constexpr uint8_t SecondHalfMark = 2;
constexpr uint8_t BothHalvesMarks = FirstHalfMark | SecondHalfMark;

// A pane's picture, row by row from the top row (pane row 0), each row from column 0.
struct TExactPicture {
  int Width = 0;
  int Height = 0;
  TExactStyle Style = TExactStyle::Plain;
  // The marks of each pixel (plain and halves), empty in the density style.
  std::vector<uint8_t> Marks;
  // The measure of each pixel (density), empty in the other styles.
  std::vector<double> Measure;

  TExactPicture() = default;
  TExactPicture(int width, int height, TExactStyle style)
      : Width(width),
        Height(height),
        Style(style),
        Marks(style == TExactStyle::Density ? 0 : size_t(width) * size_t(height), 0),
        Measure(style == TExactStyle::Density ? size_t(width) * size_t(height) : 0, 0.0) {}

  uint8_t MarksAt(int column, int row) const {
    return Marks[size_t(row) * size_t(Width) + size_t(column)];
  }
  double MeasureAt(int column, int row) const {
    return Measure[size_t(row) * size_t(Width) + size_t(column)];
  }
};

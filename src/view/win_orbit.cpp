#include <cstddef>

#include "view/orbit.h"
#include "view/win.h"

namespace {

constexpr uint8_t PlainIndex = 0;    // black
constexpr uint8_t GreenIndex = 250;  // b*z, the image under digit 0
constexpr uint8_t RedIndex = 249;    // b*z + 1, the image under digit 1

// The map from the plane to the Julia pane's pixels. A pane column is
// floor((x - XMin) * ScaleX), plotted when 0 <= column < Width. For an integer Width,
// floor(t) lies in [0, Width) exactly when t does, so the test is made on t itself and the
// truncation of a t in range is its floor; a t that is not a number fails the test. So no
// point outside the pane is plotted, however far outside it lies.
struct TPaneMap {
  double XMin, YMax, ScaleX, ScaleY, Width, Height;
  uint8_t* Origin;  // pane pixel (0, 0): image row 1 (rows are stored bottom-up), column Left
  ptrdiff_t Stride;

  bool Column(double x, ptrdiff_t& column) const {
    const double t = (x - XMin) * ScaleX;
    if (!(t >= 0.0 && t < Width)) return false;
    column = ptrdiff_t(t);
    return true;
  }
  // Pane row floor((YMax - y) * ScaleY), as the address of its pixel in pane column 0.
  bool Row(double y, uint8_t*& row) const {
    const double t = (YMax - y) * ScaleY;
    if (!(t >= 0.0 && t < Height)) return false;
    row = Origin - ptrdiff_t(t) * Stride;
    return true;
  }
};

}  // namespace

void TWin::RunBatch() {
  const int n = Iterations;
  if (Image) {
    // The batch works on locals: the image's byte stores may alias anything, and would
    // otherwise send z, the map and the generator's state back to memory at every step.
    // The pane lies inside the image, so the points that pass the map's tests are stored
    // without SetPixel's bounds test.
    const SimpleDIB::TPlotter image = Image->Plotter();
    const TPaneMap map{JuliaXMin,
                       JuliaYMax,
                       JuliaScaleX,
                       JuliaScaleY,
                       double(JuliaWidth),
                       double(JuliaHeight),
                       image.Bits + size_t(image.Height - 2) * image.Stride + (ParamWidth + 2),
                       ptrdiff_t(image.Stride)};
    double re = ZRe, im = ZIm;
    const double bRe = BRe, bIm = BIm;
    TDigitGenerator digits = DigitGenerator();
    ptrdiff_t column;

    if (ColorMode) {
      for (int i = 0; i < n; ++i) {
        const double wRe = re * bRe - im * bIm;
        const double wIm = im * bRe + re * bIm;
        if (uint8_t * row; map.Row(wIm, row)) {
          if (map.Column(wRe, column)) row[column] = GreenIndex;
          if (map.Column(wRe + 1.0, column)) row[column] = RedIndex;
        }
        OrbitStep(re, im, bRe, bIm, digits);
      }
    } else {
      for (int i = 0; i < n; ++i) {
        if (uint8_t * row; map.Row(im, row) && map.Column(re, column)) row[column] = PlainIndex;
        OrbitStep(re, im, bRe, bIm, digits);
      }
    }

    ZRe = re;
    ZIm = im;
    DigitGenerator() = digits;
  }

  BatchDone = true;
  if (ParamChanged) {
    InvalidateRect(StatusRect(), false);
    ParamChanged = false;
  }
  InvalidateRect(TRect(ParamWidth + 2, 1, ParamWidth + JuliaWidth + 2, JuliaHeight + 1), false);
}

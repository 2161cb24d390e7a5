#include "view/orbit.h"
#include "view/win.h"

namespace {

constexpr uint8_t PlainIndex = 0;   // black
constexpr uint8_t GreenIndex = 250;  // b*z, the image under digit 0
constexpr uint8_t RedIndex = 249;    // b*z + 1, the image under digit 1

}  // namespace

void TWin::RunBatch() {
  const int n = Iterations;
  if (Image) {
    // The batch works on locals: the image's byte stores may alias anything, and would
    // otherwise send z and the generator's state back to memory at every step.
    double re = ZRe, im = ZIm;
    const double bRe = BRe, bIm = BIm;
    const double xMin = JuliaXMin, yMax = JuliaYMax;
    const double scaleX = JuliaScaleX, scaleY = JuliaScaleY;
    const double width = JuliaWidth, height = JuliaHeight;
    const int left = ParamWidth + 2;
    const bool colorMode = ColorMode;
    TDigitGenerator digits = DigitGenerator();
    SimpleDIB& image = *Image;

    // A pane column is floor((x - xMin) * scale), kept when 0 <= it < width. For the integer
    // width, floor(t) lies in [0, width) exactly when t does, so the test is made on t and
    // the truncation of a t in range is its floor; a t that is not a number fails the test.
    auto column = [&](double x, double& t) {
      t = (x - xMin) * scaleX;
      return t >= 0.0 && t < width;
    };
    auto row = [&](double y, double& t) {
      t = (yMax - y) * scaleY;
      return t >= 0.0 && t < height;
    };

    for (int i = 0; i < n; ++i) {
      double tx, ty;
      if (colorMode) {
        const double wRe = re * bRe - im * bIm;
        const double wIm = im * bRe + re * bIm;
        if (row(wIm, ty)) {
          const int py = int(ty) + 1;
          if (column(wRe, tx)) image.SetPixel(int(tx) + left, py, GreenIndex);
          if (column(wRe + 1.0, tx)) image.SetPixel(int(tx) + left, py, RedIndex);
        }
      } else if (row(im, ty) && column(re, tx)) {
        image.SetPixel(int(tx) + left, int(ty) + 1, PlainIndex);
      }
      OrbitStep(re, im, bRe, bIm, digits);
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

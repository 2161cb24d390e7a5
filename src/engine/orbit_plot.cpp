#include "engine/orbit_plot.h"

#include "engine/orbit.h"

void PlotOrbit(TOrbit& z, TPlanePoint b, TDigitGenerator& generator, const TPaneMap& paneMap,
               TPanePixels pixels, int steps, bool colorMode) {
  // The loop works on locals: the byte stores may alias anything, and would otherwise send
  // z, the map and the generator's state back to memory at every step.
  const TPaneMap map = paneMap;
  uint8_t* const origin = pixels.Origin;
  const ptrdiff_t rowStep = pixels.RowStep;
  double re = z.ZRe, im = z.ZIm;
  const double bRe = b.Re, bIm = b.Im;
  TDigitGenerator digits = generator;
  ptrdiff_t column, row;

  if (colorMode) {
    for (int i = 0; i < steps; ++i) {
      const double wRe = re * bRe - im * bIm;
      const double wIm = im * bRe + re * bIm;
      if (map.Row(wIm, row)) {
        uint8_t* const line = origin + row * rowStep;
        if (map.Column(wRe, column)) line[column] = GreenIndex;
        if (map.Column(wRe + 1.0, column)) line[column] = RedIndex;
      }
      OrbitStep(re, im, bRe, bIm, digits);
    }
  } else {
    for (int i = 0; i < steps; ++i) {
      if (map.Row(im, row) && map.Column(re, column)) origin[row * rowStep + column] = PlainIndex;
      OrbitStep(re, im, bRe, bIm, digits);
    }
  }

  z = TOrbit{re, im};
  generator = digits;
}

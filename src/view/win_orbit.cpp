#include "engine/digit_generator.h"
#include "view/win.h"

void TWin::RunBatch() {
  if (Image) {
    // The Julia pane inside the image, whose rows are stored bottom-up: pane row 0 is image
    // row 1.
    const SimpleDIB::TPlotter image = Image->Plotter();
    const TRect pane = Layout.JuliaPane();
    const TPanePixels pixels{
        image.Bits + size_t(image.Height - 1 - pane.top) * image.Stride + size_t(pane.left),
        -ptrdiff_t(image.Stride)};
    const TPaneMap map(JuliaView, JuliaScaleX, JuliaScaleY, Layout.JuliaSize());
    PlotOrbit(Orbit, TPlanePoint{BRe, BIm}, DigitGenerator(), map, pixels, Iterations, ColorMode);
  }

  if (Handshake.EndBatch()) InvalidateRect(StatusRect(), false);
  InvalidateRect(Layout.JuliaPane(), false);
}

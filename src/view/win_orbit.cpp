#include "engine/digit_generator.h"
#include "platform/color.h"
#include "view/win.h"

namespace {

// The attractor's colours, where the image's palette (the system palette) holds them.
constexpr TPlotColours PlotColours{SystemIndex::Black, SystemIndex::Green, SystemIndex::Red};

}  // namespace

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
    const bool watched = Watch.WatchNext();
    const bool changed = PlotOrbit(Orbit, TPlanePoint{BRe, BIm}, DigitGenerator(), map, pixels,
                                   Iterations, ColorMode, watched, PlotColours);
    Watch.BatchEnded(watched, changed);
  }

  const bool first = Handshake.EndBatch();
  if (first) InvalidateRect(StatusRect());
  InvalidateRect(Layout.JuliaPane());
  // The first batch for a new b is what the user waits for: it does not wait for the display's
  // next frame.
  if (first) UpdateWindow();
}

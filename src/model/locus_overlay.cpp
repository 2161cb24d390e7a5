#include "model/locus_overlay.h"

#include "model/simple_dib.h"
#include "platform/color.h"

static_assert(LocusMemberIndex == SystemIndex::SkyBlue);

namespace {

// Whether an image pixel shows the pane's background, which the map may paint.
bool Background(uint8_t index) {
  return index == SystemIndex::White || index == LocusMemberIndex;
}

}  // namespace

TLocusOverlay::TLocusOverlay(TLocusPixelTest test, int threads, std::function<void()> notice)
    : Map(std::move(test), threads, std::move(notice)) {}

void TLocusOverlay::Start(const TPlaneView& view, const TPaneLayout& layout) {
  Pane = layout.ParamPane();
  Map.Start(view, layout.ParamSize(), layout.ParamWidth + 1, layout.ParamHeight + 1);
}

std::vector<TRect> TLocusOverlay::Drain(SimpleDIB* image) {
  std::vector<TRect> changed;
  for (const TPaneRect& tile : Map.Drain()) {
    const TRect rect = TRect(tile.Left, tile.Top, tile.Right, tile.Bottom).Intersect(Pane);
    if (rect.IsEmpty()) continue;
    if (image) Paint(*image, rect);
    changed.push_back(rect);
  }
  return changed;
}

void TLocusOverlay::Paint(SimpleDIB& image, const TRect& rect) const {
  const TRect r = rect.Intersect(Pane);
  const SimpleDIB::TPlotter plot = image.Plotter();
  for (int y = r.top; y < r.bottom && y < plot.Height; ++y) {
    uint8_t* row = plot.Bits + size_t(plot.Height - 1 - y) * plot.Stride;
    for (int x = r.left; x < r.right && x < plot.Width; ++x) {
      if (!Background(row[x])) continue;
      row[x] = Map.Member(x, y) ? LocusMemberIndex : SystemIndex::White;
    }
  }
}

void TLocusOverlay::Erase(SimpleDIB& image, const TRect& pane) {
  const SimpleDIB::TPlotter plot = image.Plotter();
  for (int y = pane.top; y < pane.bottom && y < plot.Height; ++y) {
    uint8_t* row = plot.Bits + size_t(plot.Height - 1 - y) * plot.Stride;
    for (int x = pane.left; x < pane.right && x < plot.Width; ++x)
      if (row[x] == LocusMemberIndex) row[x] = SystemIndex::White;
  }
}

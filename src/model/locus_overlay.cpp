/*
 * Lays the verdicts of a tiled map over the parameter pane of a palette image. Start fixes the
 * pane rectangle and the map's view, Drain turns finished tiles into changed image rectangles, and
 * Paint and Erase recolour pixels. Only white pixels and pixels of the member colour change, so
 * painting a rectangle again with the same verdicts alters nothing.
 */
#include "model/locus_overlay.h"

#include <algorithm>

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
  // A pane of 400 columns lies at image columns 1 to 400, so the map needs 401 columns for both to
  // share one index.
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
  constexpr uint8_t member = uint8_t(TLocusVerdict::Member);
  // Pixels beyond the map (none while the map is the pane's) are not members.
  const int mapRight = std::min({r.right, plot.Width, Map.Width()});
  for (int y = r.top; y < r.bottom && y < plot.Height; ++y) {
    uint8_t* const row = plot.Row(y);
    const uint8_t* const verdicts = Map.VerdictRow(y);
    // A row without verdicts sets right to r.left, which skips the first loop and lets the second
    // whiten the background. The max keeps that second loop from starting left of the rectangle.
    const int right = verdicts ? std::max(mapRight, r.left) : r.left;
    // Without branches, so that a tile's row goes by in a few vector steps.
    for (int x = r.left; x < right; ++x) {
      const uint8_t shown = verdicts[x] == member ? LocusMemberIndex : SystemIndex::White;
      row[x] = Background(row[x]) ? shown : row[x];
    }
    for (int x = right; x < r.right && x < plot.Width; ++x)
      if (Background(row[x])) row[x] = SystemIndex::White;
  }
}

void TLocusOverlay::Erase(SimpleDIB& image, const TRect& pane) {
  const SimpleDIB::TPlotter plot = image.Plotter();
  for (int y = pane.top; y < pane.bottom && y < plot.Height; ++y) {
    uint8_t* const row = plot.Row(y);
    for (int x = pane.left; x < pane.right && x < plot.Width; ++x)
      if (row[x] == LocusMemberIndex) row[x] = SystemIndex::White;
  }
}

#pragma once

// The map of the b-plane as the parameter pane shows it: under the pane's frame lines and
// guide circles, the pixels whose b is a member of the connectedness locus take one light
// colour (the system palette's sky blue, (166, 202, 240)), which keeps the black and green
// circles, the blue frame and the XOR selection outline readable. Every other pixel stays as
// it was.
//
// Image pixel (x, y) of the pane stands for the b that picking it gives (the pane's column x
// and row y, as PickParameter takes them, through PickPoint with the pane's size): the map has
// one column and one row more than the pane, so that map pixel (x, y) is image pixel (x, y);
// its column 0 and row 0 lie under the frame lines.
//
// Everything here runs on the window's thread; the map's workers never touch the image.

#include <functional>
#include <vector>

#include "engine/plane_view.h"
#include "model/locus_map.h"
#include "model/pane_layout.h"
#include "platform/geometry.h"

class SimpleDIB;

// The colour of the map's members, as an index of the image's (the system) palette.
inline constexpr uint8_t LocusMemberIndex = 9;

class TLocusOverlay {
 public:
  explicit TLocusOverlay(TLocusPixelTest test = ExactLocusTest, int threads = LocusMapThreads(),
                         std::function<void()> notice = {});

  // The map for the parameter pane of `layout` showing `view` (nothing new when it already is).
  void Start(const TPlaneView& view, const TPaneLayout& layout);
  // Abandons the map.
  void Stop() { Map.Stop(); }

  // Takes in the finished tiles without waiting and shows them in the image's parameter pane
  // (none when image is null); returns the image rectangles that changed.
  std::vector<TRect> Drain(SimpleDIB* image);
  // Paints the map's pixels inside `rect` (image coordinates, cut to the pane): a member takes
  // the members' colour, any other pixel that shows the background (white, or the members'
  // colour) is white again; the lines and circles keep their pixels, as if drawn over.
  void Paint(SimpleDIB& image, const TRect& rect) const;
  // The members' pixels inside the pane back to white, as the pane was without the map.
  static void Erase(SimpleDIB& image, const TRect& pane);

  bool NeedsDrain() const { return Map.NeedsDrain(); }
  bool Busy() const { return Map.Busy(); }
  bool Complete() const { return Map.Complete(); }
  const TLocusMap& GetMap() const { return Map; }

 private:
  TLocusMap Map;
  TRect Pane;  // the parameter pane the map is for, in image coordinates
};

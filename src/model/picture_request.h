#pragma once

// A picture of an attractor, as it is asked for: what it shows (b and the view), its size, how
// many points it draws and its style. Save picture, Render picture and Copy position all ask
// for one; the command line of quindel-render writes it (render_command.h) and the render job
// draws it (render_job.h).

#include <cstdint>

#include "engine/plane_view.h"
#include "render/render_options.h"

struct TPictureRequest {
  double BRe = 0;
  double BIm = 0;
  // The view as the pane shows it, reversed or not; quindel-render draws either as shown.
  TPlaneView View{};
  // How far the texts of b and of the view's bounds may lie from their values: PixelShare of
  // the pixel each was made from (b: the parameter pane's pixel it was picked at; the view:
  // the Julia pane's pixel), or 0 for what a user typed, which is written in full.
  double BTolerance = 0;
  double ViewTolerance = 0;
  // The picture's size in pixels. A Width of 0 leaves the size to quindel-render (1000
  // pixels wide, the height from the view's aspect); a Height of 0 leaves only the height.
  int Width = 0;
  int Height = 0;
  // Points per pixel; 0 leaves quindel-render's own default (100 per pixel). The command line
  // writes it as --points, the count for the whole picture, when both sides are given.
  uint64_t PointsPerPixel = 0;
  TAttractorStyle Style = TAttractorStyle::Halves;
  // How it is drawn: the chaos game, or every pixel the set meets (the pane's method when the
  // request is the pane's picture). The command line always names it, so that it draws the
  // same whether or not it gives --points.
  TAttractorMethod Method = TAttractorMethod::Chaos;
  friend bool operator==(const TPictureRequest&, const TPictureRequest&) = default;
};

// The pictures drawn from the Julia pane are this many times wider and higher than the pane,
// so that they show detail the pane cannot.
constexpr int LargerPictureScale = 4;

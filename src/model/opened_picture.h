#pragma once

// Open picture: what a PNG file that Save picture, Render picture or quindel-render wrote says
// it shows (b, the Julia view, the colour mode, the method), read from its text and checked
// against what the window can show, or the reason it cannot be shown.
//
// The text is read under these keywords:
//   "b", "Julia view", "Colour mode"  Save picture's (picture_info.h): "RE,IM",
//                                     "XMIN,XMAX,YMIN,YMAX", "on" or "off"
//   "Method"                          "exact" or "chaos"; for Save picture's text without it, the
//                                     method of its description or of its "Command" (--method);
//                                     a file that names none was drawn by the chaos game, as every
//                                     file written before the exact method
//   "Description"                     for a file without "b", quindel-render's and Render
//                                     picture's (render_description.h): "attractor of b = RE,IM,
//                                     view XMIN,XMAX,YMIN,YMAX, [N points,] [method M,] style S",
//                                     where the halves style is the colour mode on and the plain
//                                     and density styles are the colour mode off (the window
//                                     draws no density: it shows the same set plain)
// Parts of the description that it does not know are passed over.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/plane_view.h"
#include "render/png_writer.h"
#include "render/render_options.h"

// A picture the window can show: b inside the unit disc, a Julia view the pane can draw (as the
// file gives it when the pane shows it with square pixels to within one pixel across the pane,
// as for a picture of a pane of the same aspect; otherwise widened about its centre to the
// pane's aspect, each axis keeping its direction), the colour mode and the method.
struct TOpenedPicture {
  double BRe = 0;
  double BIm = 0;
  TPlaneView JuliaView{};
  bool ColorMode = true;
  TAttractorMethod Method = TAttractorMethod::Chaos;
  friend bool operator==(const TOpenedPicture&, const TOpenedPicture&) = default;
};

// The picture, or why it cannot be shown (Error; then Picture is left as it was).
struct TOpenedPictureRead {
  std::string Error;
  TOpenedPicture Picture;
  bool Ok() const { return Error.empty(); }
};

// The keywords the picture is read from.
std::span<const std::string_view> OpenedPictureKeys();

// The picture that the texts describe, for a Julia pane of `pane`. The error is a clause about
// the file: "its b 1.5,0 is outside the unit disc: |b| must be below 1", ...
TOpenedPictureRead ReadOpenedPicture(const std::vector<TPngText>& texts, TPaneSize pane);

// The same from the file at `path` (the text of its PNG chunks, ReadPngTextFile). The error is
// one line that names the file: "cannot open 'PATH': it is not a PNG file".
TOpenedPictureRead OpenPictureFile(const std::string& path, TPaneSize pane);

#pragma once

// The text that Save picture writes into the PNG beside the Julia pane's pixels: what the
// picture shows, and the quindel-render command line that draws it larger.

#include <string>
#include <string_view>
#include <vector>

#include "engine/plane_view.h"

// What the saved picture shows.
struct TPictureFacts {
  double BRe = 0;
  double BIm = 0;
  TPlaneView JuliaView{};
  // The Julia pane's size in pixels.
  int Width = 0;
  int Height = 0;
  bool ColorMode = true;
  // The name the picture is saved under, a path or not.
  std::string SavedName;
};

// The command draws the picture this many times wider and higher than the pane.
constexpr int LargerPictureScale = 4;

// One PNG text entry. Keys are PNG keywords (printable Latin-1, 1 to 79 characters); values
// are UTF-8, and may hold more than Latin-1 only in "Command" (through the file name), which
// then needs an iTXt chunk rather than tEXt.
struct TPictureText {
  std::string Key;
  std::string Value;
  friend bool operator==(const TPictureText&, const TPictureText&) = default;
};

// The larger picture's file name: the saved name's last part, ".png" taken off its end if
// there, with "-large.png" after it ("/home/u/a.png" gives "a-large.png"), so that the
// command writes beside wherever it is run, and names no folder of the one who saved it.
std::string LargerPictureName(std::string_view savedName);

// The entries, in this order:
//   "Software"     "quindel"
//   "Description"  "attractor of b = RE,IM, view XMIN,XMAX,YMIN,YMAX, colour mode on|off"
//   "b"            "RE,IM"
//   "Julia view"   "XMIN,XMAX,YMIN,YMAX" (as shown: reversed when the view is)
//   "Colour mode"  "on" or "off"
//   "Command"      the quindel-render command line for the same picture LargerPictureScale
//                  times larger, in the halves style in colour mode and plain without it,
//                  with quindel-render's default points per pixel, to LargerPictureName
std::vector<TPictureText> PictureText(const TPictureFacts& facts);

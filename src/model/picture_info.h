#pragma once

// The names and the text of the pictures saved and rendered from the Julia pane: the names the
// file dialogs offer, and the text that Save picture writes into the PNG beside the pane's
// pixels, what the picture shows and the quindel-render command line that draws it larger.

#include <string>
#include <string_view>
#include <vector>

#include "model/picture_request.h"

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

// The name Save picture offers: "quindel-B.png", with b as BName writes it within the
// picture's BTolerance.
std::string SavedPictureName(const TPictureRequest& picture);
// The name Render picture offers: "quindel-B-WxH.png", with the picture's size.
std::string RenderedPictureName(const TPictureRequest& picture);
// b as a file name's part, each part within `tolerance` (NumberText): "0.5+0.5i", "-0.3-0.6i";
// quindel-render reads it back as b.
std::string BName(double bRe, double bIm, double tolerance = 0);

// The entries for the pane's picture saved under `savedName`, `picture` being the larger
// picture of the pane (TExplorer::JuliaPicture), in this order:
//   "Software"     "quindel"
// with b and the view written within the picture's tolerances:
//   "Description"  "attractor of b = RE,IM, view XMIN,XMAX,YMIN,YMAX, colour mode on|off"
//   "b"            "RE,IM"
//   "Julia view"   "XMIN,XMAX,YMIN,YMAX" (as shown: reversed when the view is)
//   "Colour mode"  "on" for the halves style, the colour mode's, "off" otherwise
//   "Command"      the quindel-render command line for `picture`, to LargerPictureName, which
//                  names its method (the pane's: exact when it shows the exact picture)
std::vector<TPictureText> PictureText(const TPictureRequest& picture, std::string_view savedName);

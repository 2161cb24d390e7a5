#pragma once

// Save picture: the Julia pane as the screen shows it, written to a PNG file with the text that
// says what it shows, by quindel-render's PNG writer under a temporary name that is renamed
// once the file is complete, so that no partial file is ever left under the chosen name.

#include <string>
#include <vector>

#include "model/picture_info.h"
#include "model/simple_dib.h"
#include "platform/geometry.h"
#include "render/rgb_image.h"

// The pixels of `pane` (image pixels, rows from the top) in their colours: each palette index
// through the image's palette, as the window copies them to the screen.
TRgbImage PanePicture(const SimpleDIB& image, const TRect& pane);

// Writes `picture` with `texts` as its text chunks to the file `path`. Empty on success;
// otherwise the one-line reason, which names the file. Nothing is left under `path` on failure
// (a file that was there stays as it was).
std::string SavePicture(const TRgbImage& picture, const std::vector<TPictureText>& texts,
                        const std::string& path);

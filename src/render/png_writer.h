#pragma once

// Writes a picture as an 8-bit RGB PNG through libpng.

#include <cstdio>
#include <string>
#include <vector>

#include "render/rgb_image.h"

enum class TPngResult { Written, Failed, Stopped };

// Writes `image` to `file`, with `description` as its text. Between rows it gives up when a
// stop has been asked for. On failure `error` holds libpng's message.
TPngResult WritePng(std::FILE* file, const TRgbImage& image, const std::string& description,
                    std::string& error);

// One text chunk: a PNG keyword (printable Latin-1, 1 to 79 characters) and its value in
// UTF-8, written as tEXt when the value is ASCII and as iTXt otherwise.
struct TPngText {
  std::string Key;
  std::string Value;
};

// The same with the given text chunks, in their order, in place of the two above.
TPngResult WritePng(std::FILE* file, const TRgbImage& image, const std::vector<TPngText>& texts,
                    std::string& error);

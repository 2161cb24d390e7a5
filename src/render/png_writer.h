#pragma once

// Writes a picture as an 8-bit RGB PNG through libpng.

#include <cstdio>
#include <string>

#include "render/rgb_image.h"

enum class TPngResult { Written, Failed, Stopped };

// Writes `image` to `file`, with `description` as its text. Between rows it gives up when a
// stop has been asked for. On failure `error` holds libpng's message.
TPngResult WritePng(std::FILE* file, const TRgbImage& image, const std::string& description,
                    std::string& error);

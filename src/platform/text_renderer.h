#pragma once

// Text drawing for 32-bit targets, done by the Qt side.

#include <cstdint>

#include "dc.h"

void RenderText(const TPixelTarget& target, const TRegion& clip, const TRect& rect,
                const char* text, int length, uint32_t textPixel);

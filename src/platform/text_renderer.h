#pragma once

// The hook through which text reaches the drawing floor: the floor has no fonts of its own, so
// a DC's DrawText hands the work to the renderer that the backend installs at startup.

#include <cstdint>
#include <string_view>

#include "geometry.h"
#include "pixel_target.h"
#include "region.h"

class TTextRenderer {
 public:
  virtual ~TTextRenderer() = default;
  // Draws text left-aligned at the top of rect in textPixel on the white background,
  // clipped to rect and to clip; only 32-bit targets are asked.
  virtual void RenderText(const TPixelTarget& target, const TRegion& clip, const TRect& rect,
                          std::string_view text, uint32_t textPixel) = 0;
};

// The renderer DrawText uses, not owned; null (the default) draws no text. The backend
// installs its renderer before the first window exists and removes it when it shuts down.
void SetTextRenderer(TTextRenderer* renderer);
TTextRenderer* GetTextRenderer();

#pragma once

// The floor's text hook done with Qt's text drawing, in the application's font.

#include "platform/text_renderer.h"

class TQtTextRenderer : public TTextRenderer {
 public:
  void RenderText(const TPixelTarget& target, const TRegion& clip, const TRect& rect,
                  std::string_view text, uint32_t textPixel) override;
};

/*
 * Holds one program-wide renderer pointer; installing another replaces it without deleting the
 * old.
 */
#include "text_renderer.h"

namespace {

TTextRenderer* InstalledRenderer = nullptr;

}  // namespace

void SetTextRenderer(TTextRenderer* renderer) {
  InstalledRenderer = renderer;
}

TTextRenderer* GetTextRenderer() {
  return InstalledRenderer;
}

/*
 * Forwards the text unchanged to the backend linked into the program.
 */
#include "clipboard.h"

#include "backend.h"

void SetClipboardText(const std::string& text) {
  Backend().SetClipboardText(text);
}

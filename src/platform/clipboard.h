#pragma once

// The system clipboard, as the program writes to it.

#include <string>

// The clipboard holds `text` (UTF-8) until another program or another call replaces it.
void SetClipboardText(const std::string& text);

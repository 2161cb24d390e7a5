#pragma once

// One item of a popup menu: the command it sends and its text.

#include <string>

struct TPopupMenuItem {
  unsigned Id = 0;
  std::string Text;
};

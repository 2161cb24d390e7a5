#pragma once

// A popup menu shown modally at a screen point; the chosen item's id reaches the owner as a
// command after the handler that showed the menu has returned.

#include <string>
#include <vector>

#include "geometry.h"

class TWindow;

class TPopupMenu {
 public:
  void AppendMenu(unsigned id, const char* text);
  // Returns once the user has chosen or dismissed; flags 0: top-left corner at the point.
  void TrackPopupMenu(unsigned flags, TPoint screenPoint, TWindow& owner);

 private:
  struct TItem {
    unsigned Id;
    std::string Text;
  };
  std::vector<TItem> Items;
};

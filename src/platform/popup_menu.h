#pragma once

// A popup menu shown modally at a screen point; the chosen item's id reaches the owner as a
// command after the handler that showed the menu has returned.

#include <vector>

#include "geometry.h"
#include "popup_menu_item.h"

class TWindow;

class TPopupMenu {
 public:
  void AppendMenu(unsigned id, const char* text);
  // Shows the menu with its top-left corner at the screen point; returns once the user has
  // chosen or dismissed.
  void TrackPopupMenu(TPoint screenPoint, TWindow& owner);

 private:
  std::vector<TPopupMenuItem> Items;
};

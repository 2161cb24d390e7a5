#include "popup_menu.h"

#include "backend.h"
#include "window.h"

void TPopupMenu::AppendMenu(unsigned id, const char* text) {
  Items.push_back(TPopupMenuItem{id, text ? text : ""});
}

void TPopupMenu::TrackPopupMenu(TPoint screenPoint, TWindow& owner) {
  const std::optional<unsigned> chosen =
      Backend().TrackPopupMenu(Items, screenPoint, owner.GetPeer());
  // The command arrives as a message would: after the handler that opened the menu returns.
  if (chosen) owner.PostCommand(*chosen);
}

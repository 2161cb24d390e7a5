#include "platform/popup_menu.h"

#include <QAction>
#include <QMenu>

#include "platform/window.h"
#include "widget_peer.h"

void TPopupMenu::AppendMenu(unsigned id, const char* text) {
  Items.push_back(TItem{id, text ? text : ""});
}

void TPopupMenu::TrackPopupMenu(TPoint screenPoint, TWindow& owner) {
  QMenu menu(PeerWidget(owner.GetPeer()));
  for (const TItem& item : Items) menu.addAction(QString::fromUtf8(item.Text))->setData(item.Id);
  QAction* chosen = menu.exec(QPoint(screenPoint.x, screenPoint.y));
  // The command arrives as a message would: after the handler that opened the menu returns.
  if (chosen) owner.PostCommand(chosen->data().toUInt());
}

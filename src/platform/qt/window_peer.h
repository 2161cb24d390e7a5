#pragma once

// The Qt side of a TWindow: the widget that stands for its handle. Deleting the peer
// deletes the widget, unless Qt has already deleted it with its parent.

#include <QPointer>
#include <QWidget>

class TWindowPeer {
 public:
  explicit TWindowPeer(QWidget* widget) : Widget(widget) {}
  virtual ~TWindowPeer() { delete Widget.data(); }
  TWindowPeer(const TWindowPeer&) = delete;
  TWindowPeer& operator=(const TWindowPeer&) = delete;

  QWidget* GetWidget() const { return Widget.data(); }
  // Where the widgets of child windows go.
  virtual QWidget* GetClientArea() const { return Widget.data(); }

 private:
  QPointer<QWidget> Widget;
};

// The widget of the window with the given peer, or null.
inline QWidget* PeerWidget(const TWindowPeer* peer) {
  return peer ? peer->GetWidget() : nullptr;
}

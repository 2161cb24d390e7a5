#pragma once

// The Qt side of a TWindow: the widget that stands for its handle. Deleting the peer deletes
// the widget, unless Qt has already deleted it with its parent.

#include <QPointer>
#include <QWidget>

#include "platform/window_peer.h"

class TWidgetPeer : public TWindowPeer {
 public:
  explicit TWidgetPeer(QWidget* widget) : Widget(widget) {}
  ~TWidgetPeer() override { delete Widget.data(); }

  QWidget* GetWidget() const { return Widget.data(); }

  TRect GetClientRect() const override;
  TPoint ClientToScreen(TPoint p) const override;
  void SetCaption(const std::string& title) override;
  void SetCapture() override;
  void ReleaseCapture() override;
  void ShowSurface(const TRect& rect) override;
  bool IsIconic() const override;
  void Post(std::function<void()> task) override;

 private:
  QPointer<QWidget> Widget;
};

// The widget of the window with the given peer, or null. Every peer of this backend is a
// widget peer.
inline QWidget* PeerWidget(const TWindowPeer* peer) {
  return peer ? static_cast<const TWidgetPeer*>(peer)->GetWidget() : nullptr;
}

#pragma once

// The Qt side of a window's peer: the widget that stands for its handle. Deleting the peer
// deletes the widget, unless Qt has already deleted it with its parent. Every kind of peer
// (window, frame, dialog, control) is a widget peer.

#include <QPointer>
#include <QWidget>

#include "platform/control_peer.h"
#include "platform/dialog_peer.h"
#include "platform/frame_peer.h"
#include "platform/window_peer.h"

// What every peer of this backend has: its widget.
class TQtPeer {
 public:
  virtual ~TQtPeer() = default;
  virtual QWidget* GetWidget() const = 0;
};

// The calls every window answers, on a widget, for each kind of peer.
template <class TKind>
class TWidgetPeerOf : public TKind, public TQtPeer {
 public:
  explicit TWidgetPeerOf(QWidget* widget) : Widget(widget) {}
  ~TWidgetPeerOf() override { delete Widget.data(); }

  QWidget* GetWidget() const override { return Widget.data(); }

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

extern template class TWidgetPeerOf<TWindowPeer>;
extern template class TWidgetPeerOf<TFramePeer>;
extern template class TWidgetPeerOf<TDialogPeer>;
extern template class TWidgetPeerOf<TControlPeer>;

using TWidgetPeer = TWidgetPeerOf<TWindowPeer>;

// The widget of the window with the given peer, or null.
inline QWidget* PeerWidget(const TWindowPeer* peer) {
  const auto* qtPeer = dynamic_cast<const TQtPeer*>(peer);
  return qtPeer ? qtPeer->GetWidget() : nullptr;
}

#pragma once

// The Qt side of a TFrameWindow: a main window with the menu bar and the icon, the client's
// widget in its middle.

#include "platform/resources.h"
#include "resource_loader.h"
#include "widget_peer.h"

class TFrameWidget;
class TFrameWindow;

class TQtFramePeer : public TWidgetPeerOf<TFramePeer> {
 public:
  TQtFramePeer(TFrameWindow& frame, const TResourceSet& resources);

  void SetClient(TWindowPeer& client) override;
  void Show(bool maximized) override;
  void CheckMenuItem(unsigned id, bool checked) override;
  void EnableMenuItem(unsigned id, bool enabled) override;

 private:
  TFrameWidget* Frame() const;

  TMenuActions Actions;  // the menu bar's command items
};

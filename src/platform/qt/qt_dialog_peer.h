#pragma once

// The Qt side of a TDialog: the dialog widget built from the template, run modally.

#include "widget_peer.h"

class TDialogWidget;

class TQtDialogPeer : public TWidgetPeerOf<TDialogPeer> {
 public:
  explicit TQtDialogPeer(TDialogWidget* dialog);

  int RunModal() override;
  void End(int result) override;
  bool SetItemText(int id, const std::string& text) override;
  bool GetItemText(int id, std::string& text) const override;

 private:
  TDialogWidget* Dialog() const;
};

#include "qt_frame_peer.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>

#include "frame_widget.h"
#include "platform/frame_window.h"
#include "resource_loader.h"
#include "virtual_key_map.h"

namespace {

TFrameWidget* MakeFrame(TFrameWindow& frame, const TResourceSet& resources) {
  auto* widget = new TFrameWidget(frame);
  widget->setWindowTitle(QString::fromUtf8(frame.GetCaption()));
  QIcon icon = LoadIcon(resources, frame.GetIconName());
  if (!icon.isNull()) widget->setWindowIcon(icon);
  return widget;
}

// The accelerator table's keys as shortcuts of the frame's window: they work wherever the
// keyboard focus is inside the frame, and not while a menu, a popup or a modal dialog (other
// windows, which hold the keyboard) is open.
void InstallAccelerators(TFrameWidget& widget, TFrameWindow& frame) {
  const TAcceleratorTemplate* table = frame.GetAccelerators();
  if (!table) return;
  for (const TAcceleratorEntry& entry : table->Entries) {
    const QKeySequence keys = AcceleratorSequence(entry.Key, entry.Modifiers);
    if (keys.isEmpty()) continue;
    auto* shortcut = new QShortcut(keys, &widget);
    shortcut->setContext(Qt::WindowShortcut);
    const unsigned key = entry.Key, modifiers = entry.Modifiers;
    QObject::connect(shortcut, &QShortcut::activated,
                     [&frame, key, modifiers] { frame.Accelerate(key, modifiers); });
  }
}

}  // namespace

TQtFramePeer::TQtFramePeer(TFrameWindow& frame, const TResourceSet& resources)
    : TWidgetPeerOf<TFramePeer>(MakeFrame(frame, resources)) {
  if (!frame.GetMenuName().empty())
    Actions = BuildMenuBar(*Frame()->menuBar(), resources, frame.GetMenuName(),
                           [&frame](unsigned id) { frame.RouteCommand(id); });
  InstallAccelerators(*Frame(), frame);
}

void TQtFramePeer::CheckMenuItem(unsigned id, bool checked) {
  const auto [first, last] = Actions.equal_range(id);
  for (auto it = first; it != last; ++it) {
    if (!it->second) continue;
    it->second->setCheckable(true);
    it->second->setChecked(checked);
  }
}

void TQtFramePeer::EnableMenuItem(unsigned id, bool enabled) {
  const auto [first, last] = Actions.equal_range(id);
  for (auto it = first; it != last; ++it)
    if (it->second) it->second->setEnabled(enabled);
}

TFrameWidget* TQtFramePeer::Frame() const {
  return static_cast<TFrameWidget*>(GetWidget());
}

void TQtFramePeer::SetClient(TWindowPeer& client) {
  // The client's widget becomes the central widget, which Qt keeps filling the client area.
  if (QWidget* widget = PeerWidget(&client); widget && Frame()) Frame()->setCentralWidget(widget);
}

void TQtFramePeer::Show(bool maximized) {
  TFrameWidget* frame = Frame();
  if (!frame) return;
  if (maximized) {
    // Some window managers ignore the maximised state of a window that maps at its default
    // size: start at the whole work area as well.
    if (QScreen* screen = QGuiApplication::primaryScreen())
      frame->setGeometry(screen->availableGeometry());
    frame->showMaximized();
  } else {
    frame->show();
  }
}

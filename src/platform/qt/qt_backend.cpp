/*
 * Turns the calls of the neutral backend interface into Qt widgets, modal choosers and clipboard
 * calls. Where a parent or owner peer is passed in, PeerWidget takes the Qt widget out of it, and
 * the new widget is created beneath that one. Dialogs and file choosers attach to the parent's
 * top-level window, while windows and popup menus attach to the parent widget itself. A dialog's
 * peer has to exist before its control peers, since those only wrap widgets that the dialog has
 * already built. Text enters as UTF-8, and paths leave in Qt's file name encoding.
 */
#include "qt_backend.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>

#include "dialog_widget.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/window.h"
#include "presenter.h"
#include "qt_control_peer.h"
#include "qt_dialog_peer.h"
#include "qt_frame_peer.h"
#include "qt_progress_peer.h"
#include "widget_peer.h"

TBackend& Backend() {
  // Built on the first call, so code that runs during static initialisation elsewhere can already
  // use it.
  static TQtBackend backend;
  return backend;
}

std::unique_ptr<TAppPeer> TQtBackend::CreateAppPeer(TCommandLine& commandLine) {
  // The leading :: selects the free function; without it the name would find this method, which
  // would call itself without end.
  return ::CreateAppPeer(commandLine);
}

std::unique_ptr<TWindowPeer> TQtBackend::CreateWindowPeer(TWindow& window, TWindowPeer* parent) {
  auto* presenter = new TPresenter(window, PeerWidget(parent));
  if (!window.GetCaption().empty())
    presenter->setWindowTitle(QString::fromUtf8(window.GetCaption()));
  return std::make_unique<TWidgetPeer>(presenter);
}

std::unique_ptr<TFramePeer> TQtBackend::CreateFramePeer(TFrameWindow& frame,
                                                        const TResourceSet& resources) {
  // The menu and shortcut handlers set up by the peer hold a reference to the frame, so the frame
  // must outlive the widget.
  return std::make_unique<TQtFramePeer>(frame, resources);
}

std::unique_ptr<TDialogPeer> TQtBackend::CreateDialogPeer(TDialog& dialog,
                                                          const TDialogTemplate& dialogTemplate,
                                                          TWindowPeer* owner) {
  // The owner is the parent's top-level window.
  QWidget* parentWidget = PeerWidget(owner);
  return std::make_unique<TQtDialogPeer>(
      new TDialogWidget(dialog, dialogTemplate, QString::fromUtf8(dialog.GetTemplateName()),
                        parentWidget ? parentWidget->window() : nullptr));
}

std::unique_ptr<TControlPeer> TQtBackend::CreateControlPeer(TWindowPeer& dialog, int id) {
  // The cast gives null for a widget that is not a TDialogWidget, so a wrong peer and an unknown
  // id both end in a null result. Where ids repeat in the template, the first control is the one
  // wrapped.
  auto* dialogWidget = qobject_cast<TDialogWidget*>(PeerWidget(&dialog));
  QWidget* control = dialogWidget ? dialogWidget->Control(id) : nullptr;
  if (!control) return nullptr;
  return std::make_unique<TQtControlPeer>(control);
}

std::optional<unsigned> TQtBackend::TrackPopupMenu(const std::vector<TPopupMenuItem>& items,
                                                   TPoint screenPoint, TWindowPeer* owner) {
  QMenu menu(PeerWidget(owner));
  for (const TPopupMenuItem& item : items)
    menu.addAction(QString::fromUtf8(item.Text))->setData(item.Id);
  QAction* chosen = menu.exec(QPoint(screenPoint.x, screenPoint.y));
  // A dismissed menu gives no action; the empty optional keeps that apart from an item whose id is
  // 0.
  if (!chosen) return std::nullopt;
  return chosen->data().toUInt();
}

std::optional<std::string> TQtBackend::GetSaveFileName(TWindowPeer* owner,
                                                       const TSaveFileRequest& request) {
  QWidget* parent = PeerWidget(owner);
  // Qt's own dialog rather than the desktop's: the same on every desktop, and its widgets are
  // the application's, which the end-to-end tests answer through the X server.
  const QString path = QFileDialog::getSaveFileName(
      parent ? parent->window() : nullptr, QString::fromUtf8(request.Title),
      QDir(QString::fromUtf8(request.Folder)).filePath(QString::fromUtf8(request.FileName)),
      QString::fromUtf8(request.Filter), nullptr, QFileDialog::DontUseNativeDialog);
  // Qt reports a cancelled dialog as an empty path.
  if (path.isEmpty()) return std::nullopt;
  // File functions take the bytes of the local file name encoding, which encodeName produces.
  return QFile::encodeName(path).toStdString();
}

std::optional<std::string> TQtBackend::GetOpenFileName(TWindowPeer* owner,
                                                       const TOpenFileRequest& request) {
  QWidget* parent = PeerWidget(owner);
  // Qt's own dialog, as for saving.
  const QString path = QFileDialog::getOpenFileName(
      parent ? parent->window() : nullptr, QString::fromUtf8(request.Title),
      QString::fromUtf8(request.Folder), QString::fromUtf8(request.Filter), nullptr,
      QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return std::nullopt;
  return QFile::encodeName(path).toStdString();
}

std::string TQtBackend::PicturesFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  // A configured pictures folder may not exist on disk; isDir is then false and the home folder is
  // used instead.
  const QString folder =
      !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
  return QFile::encodeName(folder).toStdString();
}

std::unique_ptr<TProgressPeer> TQtBackend::CreateProgressPeer(TWindowPeer* owner,
                                                              const std::string& title,
                                                              const std::string& text) {
  QWidget* parent = PeerWidget(owner);
  // The dialog shows itself in its constructor and is not modal, so this returns at once with it
  // on screen. The peer's destructor deletes it, so the caller keeps the peer for as long as the
  // dialog is to stay.
  return std::make_unique<TQtProgressPeer>(new TProgressDialog(
      parent ? parent->window() : nullptr, QString::fromUtf8(title), QString::fromUtf8(text)));
}

void TQtBackend::SetClipboardText(const std::string& text) {
  // On X11 the clipboard is served by its owner, this process: other programs can paste the
  // text for as long as the program runs.
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    clipboard->setText(QString::fromUtf8(text));
}

void TQtBackend::Beep() {
  QApplication::beep();
}

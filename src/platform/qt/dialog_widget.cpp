#include "dialog_widget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

#include "platform/constants.h"
#include "platform/dialog.h"
#include "platform/window_styles.h"

namespace {

const char* const ControlIdProperty = "controlId";
// Used where the template's face is not installed ("MS Sans Serif" on Linux).
const char* const SubstituteFace = "Liberation Sans";

bool HasFamily(const QString& face) {
  return QFontDatabase::families().contains(face, Qt::CaseInsensitive);
}

QScreen* ScreenOf(QWidget* widget) {
  QScreen* screen = widget ? widget->screen() : nullptr;
  return screen ? screen : QGuiApplication::primaryScreen();
}

// The average character width as the dialog manager measures it: the width of the 52 Latin
// letters over 52, rounded; the height is the font's ascent plus descent.
TDialogUnits MeasureUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  return TDialogUnits{(letters / 26 + 1) / 2, metrics.height()};
}

Qt::Alignment ButtonTextAlignment(uint32_t style) {
  switch (style & BS_CENTER) {
    case BS_LEFT:
      return Qt::AlignLeft;
    case BS_RIGHT:
      return Qt::AlignRight;
    case BS_CENTER:
      return Qt::AlignHCenter;
    default:
      return Qt::AlignLeft;
  }
}

Qt::Alignment EditAlignment(uint32_t style) {
  switch (style & ES_ALIGNMASK) {
    case ES_CENTER:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case ES_RIGHT:
      return Qt::AlignRight | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// A check box answers a click anywhere in its rectangle, as the system's does; Qt's answers
// only on its indicator and text.
class TCheckBoxWidget : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

Qt::WindowFlags DialogWindowFlags(uint32_t style) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
  if ((style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
  if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  if (style & DS_CONTEXTHELP) flags |= Qt::WindowContextHelpButtonHint;
  return flags;
}

}  // namespace

TDialogWidget::TDialogWidget(TDialog& owner, const TDialogTemplate& dialogTemplate,
                             const QString& name, QWidget* parent)
    : QDialog(parent, DialogWindowFlags(dialogTemplate.Style)), Owner(owner), DefaultId(IDOK) {
  setObjectName(name);
  setWindowTitle(QString::fromUtf8(dialogTemplate.Caption));
  // Qt shows the program's name in place of an empty title.
  if (dialogTemplate.Caption.empty()) setWindowTitle(QStringLiteral(" "));
  setFont(DialogFont(dialogTemplate, parent));
  DialogUnits = MeasureUnits(font());

  // The template's size is the client area's; without a thick frame it cannot be resized.
  const TRect client = DialogUnits.ToPixels(dialogTemplate.X, dialogTemplate.Y,
                                            dialogTemplate.Width, dialogTemplate.Height);
  if (dialogTemplate.Style & WS_THICKFRAME)
    resize(client.Width(), client.Height());
  else
    setFixedSize(client.Width(), client.Height());
  if (dialogTemplate.Style & DS_CENTER) {
    // Centres the whole window, frame included, on the work area of the owner's screen; the
    // frame's size is taken from the owner's, as the window manager adds it only when shown.
    const QRect area = ScreenOf(parent)->availableGeometry();
    QMargins frame;
    if (QWidget* top = parent ? parent->window() : nullptr; top && top->isVisible()) {
      const QRect outer = top->frameGeometry(), inner = top->geometry();
      frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    const int outerWidth = client.Width() + frame.left() + frame.right();
    const int outerHeight = client.Height() + frame.top() + frame.bottom();
    setGeometry(area.x() + (area.width() - outerWidth) / 2 + frame.left(),
                area.y() + (area.height() - outerHeight) / 2 + frame.top(), client.Width(),
                client.Height());
  } else if (parent) {
    const QPoint origin = parent->window()->mapToGlobal(QPoint(0, 0));
    setGeometry(origin.x() + client.left, origin.y() + client.top, client.Width(), client.Height());
  }

  // Widgets made later lie above those made earlier, and Qt's tab order is the order of
  // creation: both follow the template.
  for (const TDialogItemTemplate& item : dialogTemplate.Items) {
    QWidget* control = MakeControl(item);
    const TRect r = DialogUnits.ToPixels(item.X, item.Y, item.Width, item.Height);
    control->setGeometry(r.left, r.top, r.Width(), r.Height());
    control->setProperty(ControlIdProperty, item.Id);
    control->setObjectName(QStringLiteral("control%1").arg(item.Id));
    if (item.Style & WS_DISABLED) control->setEnabled(false);
    if (!(item.Style & WS_VISIBLE)) control->hide();
  }
}

QFont TDialogWidget::DialogFont(const TDialogTemplate& dialogTemplate, QWidget* parent) {
  QFont font;  // the application's font when the template names none
  if (!(dialogTemplate.Style & DS_SETFONT)) return font;
  QString face = QString::fromUtf8(dialogTemplate.FaceName);
  if (!HasFamily(face)) face = SubstituteFace;
  if (HasFamily(face)) {
    font = QFont(face);
  } else {
    font = QFont(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
  }
  // Points to pixels as the system does: rounded at the screen's logical resolution.
  const int dpi = qRound(ScreenOf(parent)->logicalDotsPerInchY());
  font.setPixelSize(std::max(1, TDialogUnits::MulDiv(dialogTemplate.PointSize, dpi, 72)));
  return font;
}

QWidget* TDialogWidget::MakeControl(const TDialogItemTemplate& item) {
  if (item.Style & WS_GROUP) GroupEnded = true;
  switch (item.Class) {
    case TControlClass::Button:
      return MakeButton(item);
    case TControlClass::Edit:
      return MakeEdit(item);
    case TControlClass::Static:
      break;
  }
  return MakeStatic(item);
}

QWidget* TDialogWidget::MakeButton(const TDialogItemTemplate& item) {
  const QString text = QString::fromUtf8(item.Text);
  const Qt::FocusPolicy focus = item.Style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus;
  switch (item.Style & BS_TYPEMASK) {
    case BS_GROUPBOX: {
      auto* box = new QGroupBox(text, this);
      box->setAlignment(ButtonTextAlignment(item.Style));
      box->setFocusPolicy(Qt::NoFocus);
      return box;
    }
    case BS_AUTOCHECKBOX: {
      auto* box = new TCheckBoxWidget(text, this);
      box->setFocusPolicy(focus);
      return box;
    }
    case BS_AUTORADIOBUTTON: {
      // Qt's radio buttons are exclusive among their siblings; the system's, among those from
      // one control with WS_GROUP to the next: each such run is a button group of its own.
      auto* button = new QRadioButton(text, this);
      button->setFocusPolicy(focus);
      if (GroupEnded || !RadioGroup) {
        RadioGroup = new QButtonGroup(this);
        GroupEnded = false;
      }
      RadioGroup->addButton(button);
      return button;
    }
    default:  // push buttons; the program's templates use no other kind
      break;
  }
  auto* button = new QPushButton(text, this);
  // Enter belongs to the dialog, not to the focused button (see keyPressEvent).
  button->setAutoDefault(false);
  button->setFocusPolicy(focus);
  if ((item.Style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) DefaultId = item.Id;
  const int id = item.Id;
  connect(button, &QPushButton::clicked, this, [this, id] { Command(id); });
  return button;
}

QWidget* TDialogWidget::MakeEdit(const TDialogItemTemplate& item) {
  auto* edit = new QLineEdit(QString::fromUtf8(item.Text), this);
  edit->setFrame(item.Style & WS_BORDER);
  edit->setAlignment(EditAlignment(item.Style));
  edit->setReadOnly(item.Style & ES_READONLY);
  edit->setFocusPolicy(item.Style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
  return edit;
}

QWidget* TDialogWidget::MakeStatic(const TDialogItemTemplate& item) {
  auto* label = new QLabel(QString::fromUtf8(item.Text), this);
  label->setTextFormat(Qt::PlainText);
  const uint32_t type = item.Style & SS_TYPEMASK;
  Qt::Alignment align = Qt::AlignLeft;
  if (type == SS_CENTER) align = Qt::AlignHCenter;
  if (type == SS_RIGHT) align = Qt::AlignRight;
  label->setAlignment(align | Qt::AlignTop);
  // Left, centred and right texts break between words; SS_LEFTNOWORDWRAP does not.
  label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}

QWidget* TDialogWidget::Control(int id) const {
  for (QObject* child : children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || widget->isWindow()) continue;
    const QVariant controlId = widget->property(ControlIdProperty);
    if (controlId.isValid() && controlId.toInt() == id) return widget;
  }
  return nullptr;
}

void TDialogWidget::FocusFirstControl() {
  for (QObject* child : children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || widget->isWindow() || widget->isHidden() || !widget->isEnabled() ||
        widget->focusPolicy() != Qt::StrongFocus)
      continue;
    widget->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
    return;
  }
}

void TDialogWidget::Command(int id) {
  Owner.Command(id);
}

void TDialogWidget::reject() {
  Owner.Command(IDCANCEL);
}

void TDialogWidget::keyPressEvent(QKeyEvent* event) {
  // As the dialog manager does: Enter is the command of the focused push button, or else of
  // the default button (IDOK when the template marks none); Esc is IDCANCEL.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
        Command(button->property(ControlIdProperty).toInt());
      else
        Command(DefaultId);
      event->accept();
      return;
    case Qt::Key_Escape:
      Command(IDCANCEL);
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

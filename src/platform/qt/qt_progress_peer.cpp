#include "qt_progress_peer.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// How often the dialog wakes the loop, which waits for input while the picture rests, so that
// the idle call looks at the work.
constexpr int WakeMilliseconds = 100;

}  // namespace

TProgressDialog::TProgressDialog(QWidget* owner, const QString& title, const QString& text)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Bar(new QProgressBar(this)),
      TimeLeft(new QLabel(this)) {
  setObjectName(QStringLiteral("progress"));
  setWindowTitle(title);
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(text, this);
  label->setTextFormat(Qt::PlainText);
  layout->addWidget(label);
  Bar->setRange(0, 1000);
  Bar->setValue(0);
  Bar->setMinimumWidth(300);
  layout->addWidget(Bar);
  TimeLeft->setObjectName(QStringLiteral("time-left"));
  TimeLeft->setTextFormat(Qt::PlainText);
  TimeLeft->setAlignment(Qt::AlignRight);
  // The line keeps its height while it has no text yet: the window does not jump.
  TimeLeft->setMinimumHeight(TimeLeft->fontMetrics().height());
  layout->addWidget(TimeLeft);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  cancel->setAutoDefault(false);
  layout->addWidget(cancel, 0, Qt::AlignHCenter);
  connect(cancel, &QPushButton::clicked, this, [this] { CancelPressed = true; });
  // Each tick is an event: it ends the loop's wait for input, and the loop calls its idle call.
  Wake.setInterval(WakeMilliseconds);
  Wake.callOnTimeout([] {});
  Wake.start();
  show();
}

void TProgressDialog::SetProgress(int permille, const QString& timeLeft) {
  Bar->setValue(permille);
  if (TimeLeft->text() != timeLeft) TimeLeft->setText(timeLeft);
}

TQtProgressPeer::~TQtProgressPeer() {
  delete Dialog.data();
}

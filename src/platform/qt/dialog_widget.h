#pragma once

// The Qt side of a TDialog: a QDialog holding the controls of a dialog template, laid out in
// pixels from the template's dialog units. Each control carries its id in the property
// "controlId" and is named "control<id>"; the dialog is named after its template.

#include <QDialog>

#include "platform/dialog_units.h"
#include "platform/resources.h"

class QFont;
class TDialog;
class QButtonGroup;

class TDialogWidget : public QDialog {
  Q_OBJECT
 public:
  TDialogWidget(TDialog& owner, const TDialogTemplate& dialogTemplate, const QString& name,
                QWidget* parent);

  // The first control with the id, in template order; null if there is none.
  QWidget* Control(int id) const;
  const TDialogUnits& Units() const { return DialogUnits; }

  // Gives the focus to the first control with a tab stop, as the dialog manager does once
  // the dialog is set up; the text of an edit field is selected.
  void FocusFirstControl();
  // Ends the dialog with the result; Execute returns it.
  void End(int result) { done(result); }

 public slots:
  // The Esc key and the close box: IDCANCEL at once.
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  static QFont DialogFont(const TDialogTemplate& dialogTemplate, QWidget* parent);
  QWidget* MakeControl(const TDialogItemTemplate& item);
  QWidget* MakeButton(const TDialogItemTemplate& item);
  QWidget* MakeEdit(const TDialogItemTemplate& item);
  QWidget* MakeStatic(const TDialogItemTemplate& item);
  // The radio buttons' group being made: a control with WS_GROUP ends it, and the next radio
  // button starts a new one.
  QButtonGroup* RadioGroup = nullptr;
  bool GroupEnded = true;
  // A command from a push button or the keyboard, as the dialog manager sends it.
  void Command(int id);

  TDialog& Owner;
  TDialogUnits DialogUnits;
  int DefaultId;
};

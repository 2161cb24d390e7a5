// The parameter dialog through the real layer: opened by the Parameters command (or run
// directly), answered by the test through its Qt widgets, checked in the view's fields and
// image.

#include "dialog/param_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/qt/widget_peer.h"
#include "resources/resources.h"
#include "view/command_ids.h"
#include "view/win.h"
#include "view_fixture.h"

namespace {

// The five fields of the view that the dialog edits, and the colour mode.
struct TSettings {
  // SettingsOf, Defaults and the expected values below fill these members by position, so their
  // order is part of every such list: {400, 400, 500, 100, 77, true} is Iterations 77 in colour.
  int ParamWidth, ParamHeight, JuliaWidth, JuliaHeight, Iterations;
  bool ColorMode;
  // Compares all six members, so one EXPECT_EQ on a whole TSettings also shows that the fields a
  // test left alone kept their values.
  friend bool operator==(const TSettings&, const TSettings&) = default;
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// TSettings. Without it a failed comparison would show only raw bytes.
[[maybe_unused]] void PrintTo(const TSettings& s, std::ostream* os) {
  *os << "{" << s.ParamWidth << ", " << s.ParamHeight << ", " << s.JuliaWidth << ", "
      << s.JuliaHeight << ", " << s.Iterations << ", " << (s.ColorMode ? "colours" : "black")
      << "}";
}

// Copies member by member because the two structs differ in order: TParamValues has ColorMode
// before Iterations, as in TParamValues{400, 400, 500, 300, false, 123}, while TSettings has it
// last.
TSettings SettingsOf(const TWin& win) {
  const TParamValues v = win.Model().GetParameters();
  return {v.ParamWidth, v.ParamHeight, v.JuliaWidth, v.JuliaHeight, v.Iterations, v.ColorMode};
}

// What a view is expected to hold before any parameters are set. Tests compare against it to show
// that nothing was stored, so it must follow the view's own starting values.
constexpr TSettings Defaults{400, 400, 500, 400, 5000, true};

// Finds a field by its object name, "control110" for id 110. The result is null if no such child
// exists or if it is not a line edit. Callers dereference it unchecked, so a wrong id crashes the
// test instead of failing it.
QLineEdit* Edit(QDialog& dialog, int id) {
  return dialog.findChild<QLineEdit*>(QStringLiteral("control%1").arg(id));
}
QCheckBox* Colors(QDialog& dialog) {
  return dialog.findChild<QCheckBox*>("control103");
}

// A dialog that counts its CloseWindow calls.
class TSpyDialog : public TParamDialog {
 public:
  using TParamDialog::TParamDialog;
  // Records the call before passing it on, so an OK that the base class then refuses is counted
  // too. EnterWithAnInvalidFieldKeepsTheDialogOpen relies on this: it sees one IDOK although the
  // dialog stays open.
  void CloseWindow(int retValue) override {
    CloseCalls.push_back(retValue);
    TParamDialog::CloseWindow(retValue);
  }
  // The retValue of each call, in order. Empty means that the dialog ended by a way that does not
  // pass through CloseWindow.
  std::vector<int> CloseCalls;
};

class ParamDialogTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, which is why the tests can dereference
  // the model's image without checking it first.
  void SetUp() override {
    App.SetResources(ProgramResources());
    ASSERT_TRUE(Win.Create());
    ASSERT_TRUE(Win.Model().Image());
  }

  // Through the menu command, as the user opens it.
  TDialogRun Open(const std::function<void(QDialog&)>& answer) {
    // AnswerDialog queues the answer on a zero timer before it sends the command. Dispatch returns
    // only after the modal dialog has closed, so the answer runs inside the dialog's own event
    // loop. Result is 0 here whatever the user chose; tests that need the dialog's return value
    // call Execute on a TSpyDialog instead.
    return AnswerDialog(
        [this] {
          TEvent command;  // a command, as the menu sends it
          command.Id = CM_PARAMETERS;
          Win.Dispatch(command);
          return 0;
        },
        answer);
  }

  // A batch of b = 0 plots the points 0 and 1 into the Julia pane; a rebuild empties it.
  void PlotInJuliaPane() {
    // The count takes in every pixel that is not white, so this needs an empty pane and b still at
    // 0. It works in black mode too. A failing ASSERT leaves only this helper, and the calling
    // test goes on.
    Win.RunBatch();
    ASSERT_EQ(PlottedPixels(), 2);
  }
  // Call this before running another batch: with b = 0 the batch would plot the same two points
  // into a rebuilt, empty pane, and the count would be 2 again.
  bool PlottedPointKept() const { return PlottedPixels() == 2; }
  // The leading :: is needed. Inside the class the plain name finds this member, which takes no
  // argument, and hides the free function from the fixture header.
  int PlottedPixels() const { return ::PlottedPixels(Win); }

  // Declared before Win, so it is constructed first and destroyed last.
  TApplication App;  // holds the resources the dialog is built from
  TWin Win;
};

TEST_F(ParamDialogTest, OpensWithTheViewsValuesAndColoursChecked) {
  // This answer leaves the dialog open; AnswerDialog then clicks Cancel, so Open still returns.
  Open([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Parameters");
    EXPECT_EQ(Edit(dialog, 110)->text(), "400");
    EXPECT_EQ(Edit(dialog, 120)->text(), "400");
    EXPECT_EQ(Edit(dialog, 140)->text(), "500");
    EXPECT_EQ(Edit(dialog, 150)->text(), "400");
    EXPECT_EQ(Edit(dialog, 160)->text(), "5000");
    EXPECT_TRUE(Colors(dialog)->isChecked());
    for (int id : {110, 120, 140, 150, 160}) {
      // Nine characters keep any number typed here within a 32-bit int: 999999999 is below
      // 2147483647.
      EXPECT_EQ(Edit(dialog, id)->maxLength(), 9) << id;
      EXPECT_EQ(Edit(dialog, id)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight) << id;
    }
    // The first field has the focus, its text selected for typing over.
    EXPECT_EQ(dialog.focusWidget(), Edit(dialog, 110));
    EXPECT_EQ(Edit(dialog, 110)->selectedText(), "400");
  });
}

TEST_F(ParamDialogTest, ShowsTheCurrentColourMode) {
  // Height, colour mode and batch size differ from the defaults, so a dialog that showed fixed
  // values would fail. They are set before plotting, so the points go into the image that the
  // dialog then has to leave alone.
  Win.SetParameters(TParamValues{400, 400, 500, 300, false, 123});
  PlotInJuliaPane();
  const TDialogRun run = Open([](QDialog& dialog) {
    EXPECT_FALSE(Colors(dialog)->isChecked());
    EXPECT_EQ(Edit(dialog, 150)->text(), "300");
    EXPECT_EQ(Edit(dialog, 160)->text(), "123");
    ClickOk(dialog);
  });
  EXPECT_FALSE(run.LeftOpen);
  // OK without touching the box keeps black points and rebuilds nothing.
  EXPECT_FALSE(Win.Model().ColorMode());
  EXPECT_TRUE(PlottedPointKept());
}

TEST_F(ParamDialogTest, OwnedByTheViewsWindowAndModal) {
  // window() is the top-level widget that holds the view's peer, or the peer itself when it has no
  // parent.
  QWidget* viewWindow = PeerWidget(Win.GetPeer())->window();
  Open([viewWindow](QDialog& dialog) {
    EXPECT_EQ(dialog.parentWidget(), viewWindow);
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
  });
  // Open has returned, so the dialog has been cancelled and must no longer block the other
  // windows.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ParamDialogTest, ShowsItsControlsLaidOutForItsFont) {
  Open([](QDialog& dialog) {
    struct TControl {
      int Id;
      const char* Class;
      const char* Text;
      int Box;    // the group box it lies in, 0 for none
      int Field;  // for a label, the control on its row
    };
    // Matched to the controls by position, not by id, because all the labels share the id 65535.
    // Adding, removing or reordering a control in the template means the same change here.
    const TControl expected[] = {
        {102, "QGroupBox", "Parameter Window", 0, 0},
        {65535, "QLabel", "Lenght", 102, 110},
        {65535, "QLabel", "Width", 102, 120},
        {110, "QLineEdit", "", 102, 0},
        {120, "QLineEdit", "", 102, 0},
        {101, "QGroupBox", "Julia Sets Window", 0, 0},
        {65535, "QLabel", "Colors", 101, 103},
        {65535, "QLabel", "Lenght", 101, 140},
        {65535, "QLabel", "Width", 101, 150},
        {65535, "QLabel", "Iterations", 101, 160},
        {103, "QCheckBox", "", 101, 0},
        {140, "QLineEdit", "", 101, 0},
        {150, "QLineEdit", "", 101, 0},
        {160, "QLineEdit", "", 101, 0},
        {1, "QPushButton", "OK", 0, 0},
        {2, "QPushButton", "Cancel", 0, 0},
    };
    // The controls, in template order.
    std::vector<QWidget*> controls;
    // Looks at direct children only. The controls inside a group box must therefore be its
    // siblings, not its children, and all the geometries below share the dialog's coordinates.
    // Widgets without a controlId are passed over.
    for (QObject* child : dialog.children())
      if (auto* w = qobject_cast<QWidget*>(child); w && w->property("controlId").isValid())
        controls.push_back(w);
    // Stops before the loop below, which indexes both lists with the same i. It leaves only the
    // lambda; AnswerDialog then cancels the dialog.
    ASSERT_EQ(controls.size(), std::size(expected));
    // Returns the first match or null. It is of use only for unique ids: 65535 would give the
    // first label, whichever one was meant.
    auto byId = [&](int id) -> QWidget* {
      for (QWidget* w : controls)
        if (w->property("controlId").toInt() == id) return w;
      return nullptr;
    };
    // Sizes are measured in the dialog's own font, so the checks hold whatever font the platform
    // supplies.
    const QFontMetrics metrics(dialog.font());
    const QRect inside(QPoint(0, 0), dialog.size());
    for (size_t i = 0; i < controls.size(); ++i) {
      const TControl& e = expected[i];
      QWidget* w = controls[i];
      SCOPED_TRACE(testing::Message() << "control " << i + 1 << " (" << e.Id << ")");
      EXPECT_EQ(w->property("controlId").toInt(), e.Id);
      EXPECT_STREQ(w->metaObject()->className(), e.Class);
      const QRect r = w->geometry();
      EXPECT_TRUE(inside.contains(r)) << "outside the dialog";
      if (e.Box) {
        QWidget* box = byId(e.Box);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->geometry().contains(r)) << "outside its group box";
      }
      QString text;
      if (auto* box = qobject_cast<QGroupBox*>(w)) {
        text = box->title();
        EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
      }
      if (auto* label = qobject_cast<QLabel*>(w)) {
        text = label->text();
        // Its text fits, and it stands at the left of its field, on the field's row.
        EXPECT_GE(r.width(), metrics.horizontalAdvance(text));
        EXPECT_GE(r.height(), metrics.height());
        QWidget* field = byId(e.Field);
        ASSERT_NE(field, nullptr);
        EXPECT_LT(r.right(), field->geometry().left());
        // The centres may differ by up to one line of text, since a label and its field need not
        // be equally high.
        EXPECT_LE(std::abs(r.center().y() - field->geometry().center().y()), metrics.height());
      }
      if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
      if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // An edit's text is one of the view's values, which another test checks. It is left out of
        // the comparison below.
        text = edit->text().isEmpty() ? "" : "filled";
        // Room for a few digits of the font.
        EXPECT_GE(r.width(), 5 * metrics.horizontalAdvance(QLatin1Char('0')));
        EXPECT_GE(r.height(), metrics.height());
      }
      // The std::string makes this compare characters; two const char* would compare addresses.
      if (e.Class != std::string("QLineEdit")) {
        EXPECT_EQ(text, e.Text);
      }
      if (auto* button = qobject_cast<QPushButton*>(w)) {
        // Qt turns autoDefault on for push buttons in a QDialog, and Enter pressed in a field
        // would then click such a button. Here it must be off, so that Enter has only the dialog's
        // own handling.
        EXPECT_FALSE(button->autoDefault());
        EXPECT_GE(r.width(), metrics.horizontalAdvance(text));
      }
      // No two controls overlap, but for the group boxes round their controls.
      for (size_t j = 0; j < i; ++j) {
        const TControl& other = expected[j];
        // Skips a pair only when one is the group box of the other, as field 110 and box 102. A
        // control with Box 0 is compared with all the others because no control has the id 0. With
        // j below i, each pair is met once.
        if (e.Box == other.Id || other.Box == e.Id) continue;
        EXPECT_FALSE(r.intersects(controls[j]->geometry())) << "overlaps control " << j + 1;
      }
    }
    // The two boxes one above the other, the buttons under them, OK at the left of Cancel.
    EXPECT_LE(byId(102)->geometry().bottom(), byId(101)->geometry().top());
    EXPECT_LT(byId(101)->geometry().bottom(), byId(1)->geometry().top());
    EXPECT_LT(byId(1)->geometry().right(), byId(2)->geometry().left());
  });
}

TEST_F(ParamDialogTest, TabOrderFollowsTheTemplate) {
  std::vector<int> order;
  Open([&order](QDialog& dialog) {
    QWidget* w = Edit(dialog, 110);
    // Nine steps for eight tab stops: the last entry has to be 110 again, which shows that the
    // order closes into a ring.
    for (int i = 0; i < 9; ++i) {
      order.push_back(w->property("controlId").toInt());
      w = w->nextInFocusChain();
      // Passes over labels, group boxes and Qt's helper widgets. The focus chain is circular, so
      // the search ends at field 110 at the latest.
      while (w->focusPolicy() != Qt::StrongFocus || !w->property("controlId").isValid())
        w = w->nextInFocusChain();
    }
  });
  EXPECT_EQ(order, (std::vector<int>{110, 120, 103, 140, 150, 160, 1, 2, 110}));
}

// One field's text and what OK makes of it; the other fields keep the view's values.
struct TFieldCase {
  int Id;
  const char* Text;
  bool Accepted;
  // Not looked at for a refused text; those rows hold 0.
  int Value;  // stored in the field's view field when accepted
};

void PrintTo(const TFieldCase& c, std::ostream* os) {
  *os << c.Id << " \"" << c.Text << "\"";
}

class ParamDialogFieldTest : public ParamDialogTest,
                             public ::testing::WithParamInterface<TFieldCase> {};

TEST_P(ParamDialogFieldTest, OkStoresAValidFieldAndRefusesAnInvalidOne) {
  const TFieldCase& c = GetParam();
  const TDialogRun run = Open([&c](QDialog& dialog) {
    Edit(dialog, c.Id)->setText(c.Text);
    ClickOk(dialog);
    // Checked while the dialog is still open, because AnswerDialog cancels a refused dialog as
    // soon as this answer returns.
    if (!c.Accepted) {
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_EQ(Edit(dialog, c.Id)->text(), c.Text) << "the text stays as typed";
    }
  });
  EXPECT_EQ(run.LeftOpen, !c.Accepted);
  // Starts from the defaults and changes at most one member, so the comparison also catches a
  // value stored in the wrong field. For {150, "12abc", true, 12} only JuliaHeight becomes 12.
  TSettings expected = Defaults;
  if (c.Accepted) {
    switch (c.Id) {
      case 110:
        expected.ParamWidth = c.Value;
        break;
      case 120:
        expected.ParamHeight = c.Value;
        break;
      case 140:
        expected.JuliaWidth = c.Value;
        break;
      case 150:
        expected.JuliaHeight = c.Value;
        break;
      case 160:
        expected.Iterations = c.Value;
        break;
    }
  }
  EXPECT_EQ(SettingsOf(Win), expected);
}

// Sizes are taken from 1 to 9999 and the batch size from 1 to 999999, with rows on both sides of
// the upper limits. A leading number counts and the rest is ignored, so "12abc" gives 12 and " +7"
// gives 7. Text with no number at its start, zero and negative numbers are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ParamDialogFieldTest,
    ::testing::Values(TFieldCase{110, "9999", true, 9999}, TFieldCase{120, "10000", false, 0},
                      TFieldCase{140, "9999", true, 9999}, TFieldCase{150, "10000", false, 0},
                      TFieldCase{150, "1", true, 1}, TFieldCase{160, "999999", true, 999999},
                      TFieldCase{160, "1000000", false, 0}, TFieldCase{160, "1", true, 1},
                      TFieldCase{150, "12abc", true, 12}, TFieldCase{140, " +7", true, 7},
                      TFieldCase{160, "abc", false, 0}, TFieldCase{110, "", false, 0},
                      TFieldCase{120, "   ", false, 0}, TFieldCase{110, "0", false, 0},
                      TFieldCase{160, "-3", false, 0}, TFieldCase{140, "-0", false, 0},
                      TFieldCase{150, "x300", false, 0}, TFieldCase{160, "999999999", false, 0}));

// Four fields and the colour box hold acceptable changes and only the batch size is wrong. Storing
// must therefore wait until every field has been checked.
TEST_F(ParamDialogTest, OneInvalidFieldStoresNothingUntilCorrected) {
  const TDialogRun run = Open([](QDialog& dialog) {
    Edit(dialog, 110)->setText("300");
    Edit(dialog, 120)->setText("200");
    Edit(dialog, 140)->setText("250");
    Edit(dialog, 150)->setText("100");
    Edit(dialog, 160)->setText("0");
    Colors(dialog)->setChecked(false);
    ClickOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Edit(dialog, 110)->text(), "300");
    EXPECT_EQ(Edit(dialog, 160)->text(), "0");
  });
  EXPECT_TRUE(run.LeftOpen);
  EXPECT_EQ(SettingsOf(Win), Defaults);

  // The next OK is judged afresh.
  const TDialogRun again = Open([](QDialog& dialog) {
    Edit(dialog, 150)->setText("100");
    Edit(dialog, 160)->setText("0");
    ClickOk(dialog);
    // If the dialog had closed here, the lines below would work on a dialog that is no longer
    // open.
    ASSERT_TRUE(dialog.isVisible());
    Edit(dialog, 160)->setText("77");
    ClickOk(dialog);
  });
  EXPECT_FALSE(again.LeftOpen);
  // The 300, 200 and 250 typed in the first dialog are gone: the second one started from the
  // view's values, and only 100 and 77 were entered there.
  EXPECT_EQ(SettingsOf(Win), (TSettings{400, 400, 500, 100, 77, true}));
}

TEST_F(ParamDialogTest, OkWithNothingChangedRebuildsNothing) {
  // At start b has changed since the last batch: a rebuild would clear ParamChanged.
  ASSERT_TRUE(Win.Model().Handshake().ParamChanged);
  // Kept only for comparing addresses. A new image could land at the same address, so the tests
  // also check ParamChanged or the plotted points.
  const SimpleDIB* image = Win.Model().Image();
  const TDialogRun run = Open([](QDialog& dialog) { ClickOk(dialog); });
  EXPECT_FALSE(run.LeftOpen);
  EXPECT_EQ(Win.Model().Image(), image);
  EXPECT_TRUE(Win.Model().Handshake().ParamChanged) << "untouched without a rebuild";
  EXPECT_EQ(SettingsOf(Win), Defaults);
  // Points plotted since stay.
  PlotInJuliaPane();
  const TDialogRun again = Open([](QDialog& dialog) { ClickOk(dialog); });
  EXPECT_FALSE(again.LeftOpen);
  EXPECT_EQ(Win.Model().Image(), image);
  EXPECT_TRUE(PlottedPointKept());
}

TEST_F(ParamDialogTest, NewBatchSizeAloneKeepsTheJuliaPane) {
  PlotInJuliaPane();
  const SimpleDIB* image = Win.Model().Image();
  Open([](QDialog& dialog) {
    // The batch size has no part in the image's dimensions or colours, so it is stored without a
    // rebuild.
    Edit(dialog, 160)->setText("20000");
    ClickOk(dialog);
  });
  EXPECT_EQ(Win.Model().Iterations(), 20000);
  EXPECT_EQ(Win.Model().Image(), image);
  EXPECT_TRUE(PlottedPointKept());
}

// A change that rebuilds: the image gets the new sizes and starts empty.
struct TRebuildCase {
  // Also becomes part of the test's name through the generator at the end of the table, so it must
  // be unique and made of letters, digits or underscores.
  const char* Name;
  int Id;  // an edit field, or 103 to uncheck the colours
  const char* Text;
  // The complete settings after OK, not just the changed one; the sizes checked below are computed
  // from them.
  TSettings Expected;
};

void PrintTo(const TRebuildCase& c, std::ostream* os) {
  *os << c.Name;
}

class ParamDialogRebuildTest : public ParamDialogTest,
                               public ::testing::WithParamInterface<TRebuildCase> {};

TEST_P(ParamDialogRebuildTest, RebuildsTheImage) {
  const TRebuildCase& c = GetParam();
  // Points are needed in the old image; otherwise the empty pane checked below would prove
  // nothing.
  PlotInJuliaPane();
  const TDialogRun run = Open([&c](QDialog& dialog) {
    if (c.Id == 103)
      QTest::mouseClick(Colors(dialog), Qt::LeftButton);
    else
      Edit(dialog, c.Id)->setText(c.Text);
    ClickOk(dialog);
  });
  EXPECT_FALSE(run.LeftOpen);
  EXPECT_EQ(SettingsOf(Win), c.Expected);
  EXPECT_FALSE(Win.Model().Handshake().ParamChanged);
  ASSERT_TRUE(Win.Model().Image());
  const TSettings& s = c.Expected;
  // The three extra columns are one at the left, one between the panes and one at the right. With
  // ParamWidth 300 the image is 300 + 500 + 3 = 803 wide.
  EXPECT_EQ(Win.Model().Image()->GetInfo().Header.Width, s.ParamWidth + s.JuliaWidth + 3);
  // One extra row above and one below the taller pane: 450 and 400 give 452, while 400 and 300
  // give 402.
  EXPECT_EQ(Win.Model().Image()->GetInfo().Header.Height,
            std::max(s.ParamHeight, s.JuliaHeight) + 2);
  // The Julia pane starts empty.
  EXPECT_EQ(PlottedPixels(), 0);
  // The kept view, -2 .. 3 across and 2 .. -2 down, spreads over the new pane: the points 0
  // and 1 of b = 0 land two and three fifths across, half way down.
  Win.RunBatch();
  // The Julia pane's first column is ParamWidth + 2. On the view from -2 to 3, the point 0 lies
  // 2/5 across and 1 lies 3/5 across. For JuliaWidth 640 that is 402 + 256 = 658 and 402 + 384 =
  // 786.
  const int x0 = s.ParamWidth + 2 + s.JuliaWidth * 2 / 5,
            x1 = s.ParamWidth + 2 + s.JuliaWidth * 3 / 5;
  // Row 0 lies above the pane, hence the 1. A JuliaHeight of 300 gives row 151.
  const int y = 1 + s.JuliaHeight / 2;
  EXPECT_EQ(IndexAt(*Win.Model().Image(), x0, y), s.ColorMode ? Green : Black);
  EXPECT_EQ(IndexAt(*Win.Model().Image(), x1, y), s.ColorMode ? Red : Black);
  // Together with the two pixels above, this shows that nothing was plotted anywhere else in the
  // pane.
  EXPECT_EQ(PlottedPixels(), 2);
  // The view's window is to be painted afresh.
  EXPECT_EQ(Win.GetUpdateRegion().Bounds(), Win.GetClientRect());
}

// Each row changes one setting from the defaults, so each is shown to cause a rebuild by itself.
INSTANTIATE_TEST_SUITE_P(
    Table, ParamDialogRebuildTest,
    ::testing::Values(TRebuildCase{"ParamWidth", 110, "300", {300, 400, 500, 400, 5000, true}},
                      TRebuildCase{"ParamHeight", 120, "450", {400, 450, 500, 400, 5000, true}},
                      TRebuildCase{"JuliaWidth", 140, "640", {400, 400, 640, 400, 5000, true}},
                      TRebuildCase{"JuliaHeight", 150, "300", {400, 400, 500, 300, 5000, true}},
                      TRebuildCase{"Colors", 103, "", {400, 400, 500, 400, 5000, false}}),
    [](const testing::TestParamInfo<TRebuildCase>& info) { return info.param.Name; });

TEST_F(ParamDialogTest, CancelAfterEditingEverythingChangesNothing) {
  PlotInJuliaPane();
  const SimpleDIB* image = Win.Model().Image();
  const TDialogRun run = Open([](QDialog& dialog) {
    // 321 is valid in all five fields, so it is Cancel alone that keeps the values from being
    // stored.
    for (int id : {110, 120, 140, 150, 160}) Edit(dialog, id)->setText("321");
    Colors(dialog)->setChecked(false);
    QTest::mouseClick(DialogButton(dialog, IDCANCEL), Qt::LeftButton);
  });
  EXPECT_FALSE(run.LeftOpen);
  EXPECT_EQ(SettingsOf(Win), Defaults);
  EXPECT_EQ(Win.Model().Image(), image);
  EXPECT_TRUE(PlottedPointKept());
}

TEST_F(ParamDialogTest, ATenthCharacterCannotBeTyped) {
  Open([](QDialog& dialog) {
    for (int id : {110, 120, 140, 150, 160}) {
      QLineEdit* edit = Edit(dialog, id);
      // Emptied first, because text already in the field would count towards the nine characters.
      edit->clear();
      QTest::keyClicks(edit, "1234567890");
      EXPECT_EQ(edit->text(), "123456789") << id;
    }
    // Any character can be typed.
    Edit(dialog, 110)->clear();
    // Nothing is filtered while typing; a field's text is judged only on OK.
    QTest::keyClicks(Edit(dialog, 110), "a-+ .,x");
    EXPECT_EQ(Edit(dialog, 110)->text(), "a-+ .,x");
  });
}

TEST_F(ParamDialogTest, EnterIsOk) {
  // Run directly instead of through the menu command, so that the test sees what Execute returns
  // and which calls CloseWindow gets.
  TSpyDialog dialog(&Win, &Win);
  const TDialogRun run = AnswerDialog([&dialog] { return dialog.Execute(); },
                                      [](QDialog& d) {
                                        QLineEdit* edit = Edit(d, 150);
                                        edit->clear();
                                        QTest::keyClicks(edit, "300");
                                        QTest::keyClick(edit, Qt::Key_Return);
                                      });
  EXPECT_EQ(run.Result, IDOK);
  // Exactly one call: Enter must not be handled both by a button and by the dialog.
  EXPECT_EQ(dialog.CloseCalls, std::vector<int>{IDOK});
  EXPECT_EQ(Win.Model().Layout().JuliaHeight, 300);
  // The object is still alive on the stack, but its window is gone once Execute has returned.
  EXPECT_FALSE(dialog.IsWindow());
}

TEST_F(ParamDialogTest, EnterWithAnInvalidFieldKeepsTheDialogOpen) {
  TSpyDialog dialog(&Win, &Win);
  const TDialogRun run = AnswerDialog([&dialog] { return dialog.Execute(); },
                                      [](QDialog& d) {
                                        Edit(d, 110)->setText("10000");
                                        // Enter is pressed in a valid field while another one is
                                        // wrong, so the check has to cover more than the focused
                                        // field. Key_Enter is the keypad's key; EnterIsOk uses
                                        // Key_Return.
                                        QTest::keyClick(Edit(d, 120), Qt::Key_Enter);
                                        EXPECT_TRUE(d.isVisible());
                                      });
  EXPECT_TRUE(run.LeftOpen);
  // This result comes from the Cancel click by which AnswerDialog ends a dialog left open. That
  // click adds nothing to CloseCalls, which holds just the refused IDOK.
  EXPECT_EQ(run.Result, IDCANCEL);
  EXPECT_EQ(dialog.CloseCalls, std::vector<int>{IDOK});
  EXPECT_FALSE(dialog.Accepted);
  EXPECT_EQ(SettingsOf(Win), Defaults);
}

// The ways out that end the dialog at once, without CloseWindow.
struct TCancelCase {
  const char* Name;
  // Performs the one action that should end the dialog; the fields have already been edited when
  // it runs.
  std::function<void(QDialog&)> Answer;
};

void PrintTo(const TCancelCase& c, std::ostream* os) {
  *os << c.Name;
}

class ParamDialogCancelTest : public ParamDialogTest,
                              public ::testing::WithParamInterface<TCancelCase> {};

TEST_P(ParamDialogCancelTest, EndsWithCancelWithoutCloseWindow) {
  TSpyDialog dialog(&Win, &Win);
  const TDialogRun run = AnswerDialog([&dialog] { return dialog.Execute(); },
                                      [](QDialog& d) {
                                        Edit(d, 110)->setText("123");
                                        // An invalid value on purpose: leaving by Cancel must
                                        // neither be held up by the check nor store the valid 123.
                                        Edit(d, 160)->setText("0");
                                        // GetParam is static, so this lambda can call it without
                                        // capturing the test.
                                        GetParam().Answer(d);
                                      });
  EXPECT_FALSE(run.LeftOpen);
  EXPECT_EQ(run.Result, IDCANCEL);
  EXPECT_TRUE(dialog.CloseCalls.empty());
  EXPECT_EQ(SettingsOf(Win), Defaults);
  EXPECT_FALSE(dialog.IsWindow());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParamDialogCancelTest,
    ::testing::Values(TCancelCase{"CancelButton",
                                  [](QDialog& d) {
                                    QTest::mouseClick(DialogButton(d, IDCANCEL), Qt::LeftButton);
                                  }},
                      TCancelCase{
                          "EscInAField",
                          [](QDialog& d) { QTest::keyClick(Edit(d, 140), Qt::Key_Escape); }},
                      TCancelCase{"EscOnTheCheckBox",
                                  [](QDialog& d) { QTest::keyClick(Colors(d), Qt::Key_Escape); }},
                      TCancelCase{"CloseBox", [](QDialog& d) { d.close(); }}),
    [](const testing::TestParamInfo<TCancelCase>& info) { return info.param.Name; });

TEST_F(ParamDialogTest, EachOpeningIsNew) {
  // Unchecking and accepting, then opening again: the box shows the mode now stored.
  Open([](QDialog& dialog) {
    Colors(dialog)->setChecked(false);
    ClickOk(dialog);
  });
  ASSERT_FALSE(Win.Model().ColorMode());
  Open([](QDialog& dialog) {
    EXPECT_FALSE(Colors(dialog)->isChecked());
    // A click toggles the box, so it ends up checked only if the dialog really opened with it
    // unchecked.
    QTest::mouseClick(Colors(dialog), Qt::LeftButton);
    ClickOk(dialog);
  });
  EXPECT_TRUE(Win.Model().ColorMode());
}

}  // namespace

// What the neutral TDialog and its controls decide: the routing of OK, Cancel and the other
// commands, the text of a control cut to the caller's buffer, the edit field's limit and the
// check box's state.

#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fake_backend.h"
#include "platform/application.h"
#include "platform/check_box.h"
#include "platform/edit.h"
#include "platform/resources.h"

namespace {

class TRecordingDialog : public TDialog {
 public:
  using TDialog::TDialog;
  void CloseWindow(int retValue) override {
    Closes.push_back(retValue);
    TDialog::CloseWindow(retValue);
  }
  bool CanClose() override { return Agree; }
  bool Dispatch(const TEvent& ev) override {
    Commands.push_back(ev.Id);
    return true;
  }
  std::vector<int> Closes;
  std::vector<unsigned> Commands;
  bool Agree = true;
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeBackend().Reset();
    Resources.Dialogs.push_back({"BOX", TDialogTemplate{}});
    App.SetResources(Resources);
    FakeBackend().ItemTexts = {{1, "OK"}, {110, ""}, {103, ""}};
  }
  // Runs the dialog; the user does what `user` does while it runs.
  int Run(std::function<void(TDialog&)> user) {
    FakeBackend().OnRunModal = std::move(user);
    return Dialog.Execute();
  }
  TResourceSet Resources;
  TApplication App;
  TRecordingDialog Dialog{nullptr, "box"};  // names match without regard to case
};

TEST_F(DialogTest, OkAsksCloseWindowAndEndsWithIdokWhenTheDialogAgrees) {
  EXPECT_EQ(Run([](TDialog& d) { d.Command(IDOK); }), IDOK);
  EXPECT_EQ(Dialog.Closes, std::vector<int>{IDOK});
  EXPECT_FALSE(Dialog.IsWindow());
}

TEST_F(DialogTest, OkDoesNotEndADialogThatRefuses) {
  Dialog.Agree = false;
  EXPECT_EQ(Run([this](TDialog& d) {
              d.Command(IDOK);
              EXPECT_EQ(FakeBackend().Log, std::vector<std::string>{});
              Dialog.Agree = true;
              d.Command(IDOK);
            }),
            IDOK);
  EXPECT_EQ(Dialog.Closes, (std::vector<int>{IDOK, IDOK}));
}

TEST_F(DialogTest, CancelEndsAtOnceWithoutCloseWindow) {
  Dialog.Agree = false;
  EXPECT_EQ(Run([](TDialog& d) { d.Command(IDCANCEL); }), IDCANCEL);
  EXPECT_TRUE(Dialog.Closes.empty());
}

TEST_F(DialogTest, OtherCommandsGoToTheResponseTable) {
  EXPECT_EQ(Run([](TDialog& d) {
              d.Command(103);
              d.Command(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(Dialog.Commands, std::vector<unsigned>{103});
}

TEST_F(DialogTest, ExecuteFailsWithoutItsTemplateOrWhileRunning) {
  TRecordingDialog missing(nullptr, "NONE");
  EXPECT_EQ(missing.Execute(), -1);
  int nested = 0;
  Run([&](TDialog& d) {
    nested = d.Execute();
    d.Command(IDCANCEL);
  });
  EXPECT_EQ(nested, -1);
}

TEST_F(DialogTest, TheTextIsCutToTheBufferWithoutSplittingACharacter) {
  struct TCase {
    std::string Text;
    int Size;
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      {"12345", 10, "12345"},
      {"123456789012", 10, "123456789"},
      {"12345678\xC3\xA9", 10, "12345678"},  // the 2-byte letter would end at byte 10
      {"1234567\xC3\xA9", 10, "1234567\xC3\xA9"},
      {"abc", 1, ""},
  };
  Run([&](TDialog& d) {
    for (const TCase& c : cases) {
      d.SetDlgItemText(110, c.Text.c_str());
      char text[16];
      std::memset(text, 'x', sizeof text);
      EXPECT_EQ(d.GetDlgItemText(110, text, c.Size), int(c.Expected.size())) << c.Text;
      EXPECT_EQ(std::string(text), c.Expected) << c.Text;
    }
    char text[4] = "xyz";
    EXPECT_EQ(d.GetDlgItemText(999, text, 4), 0);  // no such control
    EXPECT_STREQ(text, "");
    d.Command(IDCANCEL);
  });
}

TEST_F(DialogTest, ControlsBindByIdAndAnswerOnlyWhileTheirControlExists) {
  TEdit edit(&Dialog, 110, 10);
  TEdit unlimited(&Dialog, 1, 0);
  TCheckBox check(&Dialog, 103);
  TCheckBox missing(&Dialog, 104);
  check.SetCheck(BF_CHECKED);  // no control yet: nothing happens
  EXPECT_EQ(check.GetCheck(), BF_UNCHECKED);
  Run([&](TDialog& d) {
    EXPECT_TRUE(edit.IsWindow());
    EXPECT_FALSE(missing.IsWindow());
    check.Check();
    EXPECT_EQ(check.GetCheck(), BF_CHECKED);
    EXPECT_EQ(missing.GetCheck(), BF_UNCHECKED);
    d.Command(IDOK);
  });
  // The limit counts the terminating zero; 0 leaves the field's own.
  EXPECT_EQ(FakeBackend().TextLimits, (std::map<int, int>{{110, 9}}));
  EXPECT_FALSE(check.IsWindow());
}

}  // namespace

// The neutral halves of the progress window and the save dialog: the bar's share in thousandths,
// held to 0..1000, with the time left; Cancel as the backend reports it; the window gone with the
// object; the save dialog's request and answer passed through whole.

#include "platform/progress_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_backend.h"
#include "platform/file_dialog.h"

namespace {

// Reset drops the choices and the log left by the previous test, so each dialog starts out as
// cancelled.
class ProgressWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { FakeBackend().Reset(); }
};

// The share is multiplied by 1000, rounded and held to the range: 0.2504 gives 250, 0.9996 gives
// 1000, -0.5 gives 0 and 7.0 gives 1000. The inner block destroys the window before the log is
// compared, so that its closing is the last entry.
TEST_F(ProgressWindowTest, ShowsTheShareInThousandthsUntilDeleted) {
  {
    TProgressWindow window(nullptr, "Render picture", "Rendering a.png");
    for (const double share : {0.0, 0.2504, 0.9996, 1.0, -0.5, 7.0}) window.SetProgress(share);
    window.SetProgress(0.5, "0:30 left");
    EXPECT_FALSE(window.CancelPressed());
    // Set while the window is open, which shows that CancelPressed asks the backend anew rather
    // than keeping its first answer.
    FakeBackend().ProgressCancelled = true;
    EXPECT_TRUE(window.CancelPressed());
  }
  EXPECT_EQ(FakeBackend().Log, (std::vector<std::string>{
                                   "progress window Render picture", "progress 0", "progress 250",
                                   "progress 1000", "progress 1000", "progress 0", "progress 1000",
                                   "progress 500, 0:30 left", "progress window closed"}));
}

TEST_F(ProgressWindowTest, SaveDialogPassesTheRequestAndTheAnswer) {
  const TSaveFileRequest request{"Save picture", "/home/u/Pictures", "q.png", "PNG (*.png)"};
  // With no choice scripted the answer is nullopt, which stands for a cancelled dialog.
  EXPECT_EQ(GetSaveFileName(nullptr, request), std::nullopt);
  FakeBackend().SaveFileChoice = "/tmp/chosen.png";
  EXPECT_EQ(GetSaveFileName(nullptr, request), "/tmp/chosen.png");
  // ASSERT rather than EXPECT, because the next lines dereference the optional.
  ASSERT_TRUE(FakeBackend().SaveFileShown);
  EXPECT_EQ(FakeBackend().SaveFileShown->Folder, "/home/u/Pictures");
  EXPECT_EQ(FakeBackend().SaveFileShown->FileName, "q.png");
  EXPECT_EQ(FakeBackend().SaveFileShown->Filter, "PNG (*.png)");
  EXPECT_EQ(PicturesFolder(), "/home/user/Pictures");
}

TEST_F(ProgressWindowTest, OpenDialogPassesTheRequestAndTheAnswer) {
  const TOpenFileRequest request{"Open picture", "/home/u/Pictures", "PNG (*.png)"};
  // Cancelled first, then answered with the same request, so both outcomes pass through the same
  // call.
  EXPECT_EQ(GetOpenFileName(nullptr, request), std::nullopt);
  FakeBackend().OpenFileChoice = "/home/u/Pictures/q.png";
  EXPECT_EQ(GetOpenFileName(nullptr, request), "/home/u/Pictures/q.png");
  ASSERT_TRUE(FakeBackend().OpenFileShown);
  EXPECT_EQ(FakeBackend().OpenFileShown->Title, "Open picture");
  EXPECT_EQ(FakeBackend().OpenFileShown->Folder, "/home/u/Pictures");
  EXPECT_EQ(FakeBackend().OpenFileShown->Filter, "PNG (*.png)");
}

}  // namespace

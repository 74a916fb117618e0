// Sharing from the end-of-competition dialog: the screenshot reaches the host, a failed
// capture says so, and a dialog closed while the capture runs is never called back.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "DialogTestSupport.h"
#include "engine/AutoreleasePool.h"
#include "engine/Files.h"
#include "framework/DialogFinishGame.h"

namespace dialogs {
namespace {

const char* const kActivity = "com.zador.brimzel.BrimzelActivity";

class FinishShareTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    eng::HostBridge::registerMethod(kActivity, "sharephoto", "(Ljava/lang/String;Ljava/lang/String;)V",
                                    [this](const std::vector<eng::HostBridge::Arg>& args) { mShared.push_back(args); });
    pushScreens(2);
  }
  void TearDown() override {
    eng::Files::setWritableFolder(mDataDir);
    DialogFixture::TearDown();
  }
  BaseDialog* openFinishDialog() {
    application()->mCurrentScreen->showDialogFinishGame(2);
    runSeconds(kPopIn + 0.05);
    return topDialog();
  }
  eng::Node* toast() { return application()->getChildByTag(Toast::kTag); }

  std::vector<std::vector<eng::HostBridge::Arg>> mShared;
};

bool isPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  return in.gcount() == 8 && std::string(magic + 1, 3) == "PNG";
}

TEST_F(FinishShareTest, ACaptureThatSucceedsSendsThePictureAndTheTextToTheHost) {
  BaseDialog* dialog = openFinishDialog();
  clearLog();
  tap(kFinishShare.x, kFinishShare.y);
  EXPECT_EQ(1, countLog("audio stopAll")) << "sharing stops the music";
  EXPECT_FALSE(firstMenu(dialog)->isEnabled()) << "buttons off while the capture runs";
  EXPECT_TRUE(mShared.empty()) << "the capture reports after the next frame is drawn";
  runFrames(1);

  const std::string expectedPath = eng::Files::writablePath("screenshot.png");
  ASSERT_EQ(1u, mShared.size());
  ASSERT_EQ(2u, mShared[0].size());
  EXPECT_EQ(expectedPath, std::get<std::string>(mShared[0][0]));
  EXPECT_EQ("Brimzel 2016", std::get<std::string>(mShared[0][1]));
  EXPECT_TRUE(isPng(expectedPath)) << expectedPath;
  EXPECT_TRUE(firstMenu(dialog)->isEnabled()) << "buttons back after the share";
  EXPECT_EQ(nullptr, toast());
  EXPECT_EQ(1u, dialogCount()) << "sharing leaves the dialog open";
}

TEST_F(FinishShareTest, AFailedCaptureKeepsTheDialogShowsTheToastForTwoSecondsAndReenablesButtons) {
  BaseDialog* dialog = openFinishDialog();
  // A writable folder that can never be made: the capture cannot write its file.
  eng::Files::setWritableFolder("/dev/null/brimzel");
  tap(kFinishShare.x, kFinishShare.y);
  runFrames(1);

  EXPECT_TRUE(mShared.empty()) << "a failed capture never reaches the host";
  EXPECT_EQ(1u, dialogCount());
  EXPECT_EQ(dialog, topDialog());
  EXPECT_TRUE(firstMenu(dialog)->isEnabled());
  eng::Node* shown = toast();
  ASSERT_NE(nullptr, shown) << "the share-failed toast";
  EXPECT_NE(nullptr, findLabel(shown, "Share fail! Please try again."));

  // 0.3 s in, 2 s shown, 0.3 s out; the frame that raised it counts as the first.
  runSeconds(2.6 - 1.0 / 60 - 0.05);
  EXPECT_EQ(shown, toast()) << "still there just before 2.6 s";
  runSeconds(0.1);
  EXPECT_EQ(nullptr, toast()) << "gone after 2.6 s";

  tap(kFinishContinue.x, kFinishContinue.y);
  EXPECT_EQ(0u, dialogCount()) << "the re-enabled Continue works";
}

// A capture written to a device (or to a full disk) was once reported as taken and shared.
TEST_F(FinishShareTest, ACaptureThatCannotBeWrittenIsNotShared) {
  BaseDialog* dialog = openFinishDialog();
  const std::string screenshot = eng::Files::writablePath("screenshot.png");
  ASSERT_EQ(0, ::symlink("/dev/full", screenshot.c_str()));
  tap(kFinishShare.x, kFinishShare.y);
  runFrames(1);

  EXPECT_TRUE(mShared.empty()) << "the failed capture never reaches the host";
  eng::Node* shown = toast();
  ASSERT_NE(nullptr, shown) << "the share-failed toast";
  EXPECT_NE(nullptr, findLabel(shown, "Share fail! Please try again."));
  EXPECT_TRUE(firstMenu(dialog)->isEnabled());
  struct stat link;
  ASSERT_EQ(0, ::lstat(screenshot.c_str(), &link));
  EXPECT_TRUE(S_ISLNK(link.st_mode)) << "left as it was";
  ::unlink(screenshot.c_str());
}

TEST_F(FinishShareTest, ADialogClosedDuringTheCaptureIsNeverCalledBack) {
  openFinishDialog();
  tap(kFinishShare.x, kFinishShare.y);
  // The main menu, for one, dismisses every dialog; the stack's reference was the last one
  // the game held.
  application()->dismissAllDialogs();
  eng::AutoreleasePool::getInstance()->drain();
  runFrames(2);
  EXPECT_TRUE(mShared.empty());
  EXPECT_EQ(nullptr, toast());
  EXPECT_EQ(1, countLog("share: the finish dialog closed before the screen capture ended"));
  EXPECT_EQ(0u, dialogCount());
}

}  // namespace
}  // namespace dialogs

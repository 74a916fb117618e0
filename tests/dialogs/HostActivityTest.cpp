// The host activity's interface: the exact methods the game calls through the bridge, and
// what the desktop host does with them (advertisement card, banner, share routes).
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/DesktopHost.h"
#include "DialogTestSupport.h"
#include "engine/Scene.h"
#include "platform/GameUtil.h"

namespace dialogs {
namespace {

const char* const kActivity = "com.zador.brimzel.BrimzelActivity";

struct Call {
  std::string name;
  std::string signature;
  std::vector<eng::HostBridge::Arg> args;
};

struct MethodCase {
  const char* name;
  std::function<void()> call;
  const char* method;
  const char* signature;
  std::vector<eng::HostBridge::Arg> args;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of MethodCase.
void PrintTo(const MethodCase& c, std::ostream* os) { *os << c.name; }

// Flattens arguments into one string so that a mismatch reads clearly in the failure message.
// Strings are quoted and ints are not, so 5 and "5" stay different; an empty list gives an empty
// string. An argument that is neither would make std::get throw.
std::string describe(const std::vector<eng::HostBridge::Arg>& args) {
  std::string text;
  for (const auto& arg : args) {
    text += std::holds_alternative<int>(arg) ? std::to_string(std::get<int>(arg))
                                             : "\"" + std::get<std::string>(arg) + "\"";
    text += " ";
  }
  return text;
}

class HostMethodTest : public DialogFixture, public ::testing::WithParamInterface<MethodCase> {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    const std::pair<const char*, const char*> methods[] = {
        {"showAd", "()V"},
        {"showAdBannerBottom", "()V"},
        {"hideBanner", "()V"},
        {"share", "(Ljava/lang/String;)V"},
        {"sharephoto", "(Ljava/lang/String;Ljava/lang/String;)V"}};
    for (const auto& [name, signature] : methods) {
      // Named copies, because C++17 does not let a lambda capture structured bindings.
      std::string n = name, s = signature;
      // The closure keeps a raw pointer to the fixture, so it must not be called once the test is
      // over; DialogFixture::TearDown ends by clearing the bridge.
      eng::HostBridge::registerMethod(kActivity, n, s, [this, n, s](const std::vector<eng::HostBridge::Arg>& args) {
        mCalls.push_back({n, s, args});
      });
    }
  }
  std::vector<Call> mCalls;
};

TEST_P(HostMethodTest, ReachesTheHostWithTheExactNameSignatureAndArguments) {
  const MethodCase& c = GetParam();
  c.call();
  // Fatal on purpose: the lines below index mCalls[0]. It also fails a call that reaches the host
  // twice.
  ASSERT_EQ(1u, mCalls.size()) << "one bridge call";
  EXPECT_EQ(c.method, mCalls[0].name);
  EXPECT_EQ(c.signature, mCalls[0].signature);
  EXPECT_EQ(describe(c.args), describe(mCalls[0].args));
}

INSTANTIATE_TEST_SUITE_P(
    GameUtil, HostMethodTest,
    ::testing::Values(MethodCase{"ShowAd", [] { GameUtil::showAd(); }, "showAd", "()V", {}},
                      MethodCase{"RandomAd", [] { GameUtil::randomAd(); }, "showAd", "()V", {}},
                      MethodCase{"ShowAdBanner", [] { GameUtil::showAdBanner(); }, "showAdBannerBottom", "()V", {}},
                      MethodCase{"HideBanner", [] { GameUtil::hideBanner(); }, "hideBanner", "()V", {}},
                      MethodCase{"ShareApp", [] { GameUtil::shareApp(); }, "share", "(Ljava/lang/String;)V",
                                 {std::string("Brimzel 2016")}},
                      MethodCase{"ShareScore", [] { GameUtil::shareScore("/tmp/x/screenshot.png"); }, "sharephoto",
                                 "(Ljava/lang/String;Ljava/lang/String;)V",
                                 {std::string("/tmp/x/screenshot.png"), std::string("Brimzel 2016")}}),
    [](const ::testing::TestParamInfo<MethodCase>& testCase) { return testCase.param.name; });

/// The desktop host installed over the game's root scene; PATH is put back afterwards.
class DesktopHostTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    const char* path = std::getenv("PATH");
    // Copied at once, since a later setenv may invalidate the pointer; a null pointer must not
    // reach std::string.
    mPath = path ? path : "";
    mBin = mDataDir + "/bin";
    // create_directories returns true only when it made something, so this also demands that the
    // folder did not exist before.
    ASSERT_TRUE(std::filesystem::create_directories(mBin)) << mBin;
    eng::HostBridge::setLogCalls(true);
  }
  // The environment belongs to the whole process, so a PATH left changed would leak into later
  // tests.
  void TearDown() override {
    ::setenv("PATH", mPath.c_str(), 1);
    DialogFixture::TearDown();
  }
  eng::Node* ad() { return application()->getChildByTag(DesktopHost::kAdTag); }
  eng::Node* banner() { return application()->getChildByTag(DesktopHost::kBannerTag); }
  // Null when no toast is up; the cast is there to reach mText.
  Toast* toast() { return dynamic_cast<Toast*>(application()->getChildByTag(Toast::kTag)); }

  /// A stand-in opener on a PATH of its own: writes each argument on a line, then exits.
  std::string fakeOpener(int status) {
    const std::string record = mDataDir + "/opened.txt";
    const std::string script = mBin + "/xdg-open";
    // The script writes to a .part file and then renames it within the folder, so waitForFile can
    // never read half a record. mv needs its full path because PATH holds only mBin by then. The
    // temporary stream closes at the end of this statement, before the script can be run.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record
                          << ".part'\n/bin/mv '" << record << ".part' '" << record << "'\nexit " << status << "\n";
    ::chmod(script.c_str(), 0755);
    ::setenv("PATH", mBin.c_str(), 1);
    return record;
  }
  /// Runs frames while waiting (real time) for a file the opener writes.
  std::string waitForFile(const std::string& path) {
    // 500 rounds of at least 10 ms give the opener about five seconds.
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(path);
      if (in) {
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
      }
      runFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Returned rather than asserted, so the caller's comparison fails with readable text.
    return "(not written)";
  }
  /// Runs frames until a toast shows or about five seconds pass.
  Toast* waitForToast() {
    for (int i = 0; i < 500 && !toast(); ++i) {
      runFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return toast();
  }

  std::string mPath;
  std::string mBin;
};

TEST_F(DesktopHostTest, RegistersTheFiveMethodsOfTheActivity) {
  DesktopHost::install(true);
  for (const auto& [name, signature] : std::vector<std::pair<std::string, std::string>>{
           {"showAd", "()V"},
           {"showAdBannerBottom", "()V"},
           {"hideBanner", "()V"},
           {"share", "(Ljava/lang/String;)V"},
           {"sharephoto", "(Ljava/lang/String;Ljava/lang/String;)V"}}) {
    EXPECT_TRUE(eng::HostBridge::hasMethod(kActivity, name, signature)) << name << signature;
  }
}

TEST_F(DesktopHostTest, AdvertisementCoversEverythingAndTheClickThatClosesItReachesNothingElse) {
  DesktopHost::install(true);
  pushScreens(2);
  application()->mCurrentScreen->showDialogExitGame();
  runSeconds(kPopIn + 0.05);
  GameUtil::showAd();
  ASSERT_NE(nullptr, ad());
  // Strictly lower for each sibling: an equal order would leave the outcome to the order of
  // insertion.
  for (eng::Node* child : application()->getChildren()) {
    if (child == ad()) continue;
    EXPECT_LT(child->getLocalZOrder(), ad()->getLocalZOrder()) << "tag " << child->getTag();
  }
  EXPECT_EQ(1, countLog("host call com.zador.brimzel.BrimzelActivity.showAd ()V"));
  EXPECT_EQ(1, countLog("desktop host: showAd"));

  // The same point is tapped twice: the first tap may only close the card, the second proves that
  // the button there was live all along.
  tap(kPopupNo.x, kPopupNo.y);  // on the exit dialog's no, under the card
  runFrames(1);
  EXPECT_EQ(nullptr, ad()) << "the click closes the card";
  EXPECT_EQ(1u, dialogCount()) << "and does not reach the dialog below";
  tap(kPopupNo.x, kPopupNo.y);
  EXPECT_EQ(0u, dialogCount()) << "the next click does";
}

TEST_F(DesktopHostTest, AdvertisementClosesByItselfAfterThreeSeconds) {
  DesktopHost::install(true);
  GameUtil::showAd();
  GameUtil::showAd();
  EXPECT_EQ(1, childrenWithTag(application(), DesktopHost::kAdTag)) << "one card at a time";
  // Looks 0.1 s before and 0.1 s after the card is due to close.
  runSeconds(DesktopHost::kAdTime - 0.1);
  EXPECT_NE(nullptr, ad());
  runSeconds(0.2);
  EXPECT_EQ(nullptr, ad());
  EXPECT_EQ(1, countLog("desktop host: advertisement closed"));
}

TEST_F(DesktopHostTest, BannerShowsAboveTheGameButLetsTouchesThrough) {
  DesktopHost::install(true);
  pushScreens(2);
  application()->mCurrentScreen->showDialogEndGame(1);
  runSeconds(DesktopHost::kAdTime + 0.1);  // the end of a match asks for an advertisement too
  ASSERT_EQ(nullptr, ad());
  GameUtil::showAdBanner();
  GameUtil::showAdBanner();
  ASSERT_NE(nullptr, banner());
  EXPECT_EQ(1, childrenWithTag(application(), DesktopHost::kBannerTag));
  EXPECT_GT(banner()->getLocalZOrder(), topDialog()->getLocalZOrder());

  tap(600, 75);  // Continue's lower part, under the banner strip
  EXPECT_EQ(0u, dialogCount()) << "the banner takes no touches";
  // Two screens were pushed, so one left shows that Continue did its work and did not merely close
  // the dialog.
  EXPECT_EQ(1u, screenCount());
  GameUtil::hideBanner();
  EXPECT_EQ(nullptr, banner());
  EXPECT_EQ(1, countLog("host call com.zador.brimzel.BrimzelActivity.hideBanner ()V"));
}

TEST_F(DesktopHostTest, HeadlessShareStartsNothingAndSaysWhereTheTextWent) {
  // A working opener is on PATH, so a missing record shows that headless mode held it back, not
  // that there was no program to start.
  const std::string record = fakeOpener(0);
  DesktopHost::install(true);
  GameUtil::shareApp();
  Toast* shown = toast();
  ASSERT_NE(nullptr, shown);
  EXPECT_EQ("Nothing to share with here: Brimzel 2016", shown->mText);
  EXPECT_EQ(1, countLog("host call com.zador.brimzel.BrimzelActivity.share (Ljava/lang/String;)V \"Brimzel 2016\""));
  runSeconds(0.5);
  EXPECT_EQ(-1, ::access(record.c_str(), F_OK)) << "headless never starts a program";
}

TEST_F(DesktopHostTest, ShareOpensAMailLinkWithoutAShell) {
  const std::string record = fakeOpener(0);
  DesktopHost::install(false);
  GameUtil::shareApp();
  // The opener writes one line per argument, so a single line also proves that the link came as
  // one argument, its space encoded as %20.
  EXPECT_EQ("mailto:?subject=Brimzel&body=Brimzel%202016\n", waitForFile(record));
  EXPECT_EQ(1, countLog("desktop host: share text opened with xdg-open"));
}

TEST_F(DesktopHostTest, SharePhotoHandsThePathOverAsOneArgument) {
  const std::string record = fakeOpener(0);
  DesktopHost::install(false);
  // Quotes, a semicolon, a command substitution and backticks: a shell would split or expand
  // these, and the touch would leave a file named pwned in the current folder.
  const std::string path = mDataDir + "/it's a \"shot\"; $(touch pwned) `x`.png";
  GameUtil::shareScore(path);
  EXPECT_EQ(path + "\n", waitForFile(record));
  EXPECT_EQ(-1, ::access("pwned", F_OK));
}

TEST_F(DesktopHostTest, NoOpenerOnThePathFallsBackToAToast) {
  ::setenv("PATH", mBin.c_str(), 1);  // an empty folder
  DesktopHost::install(false);
  GameUtil::shareScore("/tmp/screenshot.png");
  // Read without running a frame: a missing opener has to be noticed during the share call itself.
  Toast* shown = toast();
  ASSERT_NE(nullptr, shown);
  // Headless tests have no window, so no clipboard either.
  EXPECT_EQ("Nothing to share with here: /tmp/screenshot.png", shown->mText);
  EXPECT_EQ(1, countLog("desktop host: xdg-open not found on PATH"));
}

TEST_F(DesktopHostTest, AnOpenerThatFailsFallsBackToAToast) {
  const std::string record = fakeOpener(3);
  DesktopHost::install(false);
  GameUtil::shareApp();
  // The record only shows that the program ran; its exit status 3 comes later, so the toast needs
  // a wait of its own.
  waitForFile(record);
  Toast* shown = waitForToast();
  ASSERT_NE(nullptr, shown);
  EXPECT_EQ("Nothing to share with here: Brimzel 2016", shown->mText);
  EXPECT_EQ(1, countLog("desktop host: xdg-open failed to open the share text"));
}

}  // namespace
}  // namespace dialogs

// The toast on the virtual clock: how long it stays, how queued toasts follow each other,
// and how its box fits the text.
#include <cmath>

#include "DialogTestSupport.h"
#include "engine/NineSliceSprite.h"

namespace dialogs {
namespace {

class ToastTest : public DialogFixture {
 protected:
  // Only the application's direct children are searched, so a toast still waiting in the queue is
  // not found. The cast gives null when no child has the tag or when that child is not a Toast.
  Toast* shownToast() { return dynamic_cast<Toast*>(application()->getChildByTag(Toast::kTag)); }

  /// Runs frame by frame and notes, per frame, which toast text is on the scene ("" none).
  std::vector<std::string> watch(int frames) {
    // The frame runs before the sample is taken, so index i holds the state after i + 1 frames.
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
      runFrames(1);
      // EXPECT rather than ASSERT, because the ASSERT macros can only be used in a function that
      // returns void.
      EXPECT_LE(childrenWithTag(application(), Toast::kTag), 1) << "frame " << i << ": two toasts at once";
      Toast* toast = shownToast();
      seen.push_back(toast ? toast->mText : "");
    }
    return seen;
  }
};

// The comparison adds 1 or 0, so this counts matching frames even if they are not consecutive.
int framesShowing(const std::vector<std::string>& seen, const std::string& text) {
  int n = 0;
  for (const auto& s : seen) n += s == text;
  return n;
}

// Gives the index into the list, or -1 when the text is on no frame.
int firstFrameOf(const std::vector<std::string>& seen, const std::string& text) {
  for (size_t i = 0; i < seen.size(); ++i) {
    if (seen[i] == text) return static_cast<int>(i);
  }
  return -1;
}

// The time on the scene is fade-in, stay and fade-out: 0.3 + 1.0 + 0.3 = 1.6 s, and 1.6 * 60 = 96
// frames.
TEST_F(ToastTest, StaysForItsDurationPlusTheTwoFades) {
  Toast::show(application(), "One second", 1.0f);
  ASSERT_NE(nullptr, shownToast()) << "shown at once when none is showing";
  EXPECT_TRUE(Toast::mIsShowing);
  auto seen = watch(200);
  // The raising frame has not stepped the fades yet, so it is on the scene for 1.6 s of
  // stepped frames: 96 frames, one more for rounding at most.
  const int frames = framesShowing(seen, "One second");
  EXPECT_GE(frames, 95) << "expected 1.6 s = 96 frames, got " << frames;
  EXPECT_LE(frames, 97) << "expected 1.6 s = 96 frames, got " << frames;
  EXPECT_FALSE(Toast::mIsShowing) << "idle again";
}

TEST_F(ToastTest, TwoToastsInOneFrameFollowEachOther) {
  Toast::show(application(), "First", 1.0f);
  Toast::show(application(), "Second", 0.5f);
  EXPECT_EQ("First", shownToast()->mText);
  ASSERT_EQ(1u, Toast::mListWait4Show.size()) << "the second waits";
  // 300 frames cover both toasts, 96 + 66 = 162, and leave time to see that nothing follows.
  auto seen = watch(300);

  const int first = framesShowing(seen, "First");
  const int second = framesShowing(seen, "Second");
  const int secondStart = firstFrameOf(seen, "Second");
  EXPECT_NEAR(96, first, 1) << "first: 1.6 s";
  EXPECT_NEAR(66, second, 1) << "second: 0.6 s + 0.5 s";
  // Counting starts at index 0, so a first toast of 96 frames fills indices 0 to 95 and the second
  // has to start at 96. A later start would mean an empty frame between them.
  EXPECT_EQ(first, secondStart) << "the second appears in the frame the first leaves";
  EXPECT_EQ(-1, firstFrameOf(std::vector<std::string>(seen.begin() + secondStart, seen.end()), "First"));
  EXPECT_TRUE(Toast::mListWait4Show.empty());
  EXPECT_FALSE(Toast::mIsShowing);
}

/// Rides on a toast and notes, when the toast is destroyed, how far its removal had got.
class DestructionProbe : public eng::Node {
 public:
  static DestructionProbe* create(std::string* note) {
    auto* probe = new DestructionProbe();
    probe->mNote = note;
    probe->autorelease();
    return probe;
  }
  // The toast holds the probe as its child, so the probe goes when the toast does. What it reads
  // here is the queue state at that moment, and the string behind mNote must outlive the toast.
  ~DestructionProbe() override {
    eng::Node* shown = app::Application::getInstance()->getChildByTag(Toast::kTag);
    *mNote = std::string(Toast::mIsShowing ? "showing" : "idle") + " next=" +
             (shown ? static_cast<Toast*>(shown)->mText : "none");
  }
  std::string* mNote = nullptr;
};

TEST_F(ToastTest, LivesUntilItsRemovalHandlerHasFinished) {
  std::string lastOne, firstOfTwo;
  Toast::show(application(), "Alone", 0.1f);
  shownToast()->addChild(DestructionProbe::create(&lastOne));
  // A toast of 0.1 s needs 0.7 s with its fades, so it is gone within this second.
  runSeconds(1.0);
  EXPECT_EQ("idle next=none", lastOne) << "destroyed before the queue was settled";

  Toast::show(application(), "First", 0.1f);
  Toast::show(application(), "Second", 0.1f);
  shownToast()->addChild(DestructionProbe::create(&firstOfTwo));
  // The first toast leaves at about 0.7 s and the second is still up at 1.0 s. Only the first
  // carries a probe, so only its end is noted.
  runSeconds(1.0);
  EXPECT_EQ("showing next=Second", firstOfTwo) << "destroyed before the next toast was shown";
}

TEST_F(ToastTest, FadesInFromAlmostTransparent) {
  Toast::show(application(), "Fade", 1.0f);
  Toast* toast = shownToast();
  ASSERT_EQ(2u, toast->getChildrenCount());
  for (eng::Node* part : toast->getChildren()) EXPECT_EQ(1, part->getOpacity()) << "at the start";
  // 0.3 s is 18 frames. The extra one is needed because the raising frame has not stepped the fade
  // yet.
  runSeconds(0.3 + 1.0 / 60);
  for (eng::Node* part : toast->getChildren()) EXPECT_EQ(255, part->getOpacity()) << "after the 0.3 s fade-in";
  EXPECT_EQ(eng::Vec2(600, 150), toast->getPosition());
  EXPECT_EQ(Toast::kOrder, toast->getLocalZOrder());
}

TEST_F(ToastTest, BoxFitsTheTextAndALongTextWraps) {
  Toast::show(application(), "Short", 0.1f);
  Toast* shortToast = shownToast();
  auto* label = labelsUnder(shortToast).at(0);
  EXPECT_EQ(1, label->getLineCount());
  EXPECT_LT(label->getContentSize().width, 200.0f) << "a short text gets a small box";
  const eng::Size text = label->getContentSize();
  // The box adds 20 to the text's width and 10 to its height: a text of 100 by 30 gets a box of
  // 120 by 40, with the label at (60, 25), 5 above the middle.
  EXPECT_EQ(eng::Size(text.width + 20, text.height + 10), shortToast->getContentSize());
  EXPECT_EQ(eng::Vec2(shortToast->getContentSize().width / 2, shortToast->getContentSize().height / 2 + 5),
            label->getPosition());
  const float oneLineHeight = shortToast->getContentSize().height;
  // The short toast has to be gone first, or the long one would wait in the queue and shownToast()
  // would return the short one. Its height was copied above because the pointer is not usable
  // after this.
  runSeconds(1.0);

  std::string longText;
  for (int i = 0; i < 12; ++i) longText += "Share fail! Please try again. ";
  Toast::show(application(), longText, 0.1f);
  Toast* longToast = shownToast();
  auto* longLabel = labelsUnder(longToast).at(0);
  EXPECT_GT(longLabel->getLineCount(), 1);
  EXPECT_LE(longLabel->getContentSize().width, 960.0f);
  EXPECT_GT(longToast->getContentSize().height, oneLineHeight);
}

}  // namespace
}  // namespace dialogs

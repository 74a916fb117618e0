// Shared pieces of the dialog tests: the game fixture with a clean toast queue and host
// bridge, a screen that records the control calls it gets, and node searches.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/GameTestFixture.h"
#include "engine/HostBridge.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "framework/BaseDialog.h"
#include "framework/BaseLayer.h"
#include "framework/BaseScreen.h"
#include "framework/MatchResultScreen.h"
#include "framework/Toast.h"

namespace eng {
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }
}  // namespace eng

namespace dialogs {

constexpr int kDimCoverTag = 7658;
constexpr float kPopIn = 0.5f;  // s

/// Canvas points of the buttons of a popup centred on the canvas (560 x 320 at (320, 200)).
const eng::Vec2 kPopupYes(320 + 150, 200 + 90);
const eng::Vec2 kPopupNo(320 + 410, 200 + 90);
const eng::Vec2 kNotifyYes(320 + 280, 200 + 90);
/// Full-canvas dialogs sit at (0, 0).
const eng::Vec2 kEndGameContinue(600, 99);
const eng::Vec2 kFinishContinue(500, 99);
const eng::Vec2 kFinishShare(700, 94);

/// Writes "enable" / "disable" for every control call, over a layer with a picture.
class RecordingScreen : public BaseScreen {
 public:
  static RecordingScreen* create() {
    auto* screen = new RecordingScreen();
    screen->autorelease();
    return screen;
  }
  BaseLayer* onCreateLayer() override {
    BaseLayer* layer = BaseScreen::onCreateLayer();
    auto* pitch = eng::Sprite::create("stadium_default.jpg");
    pitch->setPosition(600, 360);
    layer->addChild(pitch);
    return layer;
  }
  void enableControl() override {
    mCalls.push_back("enable");
    BaseScreen::enableControl();
  }
  void disableControl() override {
    mCalls.push_back("disable");
    BaseScreen::disableControl();
  }
  std::vector<std::string> mCalls;
};

/// A match that has ended, as the end-of-match dialog asks the screen below it; Continue
/// finishes it, as a quick match's does.
class EndedMatchScreen : public RecordingScreen, public MatchResultScreen {
 public:
  static EndedMatchScreen* create(Side side1, Side side2) {
    auto* screen = new EndedMatchScreen();
    screen->mSides[0] = std::move(side1);
    screen->mSides[1] = std::move(side2);
    screen->autorelease();
    return screen;
  }
  Side resultSide(int side) const override { return mSides[side == 1 ? 0 : 1]; }
  void continueAfterResult() override { finish(); }
  Side mSides[2];
};

inline std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const auto& item : items) text += (text.empty() ? "" : " ") + item;
  return text;
}

/// The first label anywhere under `node` showing exactly `text`.
inline eng::Label* findLabel(eng::Node* node, const std::string& text) {
  if (auto* label = dynamic_cast<eng::Label*>(node)) {
    if (label->getString() == text) return label;
  }
  for (eng::Node* child : node->getChildren()) {
    if (eng::Label* found = findLabel(child, text)) return found;
  }
  return nullptr;
}

inline std::vector<eng::Label*> labelsUnder(eng::Node* node) {
  std::vector<eng::Label*> found;
  if (auto* label = dynamic_cast<eng::Label*>(node)) found.push_back(label);
  for (eng::Node* child : node->getChildren()) {
    auto more = labelsUnder(child);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

inline eng::Menu* firstMenu(eng::Node* node) {
  for (eng::Node* child : node->getChildren()) {
    if (auto* menu = dynamic_cast<eng::Menu*>(child)) return menu;
  }
  return nullptr;
}

inline int childrenWithTag(eng::Node* node, int tag) {
  int n = 0;
  for (eng::Node* child : node->getChildren()) n += child->getTag() == tag;
  return n;
}

class DialogFixture : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    eng::HostBridge::clear();
    Toast::clearQueue();
  }
  void TearDown() override {
    Toast::clearQueue();
    GameTestFixture::TearDown();
    Toast::clearQueue();
    eng::HostBridge::clear();
  }

 public:
  /// `count` screens pushed without animation; the last one is current.
  std::vector<RecordingScreen*> pushScreens(int count) {
    std::vector<RecordingScreen*> screens;
    for (int i = 0; i < count; ++i) {
      auto* screen = RecordingScreen::create();
      application()->switchScreen(screen);
      screens.push_back(screen);
    }
    return screens;
  }

  /// An ended match, Brazil against Argentina, pushed as the current screen: the screen the
  /// end-of-match dialog reads.
  EndedMatchScreen* fakeMatch(int goals1, int goals2) {
    auto* match = EndedMatchScreen::create({"W/Brazil.jpg", "Brazil", goals1}, {"W/Argentina.jpg", "Argentina", goals2});
    application()->switchScreen(match);
    return match;
  }

  int touchSounds() { return countLog("audio play \"sound/touch.mp3\""); }
  BaseDialog* topDialog() { return application()->mDialogs.empty() ? nullptr : application()->mDialogs.back(); }
  size_t screenCount() { return application()->mScreens.size(); }
  size_t dialogCount() { return application()->mDialogs.size(); }
};

}  // namespace dialogs

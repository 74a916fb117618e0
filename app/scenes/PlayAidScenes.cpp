// Scenes of the aids to play: the practice pitch, a match aimed with the keyboard and the aim
// preview on, the colour-safe sides, and the main menu with the keyboard's focus shown.
#include "app/QuickStart.h"
#include "app/SceneRegistry.h"
#include "app/SceneSteps.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FocusNavigator.h"
#include "engine/Store.h"
#include "framework/GameOptions.h"
#include "match/BasePlayScreen.h"
#include "match/PracticeScreen.h"
#include "menus/BaseFormationScreen.h"
#include "menus/MenuScreen.h"
#include "resources/Res.h"

namespace {

constexpr float kKickOff = 0.25f + 3.0f;  // s: the slide, then the ready banner
constexpr float kAimSettle = kKickOff + 0.8f;  // s: the power filling meanwhile

/// The option `key` on in the store the scene runs with.
std::function<bool()> turnOn(const char* key) {
  return [key]() {
    eng::Store::getInstance()->setIntegerForKey(key, 1);
    return true;
  };
}

bool kickedOff(BasePlayScreen* match) { return match->state() == 1; }

/// The match slides in; once it has kicked off, Tab chooses a disc (three times: the keeper,
/// whose path runs long) and Space starts filling the power, held for the rest of the scene.
bool aimingByKeys(BaseScreen* screen) {
  auto* match = dynamic_cast<BasePlayScreen*>(screen);
  if (!SceneSteps::overTheMenu(match)) return false;
  SceneSteps::when(match, [match]() { return kickedOff(match); }, []() {
    auto* keys = eng::Director::getInstance()->getEventDispatcher();
    for (int i = 0; i < 3; ++i) keys->keyPressed(eng::KeyCode::Tab);
    keys->keyPressed(eng::KeyCode::Space);
  });
  return true;
}

bool practice() {
  return SceneSteps::overTheMenu(PracticeScreen::create(BaseFormationScreen::lineUpOf(1, 0), Res::getImgAvatar(0)));
}

/// The menu, and the focus shown as an arrow key shows it.
bool menuWithFocus() {
  MenuScreen* menu = SceneSteps::menu();
  if (!menu) return false;
  SceneSteps::onArrival(menu, []() { eng::Director::getInstance()->getFocusNavigator()->move(eng::FocusNavigator::Direction::Down); });
  return true;
}

const bool kRegistered = SceneRegistry::addAll({
    {"practice", "the practice pitch from the main menu: side 1 alone with the ball, Undo and Reset",
     "MenuScreen PracticeScreen", practice, 1.0f},
    {"aim-preview", "a quick match aimed with the keys, the aim preview on: the dotted path, the power ring",
     "MenuScreen PlayWithComScreen", [] { return aimingByKeys(QuickStart::computerMatch(Normal)); }, kAimSettle,
     turnOn(GameOptions::kAimPreviewKey)},
    {"colour-safe-sides", "a two-player match with the colour-safe sides: a ring and a square frame",
     "MenuScreen PlayWithPlayerScreen", SceneSteps::overTheMenu(QuickStart::twoPlayerMatch), 1.0f,
     turnOn(GameOptions::kSafeSidesKey)},
    {"menu-keyboard-focus", "the main menu with the keys' focus on \"1 Player\"", "MenuScreen", menuWithFocus,
     1.0f},
});

}  // namespace

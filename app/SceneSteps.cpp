/*
 * Brings the application to a wanted screen and then acts on it as a player would. A scene usually
 * starts from menu(), which ends the splash or makes the main menu, and slides its screen over
 * that. Later steps wait in the scheduler through when() or onArrival() until their screen is
 * ready, and may then send keys and taps through the event dispatcher.
 */
#include "SceneSteps.h"

#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "framework/Application.h"
#include "menus/FormationScreen.h"
#include "menus/MenuScreen.h"
#include "menus/SplashScreen.h"

namespace {

constexpr int kSceneFinger = 0;

}  // namespace

MenuScreen* SceneSteps::menu() {
  app::Application* application = app::Application::getInstance();
  if (auto* splash = dynamic_cast<SplashScreen*>(application->getCurrentScreen())) {
    splash->finisSplash();
  } else if (application->getScreens().empty()) {
    BaseScreen* fresh = MenuScreen::create();
    fresh->createAni();
    application->switchScreen(fresh);
  }
  // Read again after the switch above; the menu is expected at the bottom of the stack, and
  // another screen there gives null.
  const auto& screens = application->getScreens();
  return screens.empty() ? nullptr : dynamic_cast<MenuScreen*>(screens.front());
}

bool SceneSteps::menuOnly() { return menu() != nullptr; }

MenuScreen* SceneSteps::menuControlsOff() {
  MenuScreen* below = menu();
  if (below) below->disableControl();
  return below;
}

// The order matters: a null screen stops here before the menu is touched, and the controls go off
// before the slide begins.
bool SceneSteps::overTheMenu(BaseScreen* screen) { return screen && menuControlsOff() && slideIn(screen); }

bool SceneSteps::slideIn(BaseScreen* screen) {
  if (!screen) return false;
  app::Application::getInstance()->switchScreenWithAni(screen);
  return true;
}

// `make` runs when the scene is opened, not when it is registered.
std::function<bool()> SceneSteps::overTheMenu(std::function<BaseScreen*()> make) {
  return [make = std::move(make)]() { return overTheMenu(make()); };
}

void SceneSteps::pushAtOnce(BaseScreen* screen) {
  if (!screen) return;
  screen->createAni();
  app::Application::getInstance()->switchScreen(screen);
}

bool SceneSteps::playFromLineUp(ComputerType competition) {
  FormationScreen* lineUp = passed(FormationScreen::create(competition));
  // Checked before the click, so a line-up without a match fails the scene.
  if (!lineUp || !lineUp->hasMatch()) return false;
  lineUp->btPlayClick();
  return true;
}

void SceneSteps::when(BaseScreen* screen, std::function<bool()> ready, std::function<void()> step) {
  static int counter = 0;
  // A fresh key for each call lets several steps wait at once without one unscheduling another.
  const std::string key = "scene step " + std::to_string(++counter);
  app::Application* application = app::Application::getInstance();
  auto check = [application, screen, key, ready = std::move(ready), step = std::move(step)](float) {
    // Only the current screen is looked at: a screen that is not current may be gone.
    const bool current = application->getCurrentScreen() == screen;
    // Once another screen is current this falls through: the check is removed and the step
    // dropped. So `screen` has to be current by the first check.
    if (current && !ready()) return;
    application->unschedule(key);
    if (current) step();
  };
  application->schedule(check, 0, key);
}

void SceneSteps::onArrival(BaseScreen* screen, std::function<void()> step) {
  // The entry slide lasts the manager's transition time and ends with the layer created; two
  // frames more leave its completion call behind, whatever the frame order.
  eng::Director* director = eng::Director::getInstance();
  // With 1/60 s a frame, the margin is about 0.033 s on top of the slide.
  const double arrival =
      director->getTotalTime() + ApplicationManager::kTransitionTime + 2 * director->getAnimationInterval();
  when(screen, [director, arrival]() { return director->getTotalTime() >= arrival; }, std::move(step));
}

void SceneSteps::pressBack() {
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  dispatcher->keyPressed(eng::KeyCode::Back);
  dispatcher->keyReleased(eng::KeyCode::Back);
}

void SceneSteps::tap(const eng::Vec2& point) {
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  dispatcher->touchBegan(kSceneFinger, point);
  dispatcher->touchEnded(kSceneFinger, point);
}

void SceneSteps::tapOn(const eng::Node* node) {
  if (!node) return;
  const eng::Node* parent = node->getParent();
  // A node's position is in its parent's space, so the parent converts it; a node without one is
  // taken as already in world space.
  tap(parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition());
}
